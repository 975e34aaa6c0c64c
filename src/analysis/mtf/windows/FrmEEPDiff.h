#pragma once
#include "analysis/mtf/DiffractionEnergy.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

class QComboBox;
class QPlainTextEdit;

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// "Diffraction Energy  Plot (FFT method)": the encircled or ensquared energy of the diffraction PSF of
/// one field point, at one wavelength or as the polychromatic mix, as a curve and a table.
class FrmEEPDiff : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmEEPDiff";

    FrmEEPDiff(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmEEPDiff() override;

    QPushButton* Command1 = nullptr;          // "Update "
    QPushButton* Cmdautofocus = nullptr;      // "AutoFocus"
    QRadioButton* Option1 = nullptr;          // "Encircled"
    QRadioButton* Option2 = nullptr;          // "Ensquared"
    wavefront::WavelengthOptions wavelengths; // Option7, Option8, Option3..Option6 with Label18..Label14
    QRadioButton* Option_Poly = nullptr;
    QComboBox* ComboField = nullptr;
    QComboBox* ComboGrid = nullptr;
    QLineEdit* TxtScale = nullptr;
    QLineEdit* Txtbflattuale = nullptr;
    QLabel* Lbl_bflrif = nullptr;
    QLineEdit* Txtrcpf = nullptr;
    platform::PictureBox* Picture2 = nullptr;
    QLabel* Label2 = nullptr; // abscissa title
    QLabel* Label7 = nullptr; // table title
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label12 = nullptr; // file title
    QProgressBar* ProgressBar1 = nullptr;

    /// "Update ": the PSF of the chosen field, wavelength and grid, its energy curve, plot and table. Esc
    /// stops a polychromatic update between wavelengths.
    void Command1_Click();
    /// "AutoFocus": the image distance of least on-axis RMS into "Actual  B.F.L.", then the update.
    void Cmdautofocus_Click();
    void Form_Activate() override;
    /// The read-out in the caption for a mouse at (x, y) in the plot's units.
    void plotMouseMove(double x, double y);

    const DiffractionEnergyResult& result() const { return m_result; }

  private:
    void runUpdate();
    void DrawEnergyCurve();

    Workspace& m_ws;
    PsfWork m_work;
    DiffractionEnergyResult m_result;
    platform::EventPumpProgress* m_running = nullptr;
};

} // namespace orvex::mtf
