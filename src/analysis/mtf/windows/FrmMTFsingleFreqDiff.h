#pragma once
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// "Diffraction MTF vs Field": the tangential and sagittal diffraction MTF at three frequencies over
/// eleven steps from the axis to the full field, as a plot and as text; Auto-Focus.
class FrmMTFsingleFreqDiff : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFsingleFreqDiff";

    FrmMTFsingleFreqDiff(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFsingleFreqDiff() override;

    QPushButton* Command1 = nullptr;     // " MTF Plot  "
    QPushButton* Command2 = nullptr;     // "TEXT"
    QPushButton* CmdAutofocus = nullptr; // "Auto-Focus"
    MtfChoices choices;
    std::array<QLineEdit*, 3> frequencyBoxes{}; // TxtFrequency, TxtFreq2, TxtFreq3
    QLabel* Label4 = nullptr;                   // file title
    platform::PictureBox* Picture1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    /// " MTF Plot  ": the field sweep, then the plot. Esc stops it between field steps.
    void Command1_Click();
    /// "TEXT": the last plot's tables in the MTF text window, shown modally.
    void Command2_Click();
    /// Auto-Focus: the image distance of least on-axis RMS into "Actual  B.F.L.", then the plot.
    void CmdAutofocus_Click();
    void Form_Activate() override;
    void plotMouseMove(double x, double y);

    const VersusFieldResult& result() const { return m_result; }
    Listing textListing() const { return versusFieldListing(m_result, m_fullField); }
    /// The field the axis spans: the full field's Y value, or its X value when it has no Y part (1 when
    /// it has neither).
    double fullField() const;

  private:
    void runPlot();
    void drawFrame();

    Workspace& m_ws;
    PsfWork m_work;
    VersusFieldResult m_result;
    double m_fullField = 1;
    platform::EventPumpProgress* m_running = nullptr;
};

} // namespace orvex::mtf
