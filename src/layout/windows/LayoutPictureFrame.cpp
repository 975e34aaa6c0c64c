/*
 * Implements the picture-window base that the two layout windows share. setUpPicture must run
 * before any resize, paint or mouse event, because it stores the box and creates the ZoomDrag that
 * those paths use. Mouse events on the picture pass through the event filter to ZoomDrag, and a
 * finished drag replaces m_view and calls the subclass's redraw. A resize reshapes the box to 2:1
 * and calls the subclass's refit. paintPicture draws whatever m_picture and m_view hold at that
 * moment.
 */
#include "layout/windows/LayoutPictureFrame.h"

#include "platform/CtrlResizer.h"
#include "platform/PictureBox.h"
#include "shell/windows/Frmstampa.h"

#include <QAction>
#include <QEvent>

namespace orvex::layout {

LayoutPictureFrame::LayoutPictureFrame(const QString& caption, const QString& pointerCaption, int widthTwips,
                                       int heightTwips, QWidget* parent)
    : LayoutWindowFrame(caption, widthTwips, heightTwips, Placement::OneThird, parent),
      m_pointerCaption(pointerCaption) {}

LayoutPictureFrame::~LayoutPictureFrame() = default;

void LayoutPictureFrame::setUpPicture(platform::PictureBox* picture, int left, int top) {
    m_box = picture;
    picture->setObjectName(QStringLiteral("Picture1"));
    // 11800 x 5900 twips is already the 2:1 shape that Form_Resize keeps.
    placeInTwips(picture, left, top, 11800, 5900);
    picture->setMouseTracking(true);
    // Filtering both the picture and the client lets eventFilter show the bare pointer caption
    // over the client and pass the picture's mouse events to the zoom drag.
    picture->installEventFilter(this);
    client()->setMouseTracking(true);
    client()->installEventFilter(this);
    m_zoom = std::make_unique<ZoomDrag>(picture);
}

void LayoutPictureFrame::addPictureMenu(const std::function<void()>& update,
                                        const std::function<void()>& help) {
    connect(addMenuCommand("MnuUpdate", QStringLiteral("&Update")), &QAction::triggered, this, update);
    connect(addMenuCommand("Exit", QStringLiteral("&Exit")), &QAction::triggered, this, &QWidget::close);
    connect(addMenuCommand("Print", QStringLiteral("&Print")), &QAction::triggered, this,
            &LayoutPictureFrame::Print_Click);
    connect(addMenuCommand("SaveImage", QStringLiteral("&Save as bmp file")), &QAction::triggered, this,
            &LayoutPictureFrame::SaveImage_Click);
    if (help)
        connect(addMenuCommand("Help", QStringLiteral("&Help")), &QAction::triggered, this, help);
    addWindowList(QStringLiteral("&Windows"));
}

void LayoutPictureFrame::paintPicture(bool scaleBarFirst) {
    const QColor scale = blackBackground() ? QColor(255, 255, 255) : QColor(0, 0, 0);
    paintLayoutPicture(*m_box, m_picture, m_view, scale, scaleBarFirst);
}

void LayoutPictureFrame::showBackground(int index, const QColor (&backgrounds)[3]) {
    if (index >= 0 && index < 3)
        m_box->setBackColor(backgrounds[index]);
}

void LayoutPictureFrame::Print_Click() {
    shell::printWindowPicture(this, shell::PrintBackground::Plain);
}

void LayoutPictureFrame::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void LayoutPictureFrame::Form_Resize() {
    platform::ResizeFormControls(this, true);
    const int width = m_box->width();
    const int height = m_box->height();
    // Trims the longer side so the box is exactly twice as wide as it is high; e.g. 1000 x 400
    // becomes 800 x 400, and 600 x 400 becomes 600 x 300.
    if (width > 2 * height)
        m_box->resize(2 * height, height);
    else if (width < 2 * height)
        m_box->resize(width, width / 2);
    // refit rather than redraw, because a new box size needs the view fitted again.
    refit();
}

bool LayoutPictureFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client() && event->type() == QEvent::MouseMove) {
        setWindowTitle(m_pointerCaption);
        return false;
    }
    std::optional<LayoutView> zoomed;
    // Only the picture's mouse press, move and release are consumed; other events and other
    // watched objects go on to their normal handlers.
    if (watched != m_box ||
        !m_zoom->mouseEvent(event, this, m_pointerCaption, m_view, blackBackground(), zoomed))
        return false;
    // A press, a move, or a release with no drag under way leaves zoomed empty, so only a finished
    // drag changes the view.
    if (zoomed) {
        m_view = *zoomed;
        redraw();
    }
    return true;
}

// Zero shows as 0; otherwise it is the chief ray plus m on each side, e.g. m = 3 gives 7.
QString rayCountText(int m) {
    return m == 0 ? QStringLiteral("0") : QString::number(2 * m + 1);
}

} // namespace orvex::layout
