#pragma once
#include "analysis/wavefront/ZernikeFit.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

class QComboBox;
class QPushButton;

namespace orvex::platform {
class FlexGrid;
}

namespace orvex::wavefront {

/// "Zernike Analysis of WaveFront": the 37 Zernike coefficients (waves) of the wavefront of one
/// wavelength and field, fitted to a 32 x 32 pupil grid, listed in a grid.
class FrmZernike : public WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmZernike";

    FrmZernike(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QPushButton* CmdZernike = nullptr;
    WavelengthOptions wavelengths; // Option1..Option6, Label9..Label14
    ImageSurfaceEntries surface;   // Frame4
    QComboBox*& ComboField = surface.ComboField;
    QLabel*& Label4 = surface.bfl;     // reference BFL
    QLineEdit*& Text1 = surface.Text1; // "Actual B.F.L."
    QLineEdit*& Text2 = surface.Text2; // "Field Curv.Rad"
    QLabel* LabelStatus = nullptr;     // why the last command failed
    platform::FlexGrid* MSFlexGrid1 = nullptr;

    /// Traces the pupil grid, fits the terms and lists the coefficients with 6 decimals. A failure empties
    /// the coefficient column and says why.
    void CmdZernike_Click();
    void Form_Activate() override;

    /// The text of a result-grid cell.
    QString cell(int row, int column) const;

  private:
    Workspace& m_ws;
};

} // namespace orvex::wavefront
