/*
 * Tests the Windows menu that keepWindowsMenu maintains. The menu is rebuilt from the visible
 * child windows of the frame held by windows() each time aboutToShow is emitted. The test
 * registers twelve window factories, shows all of them except the third, activates the second, and
 * then drives the menu by hand. It checks the item texts and check mark, that a second refill
 * replaces the items rather than adding to them, that triggering an item activates its window, and
 * that the menu is empty once the frame is cleared.
 */
#include "platform/WindowsMenu.h"

#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

#include "QtTestApp.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace orvex::platform;

namespace {

// Appends "*" to a checked action's text, so one string list compares both labels and check marks,
// e.g. "&2 Window 2*".
QStringList itemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* item : menu.actions())
        texts.append(item->text() + (item->isChecked() ? "*" : ""));
    return texts;
}

} // namespace

// Eleven visible children and a hidden one: the hidden one is left out, only the first nine carry a
// mnemonic, the active one is checked, and choosing an item brings its window to the front.
TEST(WindowsMenu, ListsTheFramesVisibleChildWindowsAndActivatesTheChosenOne) {
    orvex::test::qtApp();
    MdiFrame frame;
    windows().setFrame(&frame);
    frame.resize(900, 700);
    frame.show();
    QList<QWidget*> children;
    for (int i = 1; i <= 12; ++i) {
        const QString name = QStringLiteral("FrmListed%1").arg(i);
        windows().registerWindow(name, [i] {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("Window %1").arg(i));
            return w;
        });
        // Window 3 is only created through window(name), never shown, so it stays hidden and
        // "Window 3" is absent from the expected list.
        children.append(i == 3 ? windows().window(name) : windows().show(name));
    }
    frame.activateChild(children[1]);

    QMenu menu;
    keepWindowsMenu(&menu);
    emit menu.aboutToShow();
    const QStringList expected = {"&1 Window 1",  "&2 Window 2*", "&3 Window 4", "&4 Window 5",
                                  "&5 Window 6",  "&6 Window 7",  "&7 Window 8", "&8 Window 9",
                                  "&9 Window 10", "10 Window 11", "11 Window 12"};
    EXPECT_EQ(itemTexts(menu), expected);
    emit menu.aboutToShow();
    EXPECT_EQ(menu.actions().size(), 11) << "refilled, not appended to";

    // Item 9 is the tenth entry, "10 Window 11"; it maps to children[10] because the hidden third
    // window takes no item.
    menu.actions().at(9)->trigger();
    EXPECT_EQ(frame.activeChild(), children[10]);

    // The registry is reached through the free function windows(), so the windows are unloaded,
    // their pending deletions flushed and the frame detached before the test ends.
    windows().unloadAll();
    orvex::test::flushDeletes();
    windows().setFrame(nullptr);
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.actions().isEmpty()) << "no frame, no windows";
}
