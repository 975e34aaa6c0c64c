/*
 * Gives each glass diagram window its common frame. The constructor sets the font, back colour,
 * size and menu bar, and the add helpers create named controls laid out in twips. The event
 * overrides turn Qt events into the form-style handlers that subclasses override: a resize
 * rescales the controls before Form_Resize, the first show places the window once, and mouse
 * events on the last added picture are converted to its user scale and routed to the Picture1_
 * handlers. printAt places plot texts by the picture's current scale.
 */
#include "glassplots/windows/GlassPlotWindow.h"

#include "glass/GlassCatalogList.h"
#include "glass/GlassCatalogs.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace orvex::glassplots {

using platform::twipsToPixels;

namespace {

const QColor kLightGrey(192, 192, 192);

QRect pixels(QRect twips) {
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

} // namespace

GlassPlotWindow::GlassPlotWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                                 int placementDivisor, const Menus& menus, QWidget* parent)
    : QWidget(parent), menuBar(new QMenuBar(this)), Exit(menuBar->addAction(QStringLiteral("&Exit"))),
      Print(menuBar->addAction(QStringLiteral("&Print"))), SaveImage(menuBar->addAction(menus.saveImage)),
      m_placementDivisor(placementDivisor) {
    setObjectName(name);
    setWindowTitle(caption);
    // The windows are laid out in twips for a narrow 8 point face: their captions and the plot labels
    // near the edges were measured in one.
    QFont small = font();
    small.setPointSizeF(8);
    small.setStretch(QFont::SemiCondensed);
    setFont(small);
    QPalette back = palette();
    back.setColor(QPalette::Window, kLightGrey);
    setPalette(back);
    setAutoFillBackground(true);
    setMouseTracking(true);
    resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));

    // Help is added after Save and before the window list, so it stands between them; without
    // menus.help it stays null.
    if (menus.help)
        Help = menuBar->addAction(QStringLiteral("&Help"));
    MnuWindows = menuBar->addMenu(menus.windowList);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    Exit->setObjectName(QStringLiteral("Exit"));
    Print->setObjectName(QStringLiteral("Print"));
    SaveImage->setObjectName(QStringLiteral("SaveImage"));
    MnuWindows->setObjectName(QStringLiteral("MnuWindows"));
    // Outside the frame the window shows its own menu bar; inside, the frame shows its menus.
    menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
    connect(Exit, &QAction::triggered, this, &GlassPlotWindow::Exit_Click);
    connect(Print, &QAction::triggered, this, &GlassPlotWindow::Print_Click);
    connect(SaveImage, &QAction::triggered, this, &GlassPlotWindow::SaveImage_Click);
    platform::keepWindowsMenu(MnuWindows);
}

QLabel* GlassPlotWindow::addLabel(const QString& name, const QString& text, QRect twips, QWidget* parent) {
    // With no parent given the label belongs to the window itself; passing a frame puts it inside
    // that frame, and its twips are then measured from the frame's corner.
    auto* label = new QLabel(text, parent ? parent : this);
    label->setObjectName(name);
    label->setGeometry(pixels(twips));
    return label;
}

QPushButton* GlassPlotWindow::addButton(const QString& name, const QString& text, QRect twips,
                                        QWidget* parent) {
    auto* button = new QPushButton(text, parent ? parent : this);
    button->setObjectName(name);
    button->setGeometry(pixels(twips));
    return button;
}

QLineEdit* GlassPlotWindow::addTextBox(const QString& name, const QString& text, QRect twips) {
    auto* box = new QLineEdit(text, this);
    box->setObjectName(name);
    box->setGeometry(pixels(twips));
    return box;
}

QComboBox* GlassPlotWindow::addList(const QString& name, QRect twips, bool editable) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setEditable(editable);
    list->setGeometry(pixels(twips));
    return list;
}

QCheckBox* GlassPlotWindow::addCheckBox(const QString& name, const QString& text, QRect twips,
                                        QWidget* parent) {
    auto* box = new QCheckBox(text, parent ? parent : this);
    box->setObjectName(name);
    box->setGeometry(pixels(twips));
    return box;
}

QGroupBox* GlassPlotWindow::addFrame(const QString& name, const QString& caption, QRect twips) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    frame->setGeometry(pixels(twips));
    return frame;
}

platform::PictureBox* GlassPlotWindow::addPicture(const QString& name, QRect twips) {
    auto* picture = new platform::PictureBox(this);
    picture->setObjectName(name);
    picture->setGeometry(pixels(twips));
    picture->setBackColor(QColor(255, 255, 255));
    picture->setMouseTracking(true);
    // Each call overwrites m_picture, so only the picture added last has its mouse events routed
    // to the Picture1_ handlers.
    picture->installEventFilter(this);
    m_picture = picture;
    return picture;
}

void GlassPlotWindow::fillCatalogList(QComboBox* list) {
    for (std::string_view word : glass::kCatalogListWords)
        list->addItem(QString::fromUtf8(word.data(), qsizetype(word.size())));
}

void GlassPlotWindow::fillGlassList(const QComboBox* catalogList, QComboBox* glassList) {
    // The glass list is emptied first, so an unknown catalog word leaves it empty rather than
    // showing the previous catalog's glasses.
    glassList->clear();
    const glass::CatalogTable* catalog = glass::catalogFromWord(catalogList->currentText().toStdString());
    if (!catalog)
        return;
    QStringList names;
    for (const glass::CatalogListRow& row : glass::listCatalogGlasses(*catalog, "ALL"))
        names.append(QString::fromStdString(row.glassName));
    glassList->addItems(names);
    glassList->setCurrentIndex(0);
}

void GlassPlotWindow::paintCheckBox(QCheckBox* box, const QColor& back, const QColor& text) {
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    // A check box fills its background in the button colour.
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    box->setPalette(palette);
}

// Only exceptions derived from std::exception are caught here; the message box shows what() and is
// parented to this window.
bool GlassPlotWindow::runCommand(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        platform::msgBox(QString::fromStdString(error.what()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, QString(), this);
        return false;
    }
}

void GlassPlotWindow::setView(platform::PictureBox* picture, const PlotView& view) {
    picture->scale(view.left, view.top, view.right, view.bottom);
}

PlotView GlassPlotWindow::viewOf(const platform::PictureBox* picture) {
    const double left = picture->scaleLeft();
    const double top = picture->scaleTop();
    return {left, top, left + picture->scaleWidth(), top + picture->scaleHeight()};
}

void GlassPlotWindow::drawGrid(platform::PictureBox* picture, const PlotGrid& grid) {
    for (const GridStep& step : grid) {
        // Each grid step draws one horizontal and one vertical line and both scale labels; the
        // labels go through printAt so those at the edges are moved in or dropped.
        picture->line(step.horizontal.x1, step.horizontal.y1, step.horizontal.x2, step.horizontal.y2,
                      kLightGrey);
        picture->line(step.vertical.x1, step.vertical.y1, step.vertical.x2, step.vertical.y2, kLightGrey);
        printAt(picture, step.xLabel, TextKind::ScaleLabel);
        printAt(picture, step.yLabel, TextKind::ScaleLabel);
    }
}

void GlassPlotWindow::printAt(platform::PictureBox* picture, const PlotText& text, TextKind kind) {
    const QString shown = QString::fromStdString(text.text);
    // A text whose point lies beyond the picture's edges belongs to nothing in it and is left out. One
    // that would run out at an edge moves in: a glass name to the other side of its point, beside what it
    // names; a title or a scale label just far enough to show whole, but a scale label with no room beside
    // its grid line (the line on the picture's bottom edge) is left out rather than set over its
    // neighbours. The scales may run either way.
    const auto place = [kind](double at, double size, double start, double end, bool across) {
        // sign is +1 when the scale grows toward end and -1 when it runs backward, so each
        // comparison below is made in the direction of the axis.
        const double sign = end > start ? 1 : -1;
        if ((at - start) * sign < 0 || (end - at) * sign < 0)
            return std::optional<double>();
        // The text fits as it stands: with left 0 and right 100, a text 10 wide at 85 ends at 95
        // and stays at 85.
        if ((end - (at + sign * size)) * sign >= 0)
            return std::optional<double>(at);
        // At 95 the same text would end at 105; a glass name flips to 85, so that it ends at its
        // point.
        if (kind == TextKind::GlassName)
            return std::optional<double>(at - sign * size);
        // Other kinds end exactly at the edge: a title at 95 moves to 90.
        const double fitted = end - sign * size;
        // Only vertical placement can drop a scale label. With top 1.8 and height -0.3 (end 1.5,
        // sign -1), a label 0.05 high at 1.52 would reach 1.47, so fitted is 1.55; that move of
        // 0.03 is more than half its height, and the label is dropped.
        if (kind == TextKind::ScaleLabel && !across && std::fabs(fitted - at) > size / 2)
            return std::optional<double>();
        return std::optional<double>(fitted);
    };
    const double left = picture->scaleLeft(), top = picture->scaleTop();
    const std::optional<double> x =
        place(text.x, picture->textWidth(shown), left, left + picture->scaleWidth(), true);
    const std::optional<double> y =
        place(text.y, picture->textHeight(shown), top, top + picture->scaleHeight(), false);
    if (!x || !y)
        return;
    picture->setCurrentX(*x);
    picture->setCurrentY(*y);
    picture->print(shown);
}

void GlassPlotWindow::Exit_Click() {
    close();
}

void GlassPlotWindow::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void GlassPlotWindow::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void GlassPlotWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    menuBar->resize(width(), menuBar->height());
    // The menu bar is widened first to keep spanning the window, and the controls are rescaled
    // before Form_Resize, so the subclass sees their new geometry.
    platform::ResizeFormControls(this, true);
    Form_Resize();
}

void GlassPlotWindow::closeEvent(QCloseEvent* event) {
    // Maximised windows are restored and the close is accepted in every case.
    platform::restoreMaximizedWindows();
    event->accept();
}

void GlassPlotWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // m_placed limits placement to the first show; later shows keep the window where it was.
    if (m_placed)
        return;
    m_placed = true;
    platform::CenterForm(this, m_placementDivisor, m_placementDivisor);
}

void GlassPlotWindow::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    // Only moves over bare window area call Form_MouseMove; where a child control lies under the
    // point the move is skipped.
    if (!childAt(event->position().toPoint()))
        Form_MouseMove();
}

bool GlassPlotWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && m_picture &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is taken relative to the picture's contents rect, so its border is not
        // counted before fromPixelX and fromPixelY convert to the user scale.
        const QPointF at = mouse->position() - QPointF(m_picture->contentsRect().topLeft());
        const double x = m_picture->fromPixelX(at.x());
        const double y = m_picture->fromPixelY(at.y());
        if (event->type() == QEvent::MouseMove)
            Picture1_MouseMove(mouse->buttons(), x, y);
        else
            Picture1_MouseDown(mouse->button(), x, y);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvex::glassplots
