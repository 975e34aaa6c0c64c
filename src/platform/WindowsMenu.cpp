/*
 * Builds the frame's list of child windows into a menu. addChildWindowItems numbers the visible
 * children and ties each item to activating its window; keepWindowsMenu rebuilds a menu this way
 * each time it opens, using the registry's frame.
 */
#include "platform/WindowsMenu.h"

#include "platform/MdiFrame.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace orvex::platform {

QList<QAction*> addChildWindowItems(QMenu& menu, MdiFrame& frame) {
    QList<QAction*> items;
    QWidget* active = frame.activeChild();
    int number = 0;
    for (QWidget* window : frame.childWindows()) {
        // Visibility is read from the sub-window, so minimised-but-hidden children are left out of
        // the list.
        if (!outerWindow(window)->isVisible())
            continue;
        ++number;
        // Only 1 to 9 get an ampersand, which makes the digit a keyboard accelerator.
        const QString prefix =
            number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QAction* item = menu.addAction(prefix + window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == active);
        QPointer<QWidget> target(window);
        MdiFrame* owner = &frame;
        // The frame is the connection's context: once it is gone the item does nothing.
        QObject::connect(item, &QAction::triggered, owner, [owner, target] {
            if (target)
                owner->activateChild(target);
        });
        items.append(item);
    }
    return items;
}

void keepWindowsMenu(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // Old items are removed first, so each opening shows only the current windows.
        menu->clear();
        if (MdiFrame* frame = windows().frame())
            addChildWindowItems(*menu, *frame);
    });
}

} // namespace orvex::platform
