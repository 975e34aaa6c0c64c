/*
 * Implements the base window of every pre-design wizard: a light grey widget with an Exit, Print,
 * Save, Help and Windows menu bar and a picture box, sized in twips from a WizardLook. Derived
 * wizards build their controls through the caption, heading, entry, result and button helpers,
 * which convert twips to pixels. okButton records each OK button so that calculationDone and
 * invalidateCalculation can enable or disable them together. handOver opens the lens data window
 * if needed, minimizes this window and applies the hand-over. A resize repositions the menu,
 * resizes the controls and redraws the sketch through the virtual paintSketch.
 */
#include "predesign/windows/WizardFrame.h"

#include "base/NumberText.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"
#include "platform/SelectAllOnFocus.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <exception>
#include <limits>

namespace orvex::predesign {

using platform::twipsToPixels;
using platform::WindowRegistry;
using platform::WindowState;

namespace {

const QColor kLightGrey(192, 192, 192);

// Setting the palette alone does not paint the widget's own background; autoFillBackground makes
// the Window colour fill it.
void setBackColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

WizardFrame::WizardFrame(const WizardLook& look, QWidget* parent)
    : QWidget(parent), menuBar(new QMenuBar(this)), Exit(menuBar->addAction(QStringLiteral("&Exit"))),
      Print(menuBar->addAction(QStringLiteral("&Print"))),
      SaveImage(menuBar->addAction(QStringLiteral("&Save as bmp file"))),
      Help(menuBar->addAction(QStringLiteral("&Help"))),
      MnuWindows(menuBar->addMenu(QStringLiteral("&Windows"))), Picture1(new platform::PictureBox(this)),
      m_look(look) {
    setWindowTitle(look.caption);
    // menuCaptions replaces the menu texts only when it holds exactly five entries, in the order
    // Exit, Print, Save, Help, Windows; any other count keeps the default captions.
    if (look.menuCaptions.size() == 5) {
        QAction* const actions[] = {Exit, Print, SaveImage, Help, MnuWindows->menuAction()};
        for (int i = 0; i < 5; ++i)
            actions[i]->setText(look.menuCaptions[i]);
    }
    setBackColor(this, kLightGrey);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBorderStyle(platform::BorderStyle::FixedSingle);
    resize(twipsToPixels(look.widthTwips), twipsToPixels(look.heightTwips));

    connect(Exit, &QAction::triggered, this, &WizardFrame::Exit_Click);
    connect(Print, &QAction::triggered, this, &WizardFrame::Print_Click);
    connect(SaveImage, &QAction::triggered, this, &WizardFrame::SaveImage_Click);
    connect(Help, &QAction::triggered, this, &WizardFrame::Help_Click);
    platform::keepWindowsMenu(MnuWindows);

    // A wizard starts from an untilted, centred system; the hand-over resets the rest.
    LensSystem& lens = workspace().lens;
    // Surfaces 0 through lastClearedSurface inclusive are cleared; with 21 that is 22 surfaces, so
    // each of these lens arrays must hold at least that many entries.
    for (int s = 0; s <= look.lastClearedSurface; ++s) {
        lens.DecenterY[s] = 0;
        lens.DecenterX[s] = 0;
        lens.WorkTiltA[s] = 0;
        lens.WorkTiltB[s] = 0;
        lens.TiltOrder[s] = 0;
        lens.TiltA[s] = 0;
        lens.TiltB[s] = 0;
    }
}

WizardFrame::~WizardFrame() = default;

QLabel* WizardFrame::caption(const QString& name, const QString& text, int left, int top, int width,
                             int height) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return label;
}

QLabel* WizardFrame::heading(const QString& name, const QString& text, int left, int top, int width,
                             int height) {
    QLabel* label = caption(name, text, left, top, width, height);
    QFont font = label->font();
    font.setBold(true);
    // The bold heading is 15 percent larger than the inherited size, so a 10-point font becomes
    // 11.5 points.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

QLabel* WizardFrame::resultLabel(const QString& name, int left, int top, int width, int height) {
    QLabel* label = caption(name, QString(), left, top, width, height);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBackColor(label, Qt::white);
    return label;
}

QLineEdit* WizardFrame::entryBox(const QString& name, int left, int top, int width, int height,
                                 bool selectOnFocus) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    if (selectOnFocus)
        platform::selectAllOnFocus(box);
    return box;
}

void WizardFrame::entryColumn(std::span<const CaptionedRow<QLineEdit>> rows, const ColumnPlace& place) {
    int top = place.top;
    for (const CaptionedRow<QLineEdit>& row : rows) {
        // The caption sits 30 twips below its box's top so its text lines up with the box, and it
        // is named Cap plus the box's name, for example CapText1.
        caption(QStringLiteral("Cap") + row.name, QString::fromLatin1(row.caption), place.captionLeft,
                top + 30, place.captionWidth);
        *row.control = entryBox(QString::fromLatin1(row.name), place.controlLeft, top, place.controlWidth);
        // Rows are a fixed step apart: with top 500 and step 400, the third row starts at 1300.
        top += place.step;
    }
}

void WizardFrame::resultColumn(std::span<const CaptionedRow<QLabel>> rows, const ColumnPlace& place) {
    int top = place.top;
    for (const CaptionedRow<QLabel>& row : rows) {
        // Result captions, unlike entry captions, are not offset, because they stand level with a
        // label rather than a line edit.
        caption(QStringLiteral("Cap") + row.name, QString::fromLatin1(row.caption), place.captionLeft, top,
                place.captionWidth);
        *row.control = resultLabel(QString::fromLatin1(row.name), place.controlLeft, top, place.controlWidth);
        top += place.step;
    }
}

QPushButton* WizardFrame::button(const QString& name, const QString& text, int left, int top, int width,
                                 int height) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return b;
}

QPushButton* WizardFrame::okButton(const QString& name, const QString& text, int left, int top, int width,
                                   int height) {
    QPushButton* b = button(name, text, left, top, width, height);
    b->setEnabled(false);
    m_okButtons.append(b);
    return b;
}

void WizardFrame::placePicture(int left, int top, int width, int height) {
    Picture1->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                          twipsToPixels(height));
}

void WizardFrame::fitFont(QWidget* control) {
    const auto* button = qobject_cast<QAbstractButton*>(control);
    const auto* label = qobject_cast<QLabel*>(control);
    const QString text = button ? button->text() : label ? label->text() : QString();
    QFont font = control->font();
    // The font shrinks by half a point while the text is wider than the control minus 8 pixels,
    // stopping at 6 points; a control that is neither a button nor a label measures an empty
    // string, so its font changes only when the control is under 8 pixels wide.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > control->width() - 8)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    control->setFont(font);
}

double WizardFrame::readBox(const QLineEdit* box) {
    try {
        // Any std::exception from readNumber becomes positive infinity, so callers get an
        // out-of-range value instead of an exception.
        return numtext::readNumber(box->text().toStdString());
    } catch (const std::exception&) {
        return std::numeric_limits<double>::infinity();
    }
}

void WizardFrame::showResult(QLabel* label, const std::string& text) {
    // An empty string leaves the label's current text in place; setLabel is the variant that
    // always overwrites it.
    if (!text.empty())
        label->setText(QString::fromStdString(text));
}

// Each text pointer in the list is dereferenced, so none may be null.
void WizardFrame::showResults(std::initializer_list<std::pair<QLabel*, const std::string*>> shown) {
    for (const auto& [label, text] : shown)
        showResult(label, *text);
}

void WizardFrame::setLabel(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
}

// All recorded OK buttons follow the outcome, enabled on success and disabled on failure; a
// failure also shows the message in a box parented to this window.
void WizardFrame::calculationDone(bool valid, const std::string& message) {
    for (QPushButton* b : std::as_const(m_okButtons))
        b->setEnabled(valid);
    if (!valid)
        platform::msgBox(QString::fromStdString(message), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
}

// Disables every recorded OK button without a message; they stay disabled until calculationDone
// reports a success.
void WizardFrame::invalidateCalculation() {
    for (QPushButton* b : std::as_const(m_okButtons))
        b->setEnabled(false);
}

void WizardFrame::handOver(const std::optional<PredesignHandover>& handover) {
    // An empty optional does nothing: no window is opened and this one is not minimized.
    if (!handover)
        return;
    // The lens data window shows what the hand-over writes; a closed one is opened as the menu would.
    if (!platform::windows().isLoaded(QStringLiteral("Frmdati")))
        platform::windows().show(QStringLiteral("Frmdati"));
    // The wizard is minimized before the hand-over is applied, and it stays minimized even when
    // the hand-over fails and the error box appears.
    WindowRegistry::setWindowState(this, WindowState::Minimized);
    try {
        orvex::ApplyPredesignHandover(*handover);
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("The design could not be handed to the lens data window."),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
    }
}

// The box is cleared to white and scaled from 0,0 to sketchWidth by sketchHeight, and a black,
// one-pixel, transparent-fill pen is set before paintSketch, so every wizard's sketch starts from
// the same drawing state.
void WizardFrame::drawSketch() {
    platform::PictureBox& box = *Picture1;
    box.setBackColor(Qt::white);
    box.cls();
    box.scale(0, 0, sketchWidth(), sketchHeight());
    box.setForeColor(Qt::black);
    box.setDrawWidth(1);
    box.setFillStyle(platform::FillStyle::Transparent);
    paintSketch(box);
}

void WizardFrame::Help_Click() {
    platform::msgBox(m_look.helpLines.join(QLatin1Char('\n')), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, m_look.helpTitle, this);
}

void WizardFrame::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void WizardFrame::SaveImage_Click() {
    try {
        shell::saveWindowAsBitmap(this);
    } catch (const std::exception&) {
        // Saving the picture ends silently on any failure.
    }
}

void WizardFrame::Exit_Click() {
    close();
}

void WizardFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placement runs only on the first show; later shows keep the window wherever it was moved.
    if (m_placed)
        return;
    m_placed = true;
    QWidget* outer = platform::outerWindow(this);
    // When outerWindow returns a different widget, that widget is also given the look's size in
    // twips.
    if (outer != this)
        outer->resize(twipsToPixels(m_look.widthTwips), twipsToPixels(m_look.heightTwips));
    if (m_look.placedAtThird)
        platform::CenterForm(this, 3, 3);
}

void WizardFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The menu bar is laid out by hand across the full width at its preferred height, and only
    // while it would be visible.
    if (menuBar->isVisibleTo(this))
        menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
    platform::ResizeFormControls(this, true);
    // drawSketch runs last, so it paints into Picture1 at whatever geometry ResizeFormControls has
    // left it.
    drawSketch();
}

void WizardFrame::closeEvent(QCloseEvent* event) {
    // Closing a wizard restores the maximized windows first, and the close is always accepted.
    platform::restoreMaximizedWindows();
    event->accept();
}

} // namespace orvex::predesign
