#pragma once
#include "analysis/geometric/ListingText.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <string>

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// Where an MTF window puts what differs between the three: captions and the places of the Auto-Focus
/// button, the title label, the plot and its progress bar, in twips.
struct MtfFrameLayout {
    const char* textCaption;
    const char* autofocusCaption;
    int autofocus[4];
    int fileTitle[4];
    int picture[4];
    int progress[4];
    bool fieldSelection;
    bool textEnabledAtStart; // the text command follows even a plot that fails
    bool sweepTexts = false; // the through-focus and versus-field windows' own captions
};

/// The frame of the diffraction MTF windows: " MTF Plot  ", the text command and Auto-Focus, the MTF
/// choices, the file title, the plot and its progress bar. The plot command reads the window's
/// settings, computes under the command guard with the progress bar (Esc stops between steps), shows a
/// failure once and draws a success; the text command lists the last plot modally.
class MtfFrame : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    ~MtfFrame() override;

    QPushButton* Command1 = nullptr; // " MTF Plot  "
    QPushButton* Command2 = nullptr; // the text command
    QPushButton* CmdAutofocus = nullptr;
    MtfChoices choices;
    QLabel* Label4 = nullptr; // file title
    platform::PictureBox* Picture1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void Command1_Click();
    /// The last plot's listing in the MTF text window, shown modally.
    void Command2_Click();
    /// The image distance of least on-axis RMS into "Actual  B.F.L.", then the plot.
    void CmdAutofocus_Click();
    void Form_Activate() override;

    /// The text command's listing of the last plot.
    virtual Listing textListing() const = 0;

  protected:
    MtfFrame(const wavefront::WavefrontFrameDescriptor& descriptor, const MtfFrameLayout& layout,
             Workspace& ws, AppState& app, QWidget* parent);

    /// The caption read-out: outside the plot `outside`, over it what plotMouseMove sets.
    void installReadOut(const QString& outside);
    virtual void plotMouseMove(double x, double y) = 0;
    /// Forgets the last plot. Reads the window's boxes; throws OrvexError for a number it cannot hold.
    virtual void readSettings() = 0;
    /// Computes the plot; false with the status on a failure or a stop.
    virtual bool compute(Progress& progress, std::string& status) = 0;
    virtual void drawPlot() = 0;
    virtual bool hasPlot() const = 0;

    Workspace& m_ws;
    PsfWork m_work;

  private:
    void runPlot();

    bool m_textEnabledAtStart;
    platform::EventPumpProgress* m_running = nullptr;
};

} // namespace orvex::mtf
