/*
 * Tests the insert-surfaces window on a three-surface air design whose stop is on surface 2. Text1
 * gives the reference surface and Text2 the count. Option1 inserts after the surface and Option2
 * before it. An accepted insertion updates the lens data and its grid, including the stop row, and
 * closes the window. Insertion followers are called only after a successful insertion. A refusal
 * keeps the window open and leaves the design unchanged.
 */
#include "edit/EditFixture.h"
#include "support/QtTestSupport.h"

#include "edit/windows/EditWindows.h"
#include "edit/windows/FrmInsert.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmInsert;
using orvex::platform::ScriptedDialogs;

namespace {

// Three air surfaces of a Cassegrain-like layout with the stop on surface 2.
std::unique_ptr<Workspace> stopOnTwo() {
    auto ws = newDesign(3);
    typeRow(*ws, 1, "12", "0", "20");
    typeRow(*ws, 2, "10", "-400", "-150", true);
    typeRow(*ws, 3, "4", "-150", "0");
    ws->frmdati.markStop(2, ws->lens);
    ws->frmdati.Text1.setText("10");
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

} // namespace

// With the defaults, one surface is added after surface 3, so the stop stays on 2 and the old
// surface 3 keeps its radius.
TEST(FrmInsert, TheDefaultsAppendOneSurface) {
    auto ws = stopOnTwo();
    NoFrameDesignCommands frame;
    FrmInsert w(*ws, frame);
    EXPECT_EQ(w.windowTitle(), "Insert Surface/s");
    EXPECT_EQ(w.Text1->text(), "3");
    EXPECT_EQ(w.Text2->text(), "1");
    EXPECT_TRUE(w.Option1->isChecked());
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ws->lens.SurfaceCount, 4);
    EXPECT_EQ(ws->lens.Stop, 2);
    EXPECT_EQ(ws->lens.Radius[3], -150);
}

TEST(FrmInsert, TwoSurfacesBeforeTheStopLeaveTheStopOnItsSurface) {
    auto ws = stopOnTwo();
    const double stopRadius = ws->lens.Radius[2];
    NoFrameDesignCommands frame;
    FrmInsert w(*ws, frame);
    // Putting two surfaces before surface 2 moves the stop surface, and its AS mark, down to row
    // 4.
    w.Option2->setChecked(true);
    w.Text1->setText("2");
    w.Text2->setText("2");
    w.Command1_Click();
    EXPECT_EQ(ws->lens.SurfaceCount, 5);
    EXPECT_EQ(ws->lens.Stop, 4);
    EXPECT_EQ(ws->lens.Radius[4], stopRadius);
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    EXPECT_EQ(grid.text(4, lens_grid::Stop), "AS");
    EXPECT_EQ(grid.text(2, lens_grid::Stop), "");
    EXPECT_EQ(grid.text(2, lens_grid::Medium), "AIR (Posit)");
}

TEST(FrmInsert, RefusedEntriesKeepTheDialogOpenAndChangeNothing) {
    auto ws = stopOnTwo();
    NoFrameDesignCommands frame;
    FrmInsert w(*ws, frame);
    w.show();
    ScriptedDialogs dialogs;
    // A negative count, a fractional count, a count of 98 and a reference surface of 0 are each
    // refused, giving four identical messages.
    for (const char* count : {"-1", "0.5", "98"}) {
        w.Text2->setText(count);
        w.Command1_Click();
    }
    w.Text2->setText("1");
    w.Option2->setChecked(true);
    w.Text1->setText("0");
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList(4, "Invalid Entry !"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ws->lens.SurfaceCount, 3);
    // Command2 closes without changing the design.
    w.Command2_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ws->lens.SurfaceCount, 3);
}

TEST(FrmInsert, RecordsKeptElsewhereFollowASuccessfulInsertion) {
    std::vector<std::string> followed;
    // Followers are global and are reset at the end; as with deletions, the marks follower runs
    // only while FrmOpt is loaded.
    edit::setInsertionFollower(edit::InsertionFollower::OptimizerMarks, [&](const SurfaceInsertion& ins) {
        followed.push_back("marks " + std::to_string(ins.pos) + "+" + std::to_string(ins.count));
    });
    edit::setInsertionFollower(edit::InsertionFollower::Coatings, [&](const SurfaceInsertion& ins) {
        followed.push_back("coatings " + std::to_string(ins.pos) + "+" + std::to_string(ins.count));
    });
    auto ws = stopOnTwo();
    NoFrameDesignCommands frame;
    {
        FrmInsert w(*ws, frame);
        w.Text1->setText("1");
        w.Command1_Click();
    }
    EXPECT_EQ(followed, std::vector<std::string>({"coatings 1+1"})); // no optimisation window loaded

    platform::windows().registerWindow(QStringLiteral("FrmOpt"), [] { return new QWidget; });
    platform::windows().window(QStringLiteral("FrmOpt"));
    followed.clear();
    {
        FrmInsert w(*ws, frame);
        w.Text1->setText("2");
        w.Text2->setText("3");
        w.Command1_Click();
    }
    EXPECT_EQ(followed, std::vector<std::string>({"marks 2+3", "coatings 2+3"}));

    followed.clear();
    {
        FrmInsert w(*ws, frame);
        // A count of 99 is refused, so no follower may run.
        w.Text2->setText("99");
        ScriptedDialogs dialogs;
        w.Command1_Click();
    }
    EXPECT_TRUE(followed.empty());
    platform::windows().unload(QStringLiteral("FrmOpt"));
    edit::setInsertionFollower(edit::InsertionFollower::OptimizerMarks, {});
    edit::setInsertionFollower(edit::InsertionFollower::Coatings, {});
}
