/*
 * Provides the common frame for the wavefront analysis windows and the small builders they share.
 * WavefrontFrame turns a descriptor into a menu bar and client area and wires the standard Exit,
 * Print, Save image and Help commands. Other menu entries are stored for the subclass to look up
 * by caption. The frame calls the virtual Form_Activate on first show and on each later
 * activation. Around it sit helpers for the wavelength and grid-size radio groups, the
 * image-surface entries, OPD tracing with a progress bar, wrapped failure text, auto-focus, number
 * boxes and controls placed in twips.
 */
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "focus/WavefrontBestFocus.h"
#include "help/windows/FrmGuida.h"
#include "platform/ColorRef.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace orvex::wavefront {

WavefrontFrame::WavefrontFrame(const WavefrontFrameDescriptor& descriptor, AppState& app, QWidget* parent)
    : QWidget(parent), m_descriptor(descriptor), m_app(app), m_menuBar(new QMenuBar(this)),
      m_client(new QWidget(this)) {
    setObjectName(QLatin1String(m_descriptor.name));
    setWindowTitle(QString::fromLatin1(m_descriptor.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    // A WindowList entry becomes a submenu handed to the windows-menu keeper. The four standard
    // commands connect to the frame's slots. Any other command becomes a plain action filed under
    // its caption for ownAction, and a repeated caption leaves the later action in m_own.
    for (const FrameMenuEntry& entry : m_descriptor.menu) {
        const QString caption = QString::fromLatin1(entry.caption);
        if (entry.command == FrameCommand::WindowList) {
            m_windowList = m_menuBar->addMenu(caption);
            platform::keepWindowsMenu(m_windowList);
            continue;
        }
        QAction* action = m_menuBar->addAction(caption);
        switch (entry.command) {
        case FrameCommand::Exit:
            connect(action, &QAction::triggered, this, &WavefrontFrame::Exit_Click);
            break;
        case FrameCommand::Print:
            connect(action, &QAction::triggered, this, &WavefrontFrame::Print_Click);
            break;
        case FrameCommand::SaveImage:
            connect(action, &QAction::triggered, this, &WavefrontFrame::SaveImage_Click);
            break;
        case FrameCommand::Help:
            connect(action, &QAction::triggered, this, &WavefrontFrame::Help_Click);
            break;
        default:
            m_own[entry.caption] = action;
            break;
        }
    }
    // A fixed grey window colour with auto-fill paints the whole frame, client area included.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);
    setAutoFillBackground(true);
    // This sizes only the widget itself. showEvent later applies the same twips size to the
    // enclosing sub-window, whose size is the one the user sees.
    resize(platform::twipsToPixels(m_descriptor.widthTwips),
           platform::twipsToPixels(m_descriptor.heightTwips));
}

WavefrontFrame::~WavefrontFrame() = default;

// Returns null for a caption that was not in the menu or that went to a standard command or the
// window list.
QAction* WavefrontFrame::ownAction(const char* caption) const {
    const auto found = m_own.find(caption);
    return found == m_own.end() ? nullptr : found->second;
}

void WavefrontFrame::Exit_Click() {
    close();
}

void WavefrontFrame::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void WavefrontFrame::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void WavefrontFrame::Help_Click() {
    const FrameHelp& help = m_descriptor.help;
    // A help topic takes precedence over a message. A message box appears only when messageTitle
    // is set, and its text is produced by calling messageText at click time, or left empty when
    // there is none.
    if (help.topicKey) {
        help::FrmGuida::showHelp(m_app, help.topicKey, this);
        return;
    }
    if (!help.messageTitle)
        return; // a Help item without a text of its own
    platform::msgBox(QString::fromStdString(help.messageText ? help.messageText() : std::string()),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QString::fromLatin1(help.messageTitle ? help.messageTitle : ""), this);
}

void WavefrontFrame::closeEvent(QCloseEvent* event) {
    // The close is always accepted, after the platform's restoreMaximizedWindows has run.
    platform::restoreMaximizedWindows();
    event->accept();
}

void WavefrontFrame::resizeEvent(QResizeEvent* event) {
    // The order is: base handling, then proportional resizing of the controls when the descriptor
    // asks for it, then the subclass's afterResize. This lets a subclass correct geometry that the
    // proportional resize has just set.
    QWidget::resizeEvent(event);
    if (m_descriptor.resizeControls)
        platform::ResizeFormControls(this, true);
    afterResize();
}

void WavefrontFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // m_placed limits the sizing, centring and signal connection to the first show, so hiding and
    // showing again neither resizes the window nor connects a second activation handler.
    if (m_placed)
        return;
    m_placed = true;
    const int width = platform::twipsToPixels(m_descriptor.widthTwips);
    const int height = platform::twipsToPixels(m_descriptor.heightTwips);
    QWidget* outer = platform::outerWindow(this);
    if (outer != this)
        outer->resize(width, height);
    if (m_descriptor.placeAtOneThird)
        platform::CenterForm(this, m_descriptor.horizontalDivisor, 3);
    // Inside an MDI sub-window, activation is taken from aboutToActivate, because event() reacts
    // only when this widget is itself a top-level window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && static_cast<QWidget*>(sub) != this)
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
            // A window held after a failed update computes nothing until an update succeeds.
            if (isEnabled())
                Form_Activate();
        });
    if (m_descriptor.resizeControls)
        platform::ResizeFormControls(this, true);
    // The first Form_Activate runs after the controls have taken their resized geometry.
    Form_Activate();
}

bool WavefrontFrame::event(QEvent* event) {
    // Inside the frame the sub-window says when the window becomes active.
    if (event->type() == QEvent::WindowActivate && isWindow() && isEnabled())
        Form_Activate();
    return QWidget::event(event);
}

WavelengthOptions WavelengthOptions::build(QWidget* parent, const char* frameName, int left, int top,
                                           int width, int height, int firstTop, int step, int firstLabel) {
    WavelengthOptions w;
    w.frame = new QGroupBox(QStringLiteral("W.Length Sel."), parent);
    w.frame->setObjectName(QLatin1String(frameName));
    placeTwips(w.frame, left, top, width, height);
    // Each row k gets a radio button "WL k+1" in the right-hand column and a label filling the
    // width to its left. With firstTop 315 and step 225, as ShopTestFrame passes, rows sit at 315,
    // 540, …, 1440 twips, and label names run from Label<firstLabel> upward.
    for (int k = 0; k < 6; ++k) {
        auto* option = new QRadioButton(QStringLiteral("WL  %1").arg(k + 1), w.frame);
        option->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        placeTwips(option, width - 840, firstTop + k * step, 820, 225);
        QFont optionFont = option->font();
        optionFont.setPointSizeF(7.5);
        option->setFont(optionFont);
        w.options[static_cast<std::size_t>(k)] = option;
        auto* label = new QLabel(w.frame);
        label->setObjectName(QStringLiteral("Label%1").arg(firstLabel + k));
        placeTwips(label, 45, firstTop + k * step, width - 885, 225);
        QFont small = label->font();
        small.setPointSizeF(7.5);
        label->setFont(small);
        w.labels[static_cast<std::size_t>(k)] = label;
    }
    // Checking WL 1 at build time gives selected() a checked option from the start.
    w.options[0]->setChecked(true);
    return w;
}

void WavelengthOptions::refresh(const LensSystem& lens) const {
    for (int k = 1; k <= 6; ++k) {
        QRadioButton* option = options[static_cast<std::size_t>(k - 1)];
        QLabel* label = labels[static_cast<std::size_t>(k - 1)];
        // Wavelength 1 is always offered. The others are offered only when the first element that
        // wavelengthIndices returns for them is nonzero.
        const bool inUse = k == 1 || wavelengthIndices(lens, k)[1] != 0;
        option->setEnabled(inUse);
        if (inUse) {
            QPalette palette = option->palette();
            palette.setColor(QPalette::WindowText, platform::colorFromRef(lens.WLColour[k]));
            option->setPalette(palette);
            label->setText(QString::fromStdString(wavelengthBoxText(lens.WL[k])));
        } else {
            // Labels of unused wavelengths are emptied, but their options keep whatever checked
            // state they had.
            label->clear();
        }
    }
}

int WavelengthOptions::selected() const {
    for (int k = 0; k < 6; ++k)
        if (options[static_cast<std::size_t>(k)]->isChecked())
            return k + 1;
    // Returns 1..6, falling back to 1 when no option is checked.
    return 1;
}

namespace {

// Each value is half the side of the grid caption at the same index: 16 pairs with "32x32" and 128
// with "256x256".
constexpr int kPupilGridHalves[4] = {16, 32, 64, 128};

} // namespace

std::array<QRadioButton*, 4> gridSizeOptions(QWidget* parent, int left, int top, std::size_t checked) {
    auto* frame = new QGroupBox(QStringLiteral("Grid size"), parent);
    frame->setObjectName(QStringLiteral("Frame2"));
    placeTwips(frame, left, top, 1395, 1770);
    const char* captions[4] = {"32x32", "64x64", "128x128", "256x256"};
    std::array<QRadioButton*, 4> options{};
    for (int k = 0; k < 4; ++k) {
        auto* option = new QRadioButton(QLatin1String(captions[k]), frame);
        // The buttons are named Option7..Option10, so their names stay apart from wavelength
        // buttons Option1..Option6.
        option->setObjectName(QStringLiteral("Option%1").arg(7 + k));
        placeTwips(option, 120, 360 + 360 * k, 1150, 255);
        options[static_cast<std::size_t>(k)] = option;
    }
    // checked is used directly as an array index and must be 0..3.
    options[checked]->setChecked(true);
    return options;
}

// For example, with "128x128" checked the result is 64. When nothing is checked, the fallback
// index picks from the same table.
int selectedGridHalf(const std::array<QRadioButton*, 4>& options, std::size_t fallback) {
    for (std::size_t k = 0; k < 4; ++k)
        if (options[k]->isChecked())
            return kPupilGridHalves[k];
    return kPupilGridHalves[fallback];
}

ImageSurfaceEntries ImageSurfaceEntries::build(QWidget* parent, const ImageSurfaceLayout& layout) {
    ImageSurfaceEntries e;
    e.frame = new QGroupBox(parent);
    e.frame->setObjectName(QLatin1String(layout.frameName));
    placeTwips(e.frame, layout.frame[0], layout.frame[1], layout.frame[2], layout.frame[3]);
    const ImageSurfaceRows& rows = layout.rows;
    // Each caption sits at x = 120 on its own row top. Controls share one column, given by
    // rows.column and rows.columnWidth.
    auto caption = [&](std::size_t row, const char* text) {
        twipsLabel(e.frame, layout.captionNames[row], QString::fromLatin1(text), 120, rows.captionTops[row],
                   rows.captionWidth, 255);
    };
    caption(0, layout.fieldCaption);
    e.ComboField = new QComboBox(e.frame);
    e.ComboField->setObjectName(QStringLiteral("ComboField"));
    e.ComboField->addItems({"Field 1", "Field 2", "Field 3", "Field 4"});
    placeTwips(e.ComboField, rows.column, rows.controlTops[0], rows.columnWidth, 315);
    caption(1, layout.bflCaption);
    e.bfl = twipsLabel(e.frame, layout.bflName, QString(), rows.column, rows.controlTops[1], rows.columnWidth,
                       255);
    caption(2, layout.actualCaption);
    e.Text1 = twipsBox(e.frame, "Text1", QLatin1String(layout.actualText), rows.column, rows.controlTops[2],
                       rows.columnWidth, 285);
    caption(3, layout.radiusCaption);
    // The radius box starts at 0, while the actual-distance box starts from the layout's text.
    e.Text2 = twipsBox(e.frame, "Text2", QStringLiteral("0"), rows.column, rows.controlTops[3],
                       rows.columnWidth, 285);
    return e;
}

void ImageSurfaceEntries::refresh(const ParaxialData& paraxial) const {
    bfl->setText(fixedText(paraxial.Bfl, 4));
    // The BFL label is always rewritten, but the actual-distance box changes only when it reads 0.
    defaultImageDistance(Text1, paraxial);
}

OpdGridSettings ImageSurfaceEntries::opdSettings(const LensSystem& lens, int wavelength) const {
    OpdGridSettings settings;
    settings.wavelengthMm = opdWavelengthMm(lens, wavelength);
    // Combo rows 0..3 map to field points 1..4. Both boxNumber calls below can throw OrvexError on
    // unreadable text.
    const FieldValues field = fieldPointValues(lens, ComboField->currentIndex() + 1);
    settings.fieldY = field.y;
    settings.fieldX = field.x;
    settings.imageDistanceMm = boxNumber(Text1);
    settings.imageRadiusMm = boxNumber(Text2);
    return settings;
}

void traceOpdGridShowingProgress(const Workspace& ws, int k, const OpdGridSettings& settings, OpdGrid& grid,
                                 QProgressBar* bar) {
    bar->setValue(0);
    bar->show();
    platform::EventPumpProgress progress(bar);
    try {
        // The bar is hidden on success and, through the rethrow below, on any exception, so it
        // never stays visible after a failed trace.
        TraceOpdGrid(ws.lens, ws.paraxial, opdWorkIndices(ws.lens, k), settings, grid, progress);
    } catch (...) {
        bar->hide();
        throw;
    }
    bar->hide();
}

namespace {

// The text in lines no wider than `width` (scale units of the picture), broken between words, and within
// a word only where the word alone is wider.
QStringList wrappedLines(const platform::PictureBox& picture, const QString& text, double width) {
    QStringList lines;
    // Text splits into paragraphs at newlines and into words at spaces, skipping empty pieces, so
    // runs of spaces collapse. An empty paragraph contributes no line.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (picture.textWidth(longer) <= width) {
                line = longer;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line = word;
            // A word wider than the limit is cut into pieces holding as many leading characters as
            // fit, never fewer than one. One character wider than the limit therefore still makes
            // progress. If four characters fit, "abcdefghij" yields "abcd" and "efgh", and "ij"
            // stays as the start of the next line.
            while (line.size() > 1 && picture.textWidth(line) > width) {
                qsizetype fits = 1;
                while (fits + 1 < line.size() && picture.textWidth(line.left(fits + 1)) <= width)
                    ++fits;
                lines << line.left(fits);
                line = line.mid(fits);
            }
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

void printFailure(platform::PictureBox& picture, const QString& why, int atTwips) {
    picture.setScaleMode(platform::ScaleMode::Twips);
    picture.setCurrentY(atTwips);
    picture.setForeColor(QColor(255, 0, 0));
    // The wrap width leaves an atTwips margin on both sides. A 3000-twip-wide picture printed at
    // 90 wraps at 2820 twips, and every line starts at x = atTwips.
    for (const QString& line : wrappedLines(picture, why, picture.scaleWidth() - 2.0 * atTwips)) {
        picture.setCurrentX(atTwips);
        picture.print(line);
    }
    picture.setForeColor(QColor(0, 0, 0));
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The button is drawn without its own text so the caption can be drawn separately, wrapped,
    // within 4 px side and 2 px top/bottom insets.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // Runs of blanks lay the caption out in lines; a run is one break opportunity.
    const QString caption = text().simplified();
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
}

bool autoFocusInto(QWidget* parent, const Workspace& ws, int k, QLineEdit* box) {
    FocusResult focus;
    SilentProgress progress;
    // The search runs silently for wavelength k, starting from the paraxial BFL.
    const FocusOutcome best = BestFocusWavefront(ws.lens, ws.paraxial, k, ws.paraxial.Bfl, focus, progress);
    if (!best.valid) {
        platform::msgBox(QString::fromStdString(best.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), parent);
        return false;
    }
    // The box gets the paraxial BFL plus the focus shift, to 4 decimals. For example, BFL 50 and
    // shift −0.1234 give "49.8766". On failure the message is shown and the box is left untouched.
    box->setText(fixedText(ws.paraxial.Bfl + best.shift, 4));
    return true;
}

void defaultImageDistance(QLineEdit* box, const ParaxialData& paraxial) {
    double typed = 0;
    try {
        typed = boxNumber(box);
    } catch (const OrvexError&) {
        // Unreadable text is treated as a nonzero value, so the box is left as typed.
        typed = 1; // a number beyond range is not a 0
    }
    // Only a box that reads exactly 0, for example "0.000", is replaced by the paraxial BFL.
    if (typed == 0)
        box->setText(fixedText(paraxial.Bfl, 4));
}

double boxNumber(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

QString fixedText(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    // Each of the four twips values is converted to pixels separately.
    control->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                         platform::twipsToPixels(width), platform::twipsToPixels(height));
}

QLabel* twipsLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                   int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // A positive width places the label in a fixed box, with its height defaulting to 225 twips
    // when it is 0 or less. A width of 0 or less sizes the label to its text and only moves it to
    // the given corner.
    if (width > 0) {
        placeTwips(label, left, top, width, height > 0 ? height : 225);
    } else {
        label->adjustSize();
        label->move(platform::twipsToPixels(left), platform::twipsToPixels(top));
    }
    return label;
}

QGroupBox* twipsFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                      int height) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    placeTwips(frame, left, top, width, height);
    return frame;
}

QRadioButton* twipsOption(QWidget* parent, const char* name, const QString& text, int left, int top,
                          int width, int height) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(QLatin1String(name));
    placeTwips(option, left, top, width, height);
    return option;
}

QLineEdit* twipsBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    int height) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, left, top, width, height);
    return box;
}

platform::PictureBox* twipsPicture(QWidget* parent, const QString& name, int left, int top, int width,
                                   int height, std::optional<QColor> back) {
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(name);
    p->setBorderStyle(platform::BorderStyle::FixedSingle);
    // Without back, the picture keeps its default background.
    if (back)
        p->setBackColor(*back);
    placeTwips(p, left, top, width, height);
    return p;
}

QScrollBar* twipsRotationBar(QWidget* parent, const char* name, int minimum, int maximum, int value, int left,
                             int top, int width) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(minimum, maximum);
    // Arrow clicks move the bar by 5 and page clicks by 10. The height is fixed at 195 twips.
    bar->setSingleStep(5);
    bar->setPageStep(10);
    bar->setValue(value);
    placeTwips(bar, left, top, width, 195);
    return bar;
}

QProgressBar* twipsProgress(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    // The bar runs 0..100 without text and starts hidden. Callers show it only while a computation
    // runs.
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    placeTwips(bar, left, top, width, height);
    bar->hide();
    return bar;
}

} // namespace orvex::wavefront
