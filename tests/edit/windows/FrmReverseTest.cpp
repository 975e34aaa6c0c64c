/*
 * Checks the reverse/invert window on four numbered surfaces and its help box. Text1..Text2 select
 * a block of surfaces. Option2 reverses the block's order and negates its radii, and Option1 only
 * negates them. Bad input raises "Invalid Entry!" and keeps the window open. Command2 shows an
 * information box.
 */
#include "edit/EditToolsFixture.h"
#include "support/QtTestSupport.h"

#include "edit/windows/FrmReverse.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmReverse;
using orvex::platform::ScriptedDialogs;

TEST(FrmReverse, ReversesOrInvertsTheBlockAndCloses) {
    auto ws = numberedSurfaces(4);
    NoFrameDesignCommands frame;
    ScriptedDialogs dialogs;
    {
        FrmReverse w(*ws, frame);
        EXPECT_EQ(w.windowTitle(), "Reverse/Invert");
        EXPECT_TRUE(w.Option2->isChecked());
        EXPECT_TRUE(w.Text1->text().isEmpty());
        w.show();
        // Surface 0 is refused.
        w.Text1->setText("0");
        w.Text2->setText("2");
        w.CmdUpdate_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Entry!"});
        EXPECT_TRUE(w.isVisible());
        w.Text1->setText("1");
        w.Text2->setText("3");
        w.CmdUpdate_Click();
        EXPECT_FALSE(w.isVisible());
    }
    // Reversing 1..3 gives radii -r3, -r2, -r1, and surface 4 outside the block is unchanged.
    EXPECT_EQ(radii(*ws), std::vector<double>({-radiusOf(3), -radiusOf(2), -radiusOf(1), radiusOf(4)}));
    {
        FrmReverse w(*ws, frame);
        w.show();
        // Inverting a one-surface block negates only its radius, and the grid shows the new value.
        w.Option1->setChecked(true);
        w.Text1->setText("4");
        w.Text2->setText("4");
        w.CmdUpdate_Click();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(ws->lens.Radius[4], -radiusOf(4));
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(4, lens_grid::Radius), "-104");
    // The only dialog in the test is the refusal of surface 0.
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST(FrmReverse, HelpExplainsBothOperations) {
    auto ws = numberedSurfaces(2);
    NoFrameDesignCommands frame;
    FrmReverse w(*ws, frame);
    ScriptedDialogs dialogs;
    w.Command2_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const ScriptedDialogs::Shown& shown = dialogs.shown().front();
    EXPECT_EQ(shown.title, "REVERSE/INVERT ");
    EXPECT_EQ(shown.icon, platform::MsgIcon::Information);
    EXPECT_TRUE(shown.text.contains("-INVERT:- This feature Reverses the signs"));
}
