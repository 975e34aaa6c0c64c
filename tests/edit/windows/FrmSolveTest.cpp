/*
 * Checks the edge-contact solve: Text1 and Text2 name two surfaces, and the window computes the
 * thickness between them. That thickness makes their edges meet at the semi-diameter. The result
 * goes into both the lens grid and the lens data, and the window closes. The pair 2 and 4 is
 * refused with "ERROR!".
 */
#include "edit/EditFixture.h"
#include "support/QtTestSupport.h"

#include "edit/windows/FrmSolve.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmSolve;
using orvex::platform::ScriptedDialogs;

TEST(FrmSolve, SolvesTheEdgeContactIntoTheThicknessCell) {
    auto ws = newDesign(3);
    typeRow(*ws, 1, "20", "100", "10");
    typeRow(*ws, 2, "20", "-100", "50");
    typeRow(*ws, 3, "20", "0", "0");
    ws->frmdati.Text1.setText("5");
    ASSERT_TRUE(update(*ws).succeeded);
    NoFrameDesignCommands frame;
    FrmSolve w(*ws, frame);
    EXPECT_EQ(w.windowTitle(), "Solve for edge contact between.....");
    EXPECT_TRUE(w.Text1->text().isEmpty());
    w.show();

    ScriptedDialogs dialogs;
    w.Text1->setText("2");
    w.Text2->setText("4");
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"ERROR!"}));
    EXPECT_TRUE(w.isVisible());

    w.Text1->setText("1");
    w.Text2->setText("2");
    w.Command1_Click();
    // Radii 100 and -100 each sag 100 - sqrt(100^2 - 20^2) = 2.0204 at height 20, so the edges
    // touch at a centre thickness of 4.0408.
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, lens_grid::Thickness), "4.0408");
    EXPECT_EQ(ws->lens.Thickness[1], 4.0408);
    EXPECT_FALSE(w.isVisible());
}
