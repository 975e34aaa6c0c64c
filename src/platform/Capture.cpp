#include "platform/Capture.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

namespace orvex::platform {

namespace {

// The widget that draws the window's frame: the frame's sub-window for a child window, else the
// window itself (whose frame, if any, the platform draws).
QWidget* frameOwner(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

QImage grabArea(QWidget* widget, const QRect& area) {
    return MakeBitmapPicture(widget->grab(area));
}

} // namespace

QRect clientArea(const QWidget* window) {
    QRect area = window->rect();
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar->isVisibleTo(window) && bar->geometry().top() <= area.top())
            area.setTop(bar->geometry().bottom() + 1);
    }
    return area;
}

QImage MakeBitmapPicture(const QPixmap& bitmap) {
    return bitmap.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage CaptureWindowArea(QWidget* window, bool client, int left, int top, int width, int height) {
    if (!window || width <= 0 || height <= 0)
        return {};
    if (client) {
        const QRect area = clientArea(window);
        return grabArea(window, QRect(area.left() + left, area.top() + top, width, height));
    }
    QWidget* owner = frameOwner(window);
    if (owner != window)
        return grabArea(owner, QRect(left, top, width, height));

    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (window->isWindow() && frame != inner) {
        if (QScreen* screen = window->screen()) {
            const QPoint origin = frame.topLeft() - screen->geometry().topLeft();
            const QPixmap shot = screen->grabWindow(0, origin.x() + left, origin.y() + top, width, height);
            if (!shot.isNull())
                return MakeBitmapPicture(shot);
        }
    }
    // No frame of the platform's, or a platform that lets no program read the screen: the window's
    // own rendering, placed where it sits inside the frame.
    const QPoint offset = inner.topLeft() - frame.topLeft();
    return grabArea(window, QRect(left - offset.x(), top - offset.y(), width, height));
}

QImage CaptureFormPicture(QWidget* form) {
    if (!form)
        return {};
    QWidget* owner = frameOwner(form);
    const QSize size = owner->isWindow() ? owner->frameGeometry().size() : owner->size();
    return CaptureWindowArea(form, false, 0, 0, size.width(), size.height());
}

QImage CaptureClientPicture(QWidget* form) {
    if (!form)
        return {};
    const QSize size = clientArea(form).size();
    return CaptureWindowArea(form, true, 0, 0, size.width(), size.height());
}

} // namespace orvex::platform
