#pragma once
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// "Diffraction Through/Focus  MTF": the tangential and sagittal diffraction MTF of one field point at
/// one frequency over 21 image distances about the entered one, as a plot and as text; Auto-Focus.
class FrmMTFfocus : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFfocus";

    FrmMTFfocus(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFfocus() override;

    QPushButton* Command1 = nullptr;     // " MTF Plot  "
    QPushButton* Command2 = nullptr;     // "TEXT"
    QPushButton* CmdAutofocus = nullptr; // "Auto-Focus"
    MtfChoices choices;
    QLineEdit* TxtFrequency = nullptr; // "Enter  Frequency"
    QLineEdit* Text3 = nullptr;        // "Defocus"
    QLabel* Label4 = nullptr;          // file title
    platform::PictureBox* Picture1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    /// " MTF Plot  ": the sweep, then the plot. Esc stops it between focus steps.
    void Command1_Click();
    /// "TEXT": the last plot's table in the MTF text window, shown modally.
    void Command2_Click();
    /// Auto-Focus: the image distance of least on-axis RMS into "Actual  B.F.L.", then the plot.
    void CmdAutofocus_Click();
    void Form_Activate() override;
    void plotMouseMove(double x, double y);

    const ThroughFocusResult& result() const { return m_result; }
    Listing textListing() const { return throughFocusListing(m_result, m_fieldY); }

  private:
    void runPlot();
    void drawPlot();

    Workspace& m_ws;
    PsfWork m_work;
    ThroughFocusResult m_result;
    double m_fieldY = 0;
    platform::EventPumpProgress* m_running = nullptr;
};

} // namespace orvex::mtf
