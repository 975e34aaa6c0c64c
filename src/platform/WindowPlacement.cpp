#include "platform/WindowPlacement.h"

#include "platform/CtrlResizer.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace orvex::platform {

QWidget* outerWindow(QWidget* window) {
    if (!window)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->widget() == window)
        return sub;
    return window;
}

void CenterForm(QWidget* form, int horizontalDivisor, int verticalDivisor) {
    if (!form || horizontalDivisor == 0 || verticalDivisor == 0)
        return;
    QWidget* outer = outerWindow(form);
    QRect area;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && sub->mdiArea()) {
        area = QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    } else {
        QScreen* screen = outer->screen() ? outer->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    const QSize size = outer->isWindow() ? outer->frameGeometry().size() : outer->size();
    const double left = area.left() + double(area.width() - size.width()) / horizontalDivisor;
    const double top = area.top() + double(area.height() - size.height()) / verticalDivisor;
    // The frame's outer edge is what moves; keep the title bar inside the area.
    outer->move(std::max(area.left(), int(std::lround(left))), std::max(area.top(), int(std::lround(top))));
}

void keepInsideFrame(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(outerWindow(window));
    if (!sub || !sub->mdiArea() || sub->isMaximized() || sub->isMinimized())
        return;
    const QSize area = sub->mdiArea()->viewport()->size();
    // The form's layout is recorded at the form's own size, before any shrinking.
    recordFormControls(window);
    // On a small screen or at a large display scaling a window drawn for a larger one would reach past
    // the frame, its lowest buttons out of reach: it takes the client area's size, and a window whose
    // controls follow its size brings them all inside.
    // A frame not on the screen yet has no client area to measure.
    const QSize fitting = sub->size().boundedTo(area);
    if (sub->mdiArea()->isVisible() && fitting != sub->size())
        sub->resize(fitting);
    const QRect place = sub->geometry();
    const int left = std::clamp(place.left(), 0, std::max(0, area.width() - place.width()));
    const int top = std::clamp(place.top(), 0, std::max(0, area.height() - place.height()));
    if (left != place.left() || top != place.top())
        sub->move(left, top);
}

void placeOverFrame(QWidget* window, const QWidget* frameClientArea) {
    if (!window || !window->isWindow() || window->testAttribute(Qt::WA_Moved) || !frameClientArea ||
        !frameClientArea->isVisible())
        return;
    const QRect area(frameClientArea->mapToGlobal(QPoint(0, 0)), frameClientArea->size());
    QRect place(QPoint(0, 0), window->frameGeometry().size());
    place.moveCenter(area.center());
    if (QScreen* screen = frameClientArea->screen()) {
        const QRect desk = screen->availableGeometry();
        place.moveLeft(std::max(desk.left(), std::min(place.left(), desk.right() + 1 - place.width())));
        place.moveTop(std::max(desk.top(), std::min(place.top(), desk.bottom() + 1 - place.height())));
    }
    // Below the menu bar, whatever the window's size.
    place.moveTop(std::max(place.top(), area.top()));
    window->move(place.topLeft());
}

void restoreMaximizedWindows() {
    WindowRegistry& registry = windows();
    for (QWidget* window : registry.loadedWindows())
        if (window != static_cast<QWidget*>(registry.frame()) &&
            WindowRegistry::windowState(window) == WindowState::Maximized)
            WindowRegistry::setWindowState(window, WindowState::Normal);
}

} // namespace orvex::platform
