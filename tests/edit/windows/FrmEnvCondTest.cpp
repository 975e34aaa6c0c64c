/*
 * Tests the environmental-conditions window on a singlet followed by a mirror. The window reads
 * the design's temperature, the spacer expansion coefficients and a list of material expansion
 * values. Only the coefficient column of list rows accepts typing, through the txtDataEntry cell
 * editor. Typing is committed to the grid when the grid leaves the cell, when it regains focus, or
 * when Command1 is clicked. Command1 then rescales the design for the new temperature and closes.
 * Refused input keeps the window open and leaves the design unchanged.
 */
#include "edit/EditToolsFixture.h"
#include "support/QtTestSupport.h"

#include "edit/EnvironmentList.h"
#include "edit/windows/FrmEnvCond.h"
#include "platform/CellEditor.h"
#include "platform/FlexGrid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmEnvCond;
using orvex::platform::ScriptedDialogs;

namespace {

// An N-BK7 singlet, 100 mm of air, a mirror in air.
std::unique_ptr<Workspace> singletAndMirror() {
    auto ws = newDesign(3);
    typeGlassRow(*ws, 1, "30", "150", "8", MediumCode::Schott, "SCHOTT", "N-BK7");
    typeRow(*ws, 2, "30", "-150", "100");
    typeRow(*ws, 3, "1000", "-2000", "0", true);
    ws->frmdati.Text1.setText("20");
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

// Sends each character as a key press so the editor's own key filtering applies, unlike setText.
void type(QWidget* target, const QString& keys) {
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
    }
}

// Mirrors a user click: leave the old cell first so pending typing is committed, then make the new
// cell current and report the click.
void clickCell(FrmEnvCond& w, int row, int col) {
    w.MSFlexGrid1_LeaveCell();
    w.MSFlexGrid1->model().setCurrent(row, col);
    w.MSFlexGrid1_Click();
}

} // namespace

TEST(FrmEnvCond, OpensOnTheDesignsEnvironmentAndItsGapsAndMirrors) {
    auto ws = singletAndMirror();
    // The coefficient is shown in units of 1e-6, so 0.000023 appears as " 23".
    ws->lens.SpacerExpansion[2] = 0.000023;
    NoFrameDesignCommands frame;
    AppState app;
    FrmEnvCond w(*ws, frame, app);
    EXPECT_EQ(w.windowTitle(), "Environmental Conditions");
    EXPECT_EQ(w.Text3->text(), " 20");
    EXPECT_EQ(w.Text1->text(), " 20");
    EXPECT_EQ(w.Text4->text(), " 1");
    EXPECT_EQ(w.Text2->text(), " 1");
    EXPECT_FALSE(w.Text3->isEnabled());
    EXPECT_FALSE(w.Text4->isEnabled());
    EXPECT_EQ(w.listRowCount(), 2);
    EXPECT_EQ(w.MSFlexGrid1->model().text(1, env_grid::Coefficient), " 23");
    ASSERT_EQ(w.List1->count(), 16);
    EXPECT_EQ(w.List1->item(1)->text(), "BK7   = 7.1  ");
    EXPECT_EQ(w.List1->item(15)->text(), "PVC=52");
}

TEST(FrmEnvCond, OnlyCoefficientCellsOfListRowsCanBeTyped) {
    auto ws = singletAndMirror();
    NoFrameDesignCommands frame;
    AppState app;
    FrmEnvCond w(*ws, frame, app);
    w.show();
    // None of these cells is a coefficient cell of a list row; row 3 lies beyond the two list
    // rows.
    for (const auto& [row, col] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{1, 2}, std::pair{3, 3}}) {
        clickCell(w, row, col);
        EXPECT_TRUE(w.txtDataEntry->isHidden()) << row << "," << col;
    }
    clickCell(w, 1, env_grid::Coefficient);
    ASSERT_FALSE(w.txtDataEntry->isHidden());
    w.txtDataEntry->selectAll();
    // The 'x' keystroke is dropped by the editor, leaving "23".
    type(w.txtDataEntry, "2x3");
    EXPECT_EQ(w.txtDataEntry->text(), "23");
    clickCell(w, 2, env_grid::Coefficient);
    EXPECT_EQ(w.MSFlexGrid1->model().text(1, env_grid::Coefficient), "23");
    // An empty edit committed on regaining focus clears the cell and hides the editor.
    w.txtDataEntry->setText("");
    w.MSFlexGrid1_GotFocus();
    EXPECT_EQ(w.MSFlexGrid1->model().text(2, env_grid::Coefficient), "");
    EXPECT_TRUE(w.txtDataEntry->isHidden());
}

TEST(FrmEnvCond, StoreUpdateCarriesTheDesignAndCloses) {
    auto ws = singletAndMirror();
    RecordingFrame frame;
    AppState app;
    FrmEnvCond w(*ws, frame, app);
    w.show();
    ScriptedDialogs dialogs;
    // An empty temperature is refused before anything is stored.
    w.Text1->setText("");
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Entry!"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ws->lens.Temperature, 20);

    dialogs.clear();
    w.Text1->setText("40");
    clickCell(w, 1, env_grid::Coefficient);
    w.txtDataEntry->setText("23");
    w.Command1_Click(); // commits the typing first
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(ws->lens.SpacerExpansion[2], 0.000023);
    // Going from 20 to 40 degrees on a 100 mm gap with coefficient 23e-6 adds 100 * 23e-6 * 20 =
    // 0.046.
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(2, lens_grid::Thickness), " 100.046");
    // The N-BK7 radius of 150 grows by 150 * 7.1e-6 * 20 = 0.0213, using the BK7 value from the
    // list.
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, lens_grid::Radius), " 150.0213");
    EXPECT_EQ(ws->lens.Temperature, 40);

    FrmEnvCond again(*ws, frame, app);
    EXPECT_EQ(again.Text3->text(), " 40");
    EXPECT_EQ(again.MSFlexGrid1->model().text(1, env_grid::Coefficient), " 23");
}
