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

/// The plot machinery of the diffraction and geometric MTF frames: the plot command (Command1) and the
/// text command (Command2), the plot with its progress bar, and the caption read-out over the plot. The
/// plot command reads the window's settings, computes under the command guard with the progress bar (Esc
/// stops between steps), shows a failure once and draws a success.
class MtfPlotFrame : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    ~MtfPlotFrame() override;

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void Command1_Click();
    /// The last plot's listing in the MTF text window, shown modally.
    virtual void Command2_Click() = 0;

    /// The text command's listing of the last plot.
    virtual Listing textListing() const = 0;
    virtual void plotMouseMove(double x, double y) = 0;

  protected:
    /// When the text command follows a plot: as the plot starts (so even after a plot that fails), and
    /// again after it drew.
    struct TextEnabling {
        bool atStart;
        bool afterDrawing;
    };

    MtfPlotFrame(const wavefront::WavefrontFrameDescriptor& descriptor, TextEnabling textEnabling,
                 Workspace& ws, AppState& app, QWidget* parent);

    /// The plot and its progress bar, in twips.
    void addPlot(const int (&picture)[4], const int (&progress)[4]);
    /// Connects the plot and text commands and lets Esc stop a running plot.
    void connectPlotCommands();
    /// The caption read-out: outside the plot `outside`, over it what plotMouseMove sets.
    void installReadOut(const QString& outside);
    /// Runs the plot command's work without its guard.
    void runPlot();

    /// Forgets the last plot. Reads the window's boxes; throws OrvexError for a number it cannot hold.
    virtual void readSettings() = 0;
    /// Computes the plot; false with the status on a failure or a stop.
    virtual bool compute(Progress& progress, std::string& status) = 0;
    virtual void drawPlot() = 0;
    virtual bool hasPlot() const = 0;

    Workspace& m_ws;

  private:
    TextEnabling m_textEnabling;
    platform::EventPumpProgress* m_running = nullptr;
};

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

/// The frame of the diffraction MTF windows: " MTF Plot  " (Command1), the text command (Command2) and
/// Auto-Focus, the MTF choices, the file title, the plot and its progress bar; the text command lists the
/// last plot modally.
class MtfFrame : public MtfPlotFrame {
    Q_OBJECT
  public:
    ~MtfFrame() override;

    QPushButton* CmdAutofocus = nullptr;
    MtfChoices choices;
    QLabel* Label4 = nullptr; // file title

    void Command2_Click() override;
    /// The image distance of least on-axis RMS into "Actual  B.F.L.", then the plot.
    void CmdAutofocus_Click();
    void Form_Activate() override;

  protected:
    MtfFrame(const wavefront::WavefrontFrameDescriptor& descriptor, const MtfFrameLayout& layout,
             Workspace& ws, AppState& app, QWidget* parent);

    PsfWork m_work;
};

} // namespace orvex::mtf
