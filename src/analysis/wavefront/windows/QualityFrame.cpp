/*
 * Builds the frame shared by the six quality windows and draws their results. A table indexed by
 * the window kind gives each window its name, caption, size, menu and help. The constructor
 * creates the plot, the table, the progress bar, the title label and the two command buttons;
 * subclasses place them later. runSweep runs a sweep that a subclass supplies, with the buttons
 * disabled. It then draws the returned input through ShowQualityCurve, or restores the opening
 * state through showSweepFailure. Mouse moves over the plot, caught by the event filter, write
 * plot coordinates into the window caption, and moves over the bare client area reset that
 * caption.
 */
#include "analysis/wavefront/windows/QualityFrame.h"

#include "base/Errors.h"
#include "base/ScopeExit.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>

#include <array>
#include <initializer_list>

namespace orvex::wavefront {

namespace {

// Puts a line feed between lines and none after the last one, so {"a", "b"} gives "a\nb" and an
// empty list gives an empty string. A leading empty line adds no separator, because text is still
// empty when the next line arrives.
std::string joinLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

std::string strehlWavelengthHelp() {
    return joinLines({
        "This feature calculates the Strehl ratio as a function of wavelength.",
        "The computation is performed only for on-axis field point.",
        "The horizontal axis is the range of wavelengths defined into the special textboxes",
        "(user may edit the wavel. range). The vertical axis is the Strehl ratio scale.",
        "It is also possible modify the bfl value by editing the Actual BFL textbox .",
        "Clicking the UPDATE button  will performs the computation of the Strehl .",
        "By Clicking the Autofocus button the Strehl values will be calculated at ",
        "the best focus position which minimize the rms values for the reference wavel.",
        "In the left part of the window the computed values will be displayed as numerical output.",
    });
}

std::string rmsWavelengthHelp() {
    return joinLines({
        "This feature calculates the RMS wavefront as a function of wavelength.",
        "The computation can be performed at each field point.",
        "The horizontal axis is the range of wavelengths defined into the special textboxes",
        "(user may edit the wavel. range). The vertical axis is the Strehl ratio scale.",
        "It is also possible modify the bfl value by editing the Actual BFL textbox .",
        "Clicking the UPDATE button  will performs the computation of the RMS.",
        "By Clicking the Autofocus button the RMS values will be calculated at ",
        "the best focus position which minimize the rms values for the reference wavel.",
        "In the left part of the window the computed values will be displayed as numerical output.",
    });
}

// The four arguments fill fixed slots between the shared lines. The autofocus argument is an
// unfinished sentence that the line right after it completes.
std::string focusHelp(const char* quantity, const char* update, const char* autofocus, const char* scale) {
    return joinLines({
        quantity,
        "The defocus textbox allows to edit the range of defocus.",
        "ORVEX simply adds and subtracts the specified defocus  shift to the actual bfl.",
        "It is also possible modify the bfl value by editing the Actual BFL textbox .",
        update,
        autofocus,
        "the best focus position which minimize the rms values for the reference wavel.",
        "The horizontal axis is the range of focus positions (bfl +/- defocus).",
        scale,
        "In the left part of the window the computed values will be displayed as numerical output.",
    });
}

std::string fieldHelp(const char* quantity, const char* autofocus, const char* scale) {
    return joinLines({
        quantity,
        "The Field label displays the max. Field value entered in the main window.",
        "It is  possible to change the wavelength and modify the bfl value by",
        "editing the Actual BFL textbox .",
        "Clicking the UPDATE button  will performs the computation of the Strehl.",
        autofocus,
        "the best focus position which minimize the rms values for the reference wavel.",
        "The horizontal axis is the  field range.",
        scale,
        "In the left part of the window the computed values will be displayed as numerical output.",
    });
}

// The two static lists differ only in the caption of the window-list entry. Any argument other
// than exactly "&Windows" gets the "&Window" list, and the returned reference stays valid because
// both lists are static.
const std::vector<FrameMenuEntry>& menuWith(const char* windowList) {
    static const std::vector<FrameMenuEntry> windows{{FrameCommand::Exit, "&Exit"},
                                                     {FrameCommand::Print, "&Print"},
                                                     {FrameCommand::SaveImage, "&Save as Bitmap"},
                                                     {FrameCommand::Help, "&Help"},
                                                     {FrameCommand::WindowList, "&Windows"}};
    static const std::vector<FrameMenuEntry> window{{FrameCommand::Exit, "&Exit"},
                                                    {FrameCommand::Print, "&Print"},
                                                    {FrameCommand::SaveImage, "&Save as Bitmap"},
                                                    {FrameCommand::Help, "&Help"},
                                                    {FrameCommand::WindowList, "&Window"}};
    return std::string_view(windowList) == "&Windows" ? windows : window;
}

// Both tables are indexed by the numeric value of kind, so their rows must follow QualityWindow's
// order, as the help lambdas spell out. There is no bounds check, so kind must be one of the six
// values.
WavefrontFrameDescriptor descriptorOf(QualityWindow kind) {
    struct Row {
        const char* name;
        const char* caption;
        int width;
        int height;
        const char* windowList;
        const char* helpTitle;
    };
    static const std::array<Row, 6> rows{{
        {"FrmStrehlVSWaveL", "Strehl  Ratio versus WaveLength", 11650, 7600, "&Windows",
         "Strehl vs Wavelength Help"},
        {"FrmRMSwavefrontVSWL", "RMS-WaveFront vs. WaveLength", 11600, 7600, "&Window",
         "RMS wavefront vs Wavelength Help"},
        {"FrmStrehlVSFocus", "Strehl Ratio versus Focus Shift", 11600, 7410, "&Windows",
         "Strehl vs Focus Shift"},
        {"FrmRMSwavefrontVSFocus", "RMS-WaveFront vs. Focus Shift", 11500, 7410, "&Window",
         "RMS Wavefront vs. Focus Shift"},
        {"FrmStrehlVSField", "Strehl Ratio vs. Field", 11600, 7410, "&Window", "Strehl vs Field"},
        {"FrmRMSwavefrontVSField", "RMS-WaveFront vs. Field", 11500, 7410, "&Window", "RMS vs. Field"},
    }};
    // Captureless lambdas convert to plain function pointers, which lets each descriptor carry a
    // help generator that builds its text only when called.
    static const std::array<std::string (*)(), 6> help{
        [] { return QualityFrame::helpText(QualityWindow::StrehlWavelength); },
        [] { return QualityFrame::helpText(QualityWindow::RmsWavelength); },
        [] { return QualityFrame::helpText(QualityWindow::StrehlFocus); },
        [] { return QualityFrame::helpText(QualityWindow::RmsFocus); },
        [] { return QualityFrame::helpText(QualityWindow::StrehlField); },
        [] { return QualityFrame::helpText(QualityWindow::RmsField); },
    };
    // Both the caption row and the help generator are read with this same index k.
    const auto k = static_cast<std::size_t>(kind);
    const Row& row = rows[k];
    return {row.name,
            row.caption,
            menuWith(row.windowList),
            {nullptr, row.helpTitle, help[k]},
            row.width,
            row.height,
            false,
            true};
}

QColor qColour(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

std::string QualityFrame::helpText(QualityWindow window) {
    switch (window) {
    case QualityWindow::StrehlWavelength:
        return strehlWavelengthHelp();
    case QualityWindow::RmsWavelength:
        return rmsWavelengthHelp();
    case QualityWindow::StrehlFocus:
        return focusHelp(
            "This feature calculates the Strehl ratio as a function of Focus position (change in bfl).",
            "Clicking the UPDATE button  will performs the computation of the Strehl.",
            "By Clicking the Autofocus button the Strehl values will be calculated at ",
            "The vertical axis is the Strehl ratio scale.");
    case QualityWindow::RmsFocus:
        return focusHelp(
            "This feature calculates the RMS Wavefront as a function of Focus position (change in bfl).",
            "Clicking the UPDATE button  will performs the computation of the RMS.",
            "By Clicking the Autofocus button the RMS values will be calculated at ",
            "The vertical axis is the RMS scale.");
    case QualityWindow::StrehlField:
        return fieldHelp("This feature calculates the Strehl ratio as a function of the Field .",
                         "By Clicking the Autofocus button the Strehl values will be calculated at ",
                         "The vertical axis is the Strehl ratio scale.");
    case QualityWindow::RmsField:
        return fieldHelp("This feature calculates the RMS wavefront as a function of the Field .",
                         "By Clicking the Autofocus button the RMS values will be calculated at ",
                         "The vertical axis is the RMS scale.");
    }
    return {};
}

QualityFrame::QualityFrame(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(descriptorOf(kind), app, parent), m_ws(ws), m_kind(kind) {
    QWidget* c = client();
    Picture1 = new platform::PictureBox(c);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBorderStyle(platform::BorderStyle::FixedSingle);
    Picture1->setBackColor(QColor(255, 255, 255));
    Picture1->setFontName(QStringLiteral("Arial"));
    Picture1->setFontSize(8.25);
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    Text3 = new QPlainTextEdit(c);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(8.25);
    Text3->setFont(courier);
    Text3->setPlainText(QString::fromStdString(qualityTableAtOpening(kind)).remove(QLatin1Char('\r')));
    // The progress bar and Label5 are created at the origin with only a size. Subclasses move them
    // with placeTwips once their own layout is known.
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 0, 0, 100, 135);
    Label5 = twipsLabel(c, "Label5", QString(), 0, 0, 100, 225);
    // Only the wavelength windows get a spectrum strip, and it is painted at once so it shows
    // before any sweep. ShowQualityCurve repaints it only when Picture5 is not null.
    if (isWavelengthWindow(kind)) {
        Picture5 = new platform::PictureBox(c);
        Picture5->setObjectName(QStringLiteral("Picture5"));
        placeTwips(Picture5, 0, 0, 675, 4920);
        paintStrip();
    }
    // The Update caption is chosen by the same kind index as the descriptor tables, in the same
    // order.
    const char* update[6] = {"Update Strehl ",  "Update RMS",         " Update    Strehl ",
                             " Update    RMS ", " Update    Strehl ", " Update    RMS "};
    Command1 = new CaptionButton(QString::fromLatin1(update[static_cast<std::size_t>(kind)]), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new CaptionButton(QStringLiteral("AutoFocus"), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Mouse tracking and the filter on the client area let moves off the plot reach eventFilter
    // without a button held, and these moves reset the caption.
    c->setMouseTracking(true);
    c->installEventFilter(this);
}

// A refused command guard returns before anything is disabled, so the buttons and bar stay as they
// were.
void QualityFrame::runSweep(const std::function<QualityCurveInput(Progress&)>& sweep) {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    // The buttons come back however the sweep ends, an error that escapes it included.
    const QPointer<QualityFrame> self(this);
    const ScopeExit enableAgain([self] {
        if (!self)
            return;
        self->Command1->setEnabled(true);
        self->Command2->setEnabled(true);
        self->ProgressBar1->hide();
    });
    // The bar is shown before the sweep starts, and EventPumpProgress moves it as samples finish.
    ProgressBar1->show();
    try {
        platform::EventPumpProgress progress(ProgressBar1);
        QualityCurveInput input = sweep(progress);
        // The bar is hidden before drawing, and the cleanup hides it again on every path out.
        ProgressBar1->hide();
        ShowQualityCurve(input);
        // The results are moved only after ShowQualityCurve has read the input. If that drawing
        // throws an OrvexError, the catch clears m_results, so a failed sweep never leaves old
        // results behind.
        m_results = std::move(input.results);
    } catch (const OrvexError& error) {
        m_results.clear();
        showSweepFailure(QString::fromUtf8(error.what()));
    }
}

// The table and the curve share the top edge and the height, so they line up side by side.
void QualityFrame::placeOutput(int tableLeft, int top, int tableWidth, int pictureLeft, int pictureWidth,
                               int height) {
    placeTwips(Text3, tableLeft, top, tableWidth, height);
    placeTwips(Picture1, pictureLeft, top, pictureWidth, height);
}

// Every pixel of a row takes the colour of that row, except the leftmost and rightmost columns,
// which take row 0's colour and so draw a frame line down both sides.
void QualityFrame::paintStrip() {
    QImage strip(kSpectrumStripWidth, kSpectrumStripHeight, QImage::Format_RGB32);
    for (int row = 0; row < kSpectrumStripHeight; ++row)
        for (int column = 0; column < kSpectrumStripWidth; ++column) {
            const bool frame = column == 0 || column == kSpectrumStripWidth - 1;
            strip.setPixelColor(column, row,
                                frame ? qColour(spectrumStripRow(0)) : qColour(spectrumStripRow(row)));
        }
    Picture5->setPicture(strip);
}

// The scale call maps the plan's plot coordinates onto Picture1, so every item after it, and the
// mouse read-out, uses those units.
void QualityFrame::ShowQualityCurve(const QualityCurveInput& input) {
    const QualityPlot plot = planQualityCurve(input);
    platform::PictureBox& p = *Picture1;
    p.cls();
    p.setDrawWidth(1);
    p.scale(plot.left, plot.top, plot.right, plot.bottom);
    if (Picture5)
        paintStrip();
    for (const QualityPlotItem& item : plot.items) {
        // A Line item uses its own pen width. Any other item is printed as text at (x1, y1), with
        // the bold setting and colour given by that item.
        if (item.kind == QualityPlotItem::Kind::Line) {
            p.setDrawWidth(item.width);
            p.line(item.x1, item.y1, item.x2, item.y2, qColour(item.colour));
            continue;
        }
        p.setFontBold(item.bold);
        p.setForeColor(qColour(item.colour));
        p.setCurrentX(item.x1);
        p.setCurrentY(item.y1);
        p.print(QString::fromStdString(item.text));
    }
    // Bold and pen width go back to their defaults, so the next draw or a failure clear does not
    // inherit the last item's style.
    p.setFontBold(false);
    p.setDrawWidth(1);
    p.refresh();
    Text3->setPlainText(QString::fromStdString(plot.table).remove(QLatin1Char('\r')));
}

void QualityFrame::showSweepFailure(const QString& why) {
    ProgressBar1->hide();
    // The scale is reset to a unit square before clearing, so the cleared picture no longer maps
    // the old sweep's axes.
    Picture1->scale(0, 0, 1, 1);
    Picture1->cls();
    // The table goes back to its opening text, the same as when the window was built. Carriage
    // returns are removed, as in every Text3 fill.
    Text3->setPlainText(QString::fromStdString(qualityTableAtOpening(m_kind)).remove(QLatin1Char('\r')));
    platform::msgBox(why, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
}

void QualityFrame::Picture1_MouseMove(double xPixels, double yPixels) {
    // The pixels become plot units through the scale that ShowQualityCurve set last. Before any
    // sweep, this depends on whatever scale Picture1 already has.
    const double x = Picture1->fromPixelX(xPixels);
    const double y = Picture1->fromPixelY(yPixels);
    double typed = 0;
    try {
        typed = readoutBfl();
    } catch (const OrvexError&) {
        return; // the caption keeps what it showed
    }
    setWindowTitle(QString::fromStdString(qualityReadout(m_kind, x, y, typed)));
}

// This is called for moves over the client area outside the child widgets, and it puts the caption
// back to the kind's reset text.
void QualityFrame::Form_MouseMove() {
    setWindowTitle(QString::fromStdString(qualityReadoutReset(m_kind)));
}

bool QualityFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == Picture1) {
            // The offset of the contents rect is subtracted so the border is excluded, and pixel 0
            // is the first drawable column.
            const QPointF at =
                static_cast<QMouseEvent*>(event)->position() - Picture1->contentsRect().topLeft();
            Picture1_MouseMove(at.x(), at.y());
        } else if (watched == client()) {
            Form_MouseMove();
        }
    }
    // The event is always passed on to the base filter, so pointer moves are observed here and
    // never consumed by this method.
    return WavefrontFrame::eventFilter(watched, event);
}

// selected() counts from 1, so option k sits at options[k - 1]. When that option is disabled,
// option 1 is checked instead. The options are pointers, so checking one works through the const
// reference.
void keepSelectionInUse(const WavelengthOptions& wavelengths) {
    const QRadioButton* chosen = wavelengths.options[static_cast<std::size_t>(wavelengths.selected() - 1)];
    if (!chosen->isEnabled())
        wavelengths.options[0]->setChecked(true);
}

} // namespace orvex::wavefront
