/*
 * Builds the common frame of the layout windows and the drawing helpers they share. The
 * constructor stacks a private menu bar over a client widget and sizes the window from twips. The
 * first show sizes the outer window (the MDI sub-window when there is one), centres it for
 * OneThird placement, hooks the sub-window's activation and runs Form_Resize once. Form_Activate
 * is reached either through a top-level WindowActivate or through the sub-window's
 * aboutToActivate, and both paths skip a disabled window. paintLayoutPicture draws a picture's
 * lines and polygons in view coordinates, and ZoomDrag turns press, move and release on the
 * picture into a dragged rectangle and a new view.
 */
#include "layout/windows/LayoutWindowFrame.h"

#include "base/NumberText.h"
#include "platform/ColorRef.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsMenu.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <variant>

namespace orvex::layout {

LayoutWindowFrame::LayoutWindowFrame(const QString& caption, int widthTwips, int heightTwips,
                                     Placement placement, QWidget* parent)
    : QWidget(parent), m_menuBar(new QMenuBar(this)), m_client(new QWidget(this)), m_placement(placement),
      m_widthTwips(widthTwips), m_heightTwips(heightTwips) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // setMenuBar puts the bar above the client at full width, outside the spacing of the layout's
    // items.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    // This sizes only the widget itself; showEvent sizes the outer window again once the widget
    // may sit inside a sub-window.
    resize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
}

LayoutWindowFrame::~LayoutWindowFrame() = default;

QAction* LayoutWindowFrame::addMenuCommand(const char* name, const QString& caption) {
    QAction* action = m_menuBar->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* LayoutWindowFrame::addWindowList(const QString& caption) {
    QMenu* menu = m_menuBar->addMenu(caption);
    menu->setObjectName(QStringLiteral("MnuWindows"));
    platform::keepWindowsMenu(menu);
    return menu;
}

void LayoutWindowFrame::closeEvent(QCloseEvent* event) {
    platform::restoreMaximizedWindows();
    event->accept();
}

void LayoutWindowFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes while the window is hidden are skipped; showEvent calls Form_Resize itself for the
    // first show.
    if (isVisible())
        Form_Resize();
}

void LayoutWindowFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // m_placed limits sizing and placement to the first show, so showing the window again after
    // hiding it keeps its current size and place.
    if (m_placed)
        return;
    m_placed = true;
    QWidget* outer = platform::outerWindow(this);
    // When embedded, the widget's own size is only the sub-window's content, so the twips size
    // goes to the outer window instead.
    if (outer != this)
        outer->resize(platform::twipsToPixels(m_widthTwips), platform::twipsToPixels(m_heightTwips));
    // FrameDefault leaves the position to the frame.
    if (m_placement == Placement::OneThird)
        platform::CenterForm(this, 3, 3);
    followSubWindowActivation();
    // The resize that comes with the first show arrives while the window is still hidden.
    Form_Resize();
}

void LayoutWindowFrame::followSubWindowActivation() {
    // Connected as soon as the frame takes the window in, so that the activation of its first show,
    // which comes before the window's own show event, is the window's too.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Connecting again to the same sub-window would call Form_Activate twice per activation; a
    // parent that is not a sub-window connects nothing.
    if (!sub || sub == m_activationSource)
        return;
    m_activationSource = sub;
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
        // A window held after a failed update computes nothing until an update succeeds.
        if (isEnabled())
            Form_Activate();
    });
}

bool LayoutWindowFrame::event(QEvent* event) {
    // Inside the frame the sub-window says when the window becomes active; the frame's own activation
    // reaches every child and is not the window's.
    if (event->type() == QEvent::WindowActivate && isWindow() && isEnabled())
        Form_Activate();
    // A window moved into a sub-window after construction connects here.
    if (event->type() == QEvent::ParentChange)
        followSubWindowActivation();
    return QWidget::event(event);
}

void placeInTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                         platform::twipsToPixels(width), platform::twipsToPixels(height));
}

QLabel* labelInTwips(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                     int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    placeInTwips(label, left, top, width, height);
    return label;
}

void setColours(QWidget* widget, const QColor& back, std::optional<QColor> text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    if (text)
        palette.setColor(QPalette::WindowText, *text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void showPictureFailure(platform::PictureBox& picture, const QString& status) {
    picture.cls();
    // Switching to twips after cls makes 90, 90 a fixed small inset from the corner, whatever
    // scale the last view set.
    picture.setScaleMode(platform::ScaleMode::Twips);
    picture.setCurrentX(90);
    picture.setCurrentY(90);
    picture.setForeColor(platform::qbColor(12));
    picture.print(status);
    // The fore colour goes back to qbColor(0) so later drawing is not in the status colour.
    picture.setForeColor(platform::qbColor(0));
}

namespace {

void drawScaleBar(platform::PictureBox& box, const LayoutView& view, const QColor& colour) {
    const LayoutScaleBar bar = ScaleBarOf(view);
    box.setForeColor(colour);
    // The bar line is drawn at width 3, and the width goes back to 1 before its text is printed.
    box.setDrawWidth(3);
    box.line(bar.x1, bar.y, bar.x2, bar.y, colour);
    box.setDrawWidth(1);
    box.setCurrentX(bar.textX);
    box.setCurrentY(bar.textY);
    box.print(QString::fromStdString(bar.text));
    box.setForeColor(platform::qbColor(0));
}

// Visitor for PictureItem: std::visit picks the overload matching each item's alternative.
struct ItemPainter {
    platform::PictureBox& box;

    void operator()(const PictureLine& line) const {
        box.setDrawWidth(line.width);
        box.line(line.x1, line.y1, line.x2, line.y2, platform::colorFromRef(line.colour));
    }

    // Each polygon is drawn from exactly four corners; the fill style is set for every facet, so
    // an unfilled facet shows only its outline.
    void operator()(const PicturePolygon& facet) const {
        std::vector<QPointF> corners;
        corners.reserve(4);
        for (std::size_t c = 0; c < 4; ++c)
            corners.emplace_back(facet.x[c], facet.y[c]);
        box.setDrawWidth(1);
        box.setForeColor(platform::colorFromRef(facet.outline));
        box.setFillColor(platform::colorFromRef(facet.fill));
        box.setFillStyle(facet.filled ? platform::FillStyle::Solid : platform::FillStyle::Transparent);
        box.polygon(corners);
    }
};

} // namespace

void paintLayoutPicture(platform::PictureBox& box, const LayoutPicture& picture, const LayoutView& view,
                        const QColor& scaleColour, bool scaleBarFirst) {
    // An invalid picture shows only its status; the view and the items are not used.
    if (!picture.valid) {
        showPictureFailure(box, QString::fromStdString(picture.status));
        return;
    }
    box.cls();
    // The view's user coordinates are mapped onto the box, so the items, the bar and the notes are
    // all placed in view units.
    box.scale(view.left, view.top, view.right, view.bottom);
    // Drawing the bar first lets the items paint over it; drawing it last keeps it on top.
    if (scaleBarFirst)
        drawScaleBar(box, view, scaleColour);
    const ItemPainter painter{box};
    for (const PictureItem& item : picture.items)
        std::visit(painter, item);
    // Reset after the items so that the bar and the notes do not inherit the last item's width,
    // fill or colour.
    box.setDrawWidth(1);
    box.setFillStyle(platform::FillStyle::Transparent);
    box.setForeColor(platform::qbColor(0));
    if (!scaleBarFirst)
        drawScaleBar(box, view, scaleColour);
    const double line = box.textHeight();
    // The notes start 1% of the view's width in from its left edge.
    const double left = view.left + 0.01 * (view.right - view.left);
    int row = static_cast<int>(picture.notes.size());
    for (const std::string& note : picture.notes) {
        box.setForeColor(platform::qbColor(12));
        box.setCurrentX(left);
        // row counts down from the number of notes, so with three notes the first note goes at
        // view.bottom + 3.3 text heights, the second at 2.3 and the last at 1.3.
        box.setCurrentY(view.bottom + line * (row-- + 0.3));
        box.print(QString::fromStdString(note));
    }
    box.setForeColor(platform::qbColor(0));
}

ZoomDrag::ZoomDrag(platform::PictureBox* picture) : m_picture(picture), m_shape(new QFrame(picture)) {
    m_shape->setObjectName(QStringLiteral("Shape1"));
    // The mouse passes through the rectangle, so the picture keeps receiving the moves and the
    // release that drive the drag.
    m_shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shape->hide();
}

void ZoomDrag::press(const QPointF& at, bool blackBackground) {
    // The border colour is set on every press because the background can change between drags.
    m_shape->setStyleSheet(blackBackground ? QStringLiteral("QFrame { border: 1px solid rgb(255,255,255); }")
                                           : QStringLiteral("QFrame { border: 1px solid rgb(0,0,0); }"));
    m_press = at;
    m_active = true;
}

void ZoomDrag::move(const QPointF& at) {
    if (!m_active)
        return;
    // The far corner is (left + width, top - height) in user units; once both corners are
    // converted to pixels and normalized, the frame covers the drag whichever way it went.
    const ZoomRectangle r = DragRectangle(m_press.x(), m_press.y(), at.x(), at.y());
    const double left = m_picture->toPixelX(r.left);
    const double top = m_picture->toPixelY(r.top);
    const double right = m_picture->toPixelX(r.left + r.width);
    const double bottom = m_picture->toPixelY(r.top - r.height);
    m_shape->setGeometry(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized().toRect());
    m_shape->show();
}

std::optional<LayoutView> ZoomDrag::release(const QPointF& at, const LayoutView& view) {
    // A release with no press on the picture before it gives no zoom.
    if (!m_active)
        return std::nullopt;
    m_active = false;
    m_shape->hide();
    // ZoomToRectangle's result is returned as it stands, so it may itself be empty.
    return ZoomToRectangle(view, DragRectangle(m_press.x(), m_press.y(), at.x(), at.y()));
}

bool ZoomDrag::mouseEvent(QEvent* event, QWidget* window, const QString& caption, const LayoutView& view,
                          bool blackBackground, std::optional<LayoutView>& zoomed) {
    const QEvent::Type type = event->type();
    // Any other event returns false, so the event filter lets it through.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at(m_picture->fromPixelX(mouse->position().x()),
                     m_picture->fromPixelY(mouse->position().y()));
    // Cleared first so that a press or a move never reports a zoom left from an earlier call.
    zoomed.reset();
    if (type == QEvent::MouseButtonPress) {
        press(at, blackBackground);
    } else if (type == QEvent::MouseMove) {
        // The caption follows the pointer on every move, whether or not a drag is under way.
        window->setWindowTitle(caption + pointerText(at));
        move(at);
    } else {
        zoomed = release(at, view);
    }
    return true;
}

QString pointerText(const QPointF& at) {
    // Each coordinate has three decimals; e.g. (1.5, -2) gives "X:  1.500   Y;  -2.000".
    return QStringLiteral("X:  ") + QString::fromStdString(numtext::fixedText(at.x(), 3)) +
           QStringLiteral("   Y;  ") + QString::fromStdString(numtext::fixedText(at.y(), 3));
}

} // namespace orvex::layout
