#pragma once
#include "analysis/wavefront/OpdStatistics.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <array>

class QComboBox;
class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::wavefront {

/// "Interferogram": the wavefront of one wavelength and field as the fringes of a test against a flat
/// plate, with its peak-to-valley, RMS and Strehl ratio; the plate may be tilted.
class FrmInterferogram : public WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmInterferogram";

    FrmInterferogram(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QPushButton* CmdInterF = nullptr;
    QPushButton* Cmdsutofocus = nullptr;
    WavelengthOptions wavelengths;              // Option1..Option6, Label9..Label14
    std::array<QRadioButton*, 4> gridOptions{}; // Option7..Option10
    ImageSurfaceEntries surface;                // Frame4
    QComboBox*& ComboField = surface.ComboField;
    QLabel*& Label4 = surface.bfl;     // reference BFL
    QLineEdit*& Text1 = surface.Text1; // "Actual B.F.L."
    QLineEdit*& Text2 = surface.Text2; // "Field Curv.Rad"
    QLineEdit* Text3 = nullptr;        // "OPD per Fringe"
    QLineEdit* Text4 = nullptr;        // Y tilt, fringes
    QLineEdit* Text5 = nullptr;        // X tilt, fringes
    QComboBox* Combo1 = nullptr;       // "Grey", "Red", "Green"
    platform::PictureBox* Picture5 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label6 = nullptr;  // P-V
    QLabel* Label8 = nullptr;  // RMS
    QLabel* Label19 = nullptr; // Strehl ratio
    QLabel* Label15 = nullptr; // file title

    /// Traces the wavefront, shows its statistics and paints the fringes. A failure clears the picture
    /// (and the statistics when the trace failed) and says why.
    void CmdInterF_Click();
    /// The image distance of least on-axis RMS into Text1, then the update.
    void Cmdsutofocus_Click();
    void Form_Activate() override;

    const OpdStatistics& statistics() const { return m_statistics; }
    const QString& status() const { return m_status; }

  private:
    void fail(const QString& why, bool statisticsToo);

    Workspace& m_ws;
    OpdStatistics m_statistics;
    QString m_status;
};

} // namespace orvex::wavefront
