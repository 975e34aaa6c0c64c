/*
 * Checks that the main frame builds its menu bar and toolbar from the static tables, and that the
 * enabling calls switch the right items: enableDesignCommands after an update and disableAnalyses
 * after a failed one. Menu items are reached by control name through frame->menuItem, and toolbar
 * buttons by one-based index, and each is compared with its table entry.
 */
#include "ShellTestSupport.h"

#include "shell/MenuTable.h"
#include "shell/ToolbarTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace orvex;
using namespace orvex::shell;
using orvex::test::FrameTest;

using FrameMenus = FrameTest;

namespace {
// Builds the QString from the view's length, since a string_view need not be null-terminated.
QString text(std::string_view v) {
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}
} // namespace

// Every table item must have an action whose separator flag, caption, enabled state and submenu
// presence all follow the table. Fifty actions end up disabled.
TEST_F(FrameMenus, MenuBarFollowsTheTableWithFiftyCommandsOff) {
    EXPECT_EQ(frame->windowTitle(), "ORVEX- Optical Design and Analysis Software");
    int off = 0;
    for (const MenuItem& item : menuTable()) {
        QAction* action = frame->menuItem(item.control);
        ASSERT_NE(action, nullptr) << item.control;
        EXPECT_EQ(action->isSeparator(), item.isSeparator()) << item.control;
        if (!item.isSeparator()) {
            EXPECT_EQ(action->text(), text(item.caption)) << item.control;
        }
        EXPECT_EQ(action->isEnabled(), !item.offAtStart) << item.control;
        EXPECT_EQ(action->menu() != nullptr, hasItems(item.control)) << item.control;
        off += action->isEnabled() ? 0 : 1;
    }
    EXPECT_EQ(off, 50);
    const QList<QAction*> bar = frame->menuBar()->actions();
    ASSERT_EQ(bar.size(), 8);
    EXPECT_EQ(bar.front()->text(), "&File");
    EXPECT_EQ(bar.back()->text(), "&?");
    // Items of a disabled submenu are enabled themselves; the submenu is out of reach as a whole.
    EXPECT_FALSE(frame->menuItem("MnuAnlMTF")->isEnabled());
    EXPECT_TRUE(frame->menuItem("MnuAnlDiffMTFfield")->isEnabled());
}

TEST_F(FrameMenus, ToolbarHasTwentyThreeButtonsOnlyNewOpenAndTelDesEnabled) {
    QToolBar* bar = frame->Toolbar1();
    ASSERT_NE(bar, nullptr);
    // Buttons use 32 by 32 icons, and button index sits at position index - 1 in the toolbar, so
    // button 1 is actions()[0].
    EXPECT_EQ(bar->iconSize(), QSize(32, 32));
    ASSERT_EQ(bar->actions().size(), 23);
    for (int index = 1; index <= 23; ++index) {
        const ToolbarButton* button = toolbarButton(index);
        QAction* action = frame->toolbarButton(index);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action, bar->actions()[index - 1]);
        EXPECT_EQ(action->isSeparator(), button->isSeparator()) << index;
        EXPECT_EQ(frame->isToolbarButtonEnabled(index), index == 1 || index == 2 || index == 23) << index;
        if (!button->isSeparator()) {
            EXPECT_EQ(action->objectName(), text(button->key));
            EXPECT_EQ(action->toolTip(), text(button->tooltip));
            EXPECT_FALSE(action->icon().isNull());
        }
    }
}

TEST_F(FrameMenus, EnablingForADesignOpensEveryCommandAndButtonsThreeToTwentyTwo) {
    frame->setToolbarButtonEnabled(23, false); // enabling leaves the buttons outside 3 to 22 alone
    // enableDesignCommands turns on every menu item and buttons 3 to 22, so button 23, switched
    // off just before, stays off.
    frame->enableDesignCommands();
    for (const MenuItem& item : menuTable())
        EXPECT_TRUE(frame->menuItem(item.control)->isEnabled()) << item.control;
    for (int index = 1; index <= 23; ++index)
        EXPECT_EQ(frame->isToolbarButtonEnabled(index), index != 23) << index;

    // The file readers and New Design's Cancel turn some buttons off again until the next update.
    for (int index : buttonsOffUntilUpdate())
        frame->setToolbarButtonEnabled(index, false);
    // The four spared buttons are absent from buttonsOffUntilUpdate, so they are still on.
    for (int index : {11, 17, 18, 22})
        EXPECT_TRUE(frame->isToolbarButtonEnabled(index));
    // A second enableDesignCommands restores every button from 3 to 22, including the separators
    // at 4, 12, 15 and 21.
    frame->enableDesignCommands();
    for (int index = 3; index <= 22; ++index)
        EXPECT_TRUE(frame->isToolbarButtonEnabled(index)) << index;
}

// After a failed update the analyses are off (their windows would compute on a design the update could
// not compute); the lens data, the wavelengths, Save and the optimiser stay, so the design can be mended.
TEST_F(FrameMenus, AFailedUpdateTurnsTheAnalysesOffUntilTheNextUpdate) {
    // analysisButtons lists fourteen indices. Buttons 3, 22 and 23 are not among them, so they
    // stay on after disableAnalyses.
    EXPECT_EQ(analysisButtons(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20}));
    frame->enableDesignCommands();
    frame->disableAnalyses();
    for (const char* off : {"MnuAnlSpot", "MnuAnlMTF", "MnuAnlGhost", "MnuAnlLayout", "MnuCoating"})
        EXPECT_FALSE(frame->menuItem(off)->isEnabled()) << off;
    for (const char* on : {"mnuFileSave", "MnuEditWL", "MnuToolsOPT", "MnuEditInsert", "Mnufileopen"})
        EXPECT_TRUE(frame->menuItem(on)->isEnabled()) << on;
    for (int index : {3, 22, 23})
        EXPECT_TRUE(frame->isToolbarButtonEnabled(index)) << index;
    for (int index : analysisButtons())
        EXPECT_FALSE(frame->isToolbarButtonEnabled(index)) << index;
    // Enabling again after the failure turns the analyses back on.
    frame->enableDesignCommands();
    EXPECT_TRUE(frame->menuItem("MnuAnlSpot")->isEnabled());
    EXPECT_TRUE(frame->isToolbarButtonEnabled(5));
}

TEST_F(FrameMenus, WindowsOfCommandsAreKnownBeforeTheyAreBuilt) {
    // A window name can be registered before its factory exists. unavailableWindows lists such
    // names, and FrmGhost is one of them.
    const QStringList missing = platform::windows().unavailableWindows();
    for (const char* name : {"Frmdati", "Frmnumsup", "frmspot", "FrmTelDes", "Frmnewton", "FrmCOAT_TRvsWL"})
        EXPECT_TRUE(platform::windows().isRegistered(name)) << name;
    EXPECT_TRUE(missing.contains("FrmGhost"));
}
