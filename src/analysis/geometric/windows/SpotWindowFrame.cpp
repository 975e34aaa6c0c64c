/*
 * Base widget for the spot windows. Its constructor builds the menu bar and fixes the font and
 * size, and the protected helpers create named controls placed in twips, which subclasses call
 * while building their layouts. Subclasses supply Print_Click, Help_Click and Form_Activate.
 * event() calls Form_Activate when the window is activated, whether it stands alone or sits in an
 * MDI sub-window. The workspace reference and the FocusResult kept for AutoFocus last as long as
 * the window. The first show places the window once, and resizing keeps the menu bar full width
 * while the resizer rescales the named controls.
 */
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include "analysis/geometric/SpotFrame.h"
#include "base/NumberText.h"
#include "focus/GeometricBestFocus.h"
#include "platform/ColorRef.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/MdiFrame.h"
#include "platform/SelectAllOnFocus.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsMenu.h"
#include "shell/windows/Frmstampa.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace orvex::geometric {

using platform::twipsToPixels;

namespace {

// Each of the four values goes through twipsToPixels on its own, so positions and sizes use the
// same conversion.
QRect pixels(QRect twips) {
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

} // namespace

// The initialisers depend on menuBar being declared before the actions and MnuWindows, because
// each of them is created through menuBar.
SpotWindowFrame::SpotWindowFrame(Workspace& ws, const QString& name, const QString& caption,
                                 double widthTwips, double heightTwips, int placementDivisor, QWidget* parent)
    : QWidget(parent), menuBar(new QMenuBar(this)), Exit(menuBar->addAction(QStringLiteral("&Exit"))),
      Print(menuBar->addAction(QStringLiteral("&Print"))),
      SaveImage(menuBar->addAction(QStringLiteral("&Save as bmp file"))),
      Help(menuBar->addAction(QStringLiteral("&Help"))),
      MnuWindows(menuBar->addMenu(QStringLiteral("&Windows"))), m_ws(ws),
      m_placementDivisor(placementDivisor), m_focus(std::make_unique<FocusResult>()) {
    setObjectName(name);
    setWindowTitle(caption);
    // The windows are laid out in twips for an 8 point face, as their captions were measured.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    menuBar->setObjectName(QStringLiteral("menuBar"));
    Exit->setObjectName(QStringLiteral("Exit"));
    Print->setObjectName(QStringLiteral("Print"));
    SaveImage->setObjectName(QStringLiteral("SaveImage"));
    Help->setObjectName(QStringLiteral("Help"));
    MnuWindows->setObjectName(QStringLiteral("MnuWindows"));
    // Outside the frame the window shows its own menu bar; inside, the frame shows its menus.
    menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
    connect(Exit, &QAction::triggered, this, &SpotWindowFrame::Exit_Click);
    connect(Print, &QAction::triggered, this, [this] { Print_Click(); });
    connect(SaveImage, &QAction::triggered, this, &SpotWindowFrame::SaveImage_Click);
    connect(Help, &QAction::triggered, this, [this] { Help_Click(); });
    platform::keepWindowsMenu(MnuWindows);
}

SpotWindowFrame::~SpotWindowFrame() = default;

QLabel* SpotWindowFrame::addLabel(const QString& name, const QString& text, QRect twips, QWidget* parent) {
    // With no parent given, the control is placed on the window itself; the wavelength boxes pass
    // their group box instead.
    auto* label = new QLabel(text, parent ? parent : this);
    label->setObjectName(name);
    label->setGeometry(pixels(twips));
    return label;
}

QPushButton* SpotWindowFrame::addButton(const QString& name, const QString& text, QRect twips) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(pixels(twips));
    return button;
}

QLineEdit* SpotWindowFrame::addTextBox(const QString& name, const QString& text, QRect twips,
                                       QWidget* parent) {
    auto* box = new QLineEdit(text, parent ? parent : this);
    box->setObjectName(name);
    box->setGeometry(pixels(twips));
    platform::selectAllOnFocus(box);
    return box;
}

QComboBox* SpotWindowFrame::addList(const QString& name, QRect twips) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setGeometry(pixels(twips));
    return list;
}

QCheckBox* SpotWindowFrame::addCheckBox(const QString& name, const QString& text, QRect twips,
                                        QWidget* parent) {
    auto* box = new QCheckBox(text, parent ? parent : this);
    box->setObjectName(name);
    box->setGeometry(pixels(twips));
    return box;
}

QGroupBox* SpotWindowFrame::addFrame(const QString& name, const QString& caption, QRect twips) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    frame->setGeometry(pixels(twips));
    return frame;
}

void SpotWindowFrame::fillRaysPerColour(QComboBox* list) {
    for (const char* entry : spot_frame::kRaysPerColourEntries)
        list->addItem(QString::fromLatin1(entry));
    // The index is cleared first, so that selecting the default always changes the index and fires
    // currentIndexChanged. Without this, adding the first item already leaves the index at 0, and
    // selecting 0 again would not notify.
    list->setCurrentIndex(-1);
    list->setCurrentIndex(spot_frame::kDefaultRaysEntry);
}

void SpotWindowFrame::fillBackColours(QComboBox* list) {
    for (const char* entry : spot_frame::kBackColourEntries)
        list->addItem(QString::fromLatin1(entry));
    list->setCurrentIndex(-1);
    list->setCurrentIndex(0);
}

std::int16_t SpotWindowFrame::gridHalfOfList(const QComboBox* list, std::int16_t current) {
    const std::string text = list->currentText().toStdString();
    // Empty text keeps `current`, and so does any text that gridHalfOfRaysText cannot match.
    if (text.empty())
        return current;
    return spot_frame::gridHalfOfRaysText(text).value_or(current);
}

std::array<QCheckBox*, 6> SpotWindowFrame::addWavelengthBoxes(QGroupBox* frame,
                                                              const std::array<const char*, 6>& names,
                                                              const std::array<const char*, 6>& labelNames,
                                                              int columns) {
    std::array<QCheckBox*, 6> boxes{};
    // The frame's width, less a 60-twip margin on each side, is split into equal cells. A frame of
    // about 3420 twips with 2 columns gives cells of (3420 - 120) / 2 = 1650. In that case box k =
    // 3 sits in column 1 and row 1, at left 1710 and top 600, and its check box is 1400 twips
    // wide.
    const int cell = (static_cast<int>(platform::pixelsToTwips(frame->width())) - 120) / columns;
    for (int k = 0; k < 6; ++k) {
        const int left = 60 + (k % columns) * cell;
        const int top = 270 + (k / columns) * 330;
        addLabel(QString::fromLatin1(labelNames[static_cast<std::size_t>(k)]),
                 QStringLiteral(" %1").arg(k + 1), QRect(left, top, 220, 285), frame);
        QCheckBox* box = addCheckBox(QString::fromLatin1(names[static_cast<std::size_t>(k)]), {},
                                     QRect(left + 230, top, cell - 250, 285), frame);
        // Background filling lets the palette colour set by showWavelengthBoxes show behind each
        // box.
        box->setAutoFillBackground(true);
        boxes[static_cast<std::size_t>(k)] = box;
    }
    // Box 1 starts ticked and showWavelengthBoxes never disables it, so at least that wavelength
    // stays selectable.
    boxes[0]->setChecked(true);
    return boxes;
}

void SpotWindowFrame::showWavelengthBoxes(const std::array<QCheckBox*, 6>& boxes) const {
    geometric::showWavelengthBoxes(m_ws.lens, boxes);
}

void showWavelengthBoxes(const LensSystem& lens, const std::array<QCheckBox*, 6>& boxes) {
    // Box k shows lens.WLColour[k] for k from 1 to 6, so the colour table is read from index 1.
    // Box 1 is only captioned and coloured here.
    for (int k = 1; k <= 6; ++k) {
        QCheckBox* box = boxes[static_cast<std::size_t>(k - 1)];
        box->setText(QString::fromStdString(spot_frame::wavelengthBoxCaption(lens, k)));
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, platform::colorFromRef(lens.WLColour[k]));
        box->setPalette(palette);
        if (k == 1)
            continue;
        const bool enabled = spot_frame::wavelengthBoxEnabled(lens, k);
        box->setEnabled(enabled);
        // Unticking a disabled box keeps tickedWavelengths from reporting a wavelength whose value
        // is 0.
        if (!enabled)
            box->setChecked(false);
    }
}

std::array<bool, 6> SpotWindowFrame::tickedWavelengths(const std::array<QCheckBox*, 6>& boxes) {
    std::array<bool, 6> ticked{};
    for (std::size_t k = 0; k < 6; ++k)
        ticked[k] = boxes[k]->isChecked();
    return ticked;
}

bool SpotWindowFrame::autoFocus(const std::array<bool, 6>& wavelengths, QLineEdit* box) {
    SilentProgress progress;
    // m_focus is kept across calls and filled by BestFocusGeometric; its Shift is then combined
    // with the paraxial data to give the text of the new image distance.
    const FocusOutcome outcome =
        BestFocusGeometric(m_ws.lens, m_ws.paraxial, wavelengths, *m_focus, progress);
    if (!outcome.valid) {
        // On failure the status goes to a message box and the text box keeps its old value, so
        // callers that test the return skip their redraw.
        platform::msgBox(QString::fromStdString(outcome.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return false;
    }
    box->setText(QString::fromStdString(spot_frame::autoFocusBflText(m_ws.paraxial, m_focus->Shift)));
    return true;
}

LensDataFieldTexts SpotWindowFrame::lensDataFieldTexts() const {
    const FrmdatiModel& frmdati = m_ws.frmdati;
    LensDataFieldTexts texts;
    texts.yTexts = {frmdati.Txt1y.text(), frmdati.Txt2y.text(), frmdati.Txt3y.text(),
                    frmdati.Txtangolo.text()};
    texts.imageHeightMode = frmdati.OptionImgHeight.value();
    return texts;
}

double SpotWindowFrame::numberIn(const QLineEdit* box) {
    // The text box is read through numtext::readNumber, so it follows the same rule as every other
    // number typed into the program.
    return numtext::readNumber(box->text().toStdString());
}

void SpotWindowFrame::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void SpotWindowFrame::Exit_Click() {
    close();
}

void SpotWindowFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The menu bar is not managed by a layout, so it is widened by hand before the named controls
    // are rescaled.
    menuBar->resize(width(), menuBar->height());
    platform::ResizeFormControls(this, true);
}

void SpotWindowFrame::closeEvent(QCloseEvent* event) {
    platform::restoreMaximizedWindows();
    // The close is always accepted, after restoreMaximizedWindows has run.
    event->accept();
}

void SpotWindowFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show places the window, so hiding it and showing it again does not centre it
    // a second time.
    if (m_placed)
        return;
    m_placed = true;
    platform::CenterForm(this, m_placementDivisor, m_placementDivisor);
}

bool SpotWindowFrame::event(QEvent* event) {
    // Inside the frame the sub-window says when the window becomes active; the frame's own activation
    // reaches every child and is not the window's.
    if (event->type() == QEvent::WindowActivate && isWindow() && isEnabled())
        Form_Activate();
    // A connection is made only when the window moves into a different sub-window; comparing with
    // m_subWindow stops a repeated ParentChange from connecting twice. QPointer becomes null if
    // the sub-window is destroyed.
    if (event->type() == QEvent::ParentChange)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub != m_subWindow) {
            m_subWindow = sub;
            connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
                // A window held after a failed update computes nothing until an update succeeds.
                if (isEnabled())
                    Form_Activate();
            });
        }
    // The event is always passed on to QWidget, so the cases handled above still get the base
    // behaviour.
    return QWidget::event(event);
}

} // namespace orvex::geometric
