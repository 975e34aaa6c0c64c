#pragma once
#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

class QComboBox;

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// "Diffraction  MTF ": the tangential and sagittal diffraction MTF of one field point against
/// frequency, at one wavelength or as the polychromatic mix, with the ideal curve; the same curves as
/// text; Auto-Focus.
class FrmMTFfield : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFfield";

    FrmMTFfield(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFfield() override;

    QPushButton* Command1 = nullptr;     // " MTF Plot  "
    QPushButton* Command2 = nullptr;     // "MTF  Text"
    QPushButton* CmdAutofocus = nullptr; // "     Auto-Focus    (Min. on-axis RMS)"
    MtfChoices choices;                  // wavelength, sampling, field, BFLs, image surface
    QLineEdit* TxtMaxFrequency = nullptr;
    QLabel* Label4 = nullptr; // file title
    platform::PictureBox* Picture1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    /// " MTF Plot  ": computes and draws the MTF of the chosen field, wavelength and sampling. Esc stops a
    /// polychromatic plot between wavelengths.
    void Command1_Click();
    /// "MTF  Text": the last plot's curves listed in the MTF text window, shown modally.
    void Command2_Click();
    /// Auto-Focus: the image distance of least on-axis RMS into "Actual  B.F.L.", then the plot.
    void CmdAutofocus_Click();
    void Form_Activate() override;
    /// The read-out in the caption for a mouse at (x, y) in the plot's units.
    void plotMouseMove(double x, double y);

    /// The last plot (valid false before the first and after a failure).
    const DiffractionMtfResult& result() const { return m_result; }
    /// The listing "MTF  Text" shows: the last plot's.
    Listing textListing() const;

  private:
    void runPlot();
    void PlotDiffractionMtf(double maxFrequency);

    Workspace& m_ws;
    PsfWork m_work;
    DiffractionMtfResult m_result;
    int m_plotField = 0;
    double m_plotFieldY = 0;
    platform::EventPumpProgress* m_running = nullptr;
};

} // namespace orvex::mtf
