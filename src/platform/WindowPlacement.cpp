#include "platform/WindowPlacement.h"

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

void restoreMaximizedWindows() {
    WindowRegistry& registry = windows();
    for (QWidget* window : registry.loadedWindows())
        if (window != static_cast<QWidget*>(registry.frame()) &&
            WindowRegistry::windowState(window) == WindowState::Maximized)
            WindowRegistry::setWindowState(window, WindowState::Normal);
}

} // namespace orvex::platform
