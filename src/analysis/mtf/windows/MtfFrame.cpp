/*
 * Holds the plot flow shared by the MTF frames, and the frame of the diffraction MTF windows.
 * addPlot creates the picture with a hidden progress bar. connectPlotCommands wires Command1,
 * Command2 and Esc. runPlot hands readSettings, compute and drawPlot to runPlotComputation and
 * enables the text command as TextEnabling says. MtfFrame builds its commands, choices, title and
 * plot from an MtfFrameLayout; its Auto-Focus writes the focus into the choices' Text1 and
 * replots.
 */
#include "analysis/mtf/windows/MtfFrame.h"

#include "analysis/mtf/windows/MtfTextWindow.h"
#include "base/Errors.h"
#include "core/Workspace.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QProgressBar>

namespace orvex::mtf {

using namespace wavefront;

MtfPlotFrame::MtfPlotFrame(const WavefrontFrameDescriptor& descriptor, TextEnabling textEnabling,
                           Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(descriptor, app, parent), m_ws(ws), m_textEnabling(textEnabling) {}

MtfPlotFrame::~MtfPlotFrame() = default;

void MtfPlotFrame::addPlot(const int (&picture)[4], const int (&progress)[4]) {
    Picture1 = twipsPicture(client(), QStringLiteral("Picture1"), picture[0], picture[1], picture[2],
                            picture[3], QColor(255, 255, 255));
    ProgressBar1 =
        twipsProgress(client(), "ProgressBar1", progress[0], progress[1], progress[2], progress[3]);
    // The progress bar starts hidden.
    ProgressBar1->hide();
}

void MtfPlotFrame::connectPlotCommands() {
    connect(Command1, &QPushButton::clicked, this, &MtfPlotFrame::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MtfPlotFrame::Command2_Click);
    installStopKey(this, m_running);
}

void MtfPlotFrame::installReadOut(const QString& outside) {
    // Over the plot, plotMouseMove updates the read-out and the window title becomes the caption.
    installCaptionReadOut(this, Picture1, client(), outside, [this](double x, double y) {
        plotMouseMove(x, y);
        return windowTitle();
    });
}

void MtfPlotFrame::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    runPlot();
}

void MtfPlotFrame::runPlot() {
    // Enabling before the computation leaves the text command enabled even when the plot fails or
    // is stopped.
    if (m_textEnabling.atStart)
        Command2->setEnabled(true);
    // A false result returns early, which skips the after-drawing enabling.
    if (!runPlotComputation(
            this, *Picture1, ProgressBar1, m_running, [this] { readSettings(); },
            [this](Progress& progress, std::string& status) { return compute(progress, status); },
            [this] { drawPlot(); }))
        return;
    if (m_textEnabling.afterDrawing)
        Command2->setEnabled(true);
}

MtfFrame::MtfFrame(const WavefrontFrameDescriptor& descriptor, const MtfFrameLayout& layout, Workspace& ws,
                   AppState& app, QWidget* parent)
    : MtfPlotFrame(descriptor, {layout.textEnabledAtStart, true}, ws, app, parent) {
    QWidget* c = client();
    Command1 = new CaptionButton(QStringLiteral(" MTF Plot  "), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 6360, 120, 1500, 540);
    Command2 = new CaptionButton(QLatin1String(layout.textCaption), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 6360, 780, 1500, 540);
    Command2->setEnabled(false);
    CmdAutofocus = new CaptionButton(QLatin1String(layout.autofocusCaption), c);
    CmdAutofocus->setObjectName(QStringLiteral("CmdAutofocus"));
    placeTwips(CmdAutofocus, layout.autofocus[0], layout.autofocus[1], layout.autofocus[2],
               layout.autofocus[3]);
    choices = MtfChoices::build(c, m_ws.paraxial, layout.fieldSelection, Command2);
    if (layout.sweepTexts)
        choices.useSweepTexts();
    Label4 = twipsLabel(c, "Label4", QStringLiteral(" "), layout.fileTitle[0], layout.fileTitle[1],
                        layout.fileTitle[2], layout.fileTitle[3]);
    addPlot(layout.picture, layout.progress);
    connectPlotCommands();
    connect(CmdAutofocus, &QPushButton::clicked, this, &MtfFrame::CmdAutofocus_Click);
}

MtfFrame::~MtfFrame() = default;

void MtfFrame::Form_Activate() {
    Label4->setText(QString::fromStdString(m_ws.lens.FileTitle));
    choices.refresh(m_ws.lens, m_ws.paraxial);
}

void MtfFrame::Command2_Click() {
    // Does nothing without a plot, unlike the geometric frame's "Error!" message.
    if (hasPlot())
        openMtfText(MtfTextKind::Diffraction, textListing(), this);
}

void MtfFrame::CmdAutofocus_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Replots only when the focus search succeeded and wrote into Text1.
    if (autoFocusInto(this, m_ws, choices.focusWavelength(), choices.Text1))
        runPlot();
}

} // namespace orvex::mtf
