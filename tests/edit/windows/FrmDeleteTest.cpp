/*
 * Covers the delete-surfaces window: its single-surface and range modes, its refusals, and the
 * records kept elsewhere that must follow a deletion. Option1 deletes the one surface in Text3,
 * and Option2 enables Text1..Text2 as a range. A refused entry raises "Invalid Entry !!" and
 * leaves both the design and the window unchanged. On a successful delete the window closes and
 * each registered deletion follower is called with the first surface and the count. The
 * optimiser-marks follower is called only while the FrmOpt window is loaded.
 */
#include "edit/EditToolsFixture.h"
#include "support/QtTestSupport.h"

#include "edit/windows/EditToolWindows.h"
#include "edit/windows/FrmDelete.h"
#include "platform/WindowRegistry.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmDelete;
using orvex::platform::ScriptedDialogs;

TEST(FrmDelete, OpensOnOneSurfaceAndSwitchesToARange) {
    auto ws = numberedSurfaces(5);
    NoFrameDesignCommands frame;
    FrmDelete w(*ws, frame);
    EXPECT_EQ(w.windowTitle(), "Delete Surface/s");
    EXPECT_TRUE(w.Option1->isChecked());
    for (QLineEdit* box : {w.Text1, w.Text2, w.Text3})
        EXPECT_EQ(box->text(), "1");
    EXPECT_TRUE(w.Text3->isEnabled());
    EXPECT_FALSE(w.Text1->isEnabled());
    EXPECT_FALSE(w.Text2->isEnabled());
    // Clicking the radio button rather than setting it fires its handler, which swaps the enabled
    // boxes.
    w.Option2->click();
    EXPECT_FALSE(w.Text3->isEnabled());
    EXPECT_TRUE(w.Text1->isEnabled());
    EXPECT_TRUE(w.Text2->isEnabled());
}

TEST(FrmDelete, ApplyDeletesARangeAndClosesWhileRefusalsKeepItOpen) {
    auto ws = numberedSurfaces(6, 5);
    NoFrameDesignCommands frame;
    FrmDelete w(*ws, frame);
    w.show();
    ScriptedDialogs dialogs;
    // Surface 7 does not exist in a six-surface design, and a range whose end precedes its start
    // is refused too, so both attempts leave the count at 6.
    w.Text3->setText("7");
    w.Command1_Click();
    w.Option2->click();
    w.Text1->setText("2");
    w.Text2->setText("1");
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList(2, "Invalid Entry !!"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ws->lens.SurfaceCount, 6);

    dialogs.clear();
    // A range of 2..3 removes surfaces 2 and 3, so radii 1..6 become 1,4,5,6.
    w.Text2->setText("3");
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(radii(*ws), radiiOf({1, 4, 5, 6}));
    EXPECT_EQ(ws->lens.Stop, 3);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(3, lens_grid::Stop), "AS ");
}

TEST(FrmDelete, RecordsKeptElsewhereFollowADeletion) {
    std::vector<std::string> followed;
    // Builds a follower that logs its label with the deletion's first surface and count, e.g.
    // "coatings 2-1" for deleting only surface 2.
    auto note = [&](const char* what) {
        return [&followed, what](const SurfaceDeletion& del) {
            followed.push_back(std::string(what) + " " + std::to_string(del.first) + "-" +
                               std::to_string(del.count));
        };
    };
    // Followers are global, so they are reset at the end of the test to keep them out of other
    // tests.
    edit::setDeletionFollower(edit::DeletionFollower::OptimizerMarks, note("marks"));
    edit::setDeletionFollower(edit::DeletionFollower::Coatings, note("coatings"));
    auto ws = numberedSurfaces(5);
    NoFrameDesignCommands frame;
    {
        FrmDelete w(*ws, frame);
        w.Text3->setText("2");
        w.Command1_Click();
    }
    EXPECT_EQ(followed, std::vector<std::string>({"coatings 2-1"})); // no optimisation window loaded

    // Loading a plain widget under the name FrmOpt is enough to make the optimiser-marks follower
    // run.
    platform::windows().registerWindow(QStringLiteral("FrmOpt"), [] { return new QWidget; });
    platform::windows().window(QStringLiteral("FrmOpt"));
    followed.clear();
    {
        FrmDelete w(*ws, frame);
        w.Option2->click();
        w.Text1->setText("1");
        w.Text2->setText("2");
        w.Command1_Click();
    }
    // The marks follower runs before the coatings follower.
    EXPECT_EQ(followed, std::vector<std::string>({"marks 1-2", "coatings 1-2"}));
    platform::windows().unload(QStringLiteral("FrmOpt"));
    edit::setDeletionFollower(edit::DeletionFollower::OptimizerMarks, {});
    edit::setDeletionFollower(edit::DeletionFollower::Coatings, {});
}
