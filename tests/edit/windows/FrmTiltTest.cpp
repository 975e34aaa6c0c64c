/*
 * Tests the tilt/decentre window: its menus, the grid it fills from the stored tilts, and the way
 * edits reach the design. Grid edits go through txtDataEntry and are committed when the grid
 * leaves a cell. Edits and "Delete all" change only the grid until Command1 stores them. Command1
 * converts degrees to radians and sets the order and uncentred flags. Form_Activate reloads the
 * grid from the stored values.
 */
#include "edit/EditFixture.h"
#include "support/QtTestSupport.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/TiltDecentre.h"
#include "edit/windows/EditWindows.h"
#include "edit/windows/FrmTilt.h"
#include "platform/CellEditor.h"
#include "platform/FlexGrid.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmTilt;
using orvex::platform::ScriptedDialogs;

namespace {

// Converts the degrees shown in the grid to the radians stored in the lens data.
constexpr double kDegree = 3.14159265358979 / 180;

QStringList menuCaptions(const QMenuBar* bar) {
    QStringList captions;
    for (const QAction* a : bar->actions())
        captions << a->text();
    return captions;
}

// Clicks a cell as the user does: the grid leaves its current cell, the clicked one becomes current,
// then the grid reports the click.
void clickCell(FrmTilt& w, int row, int col) {
    // Emitting the signal, rather than calling a handler, runs whatever is connected to it,
    // including the commit of pending typing.
    emit w.MSFlexGrid1->leaveCell();
    w.MSFlexGrid1->model().setCurrent(row, col);
    w.MSFlexGrid1_Click();
}

} // namespace

TEST(FrmTilt, TheWindowShowsTheStoredTiltsUnderTheFramesMenus) {
    auto ws = newDesign(3);
    ws->lens.TiltA[2] = 2.5 * kDegree;
    NoFrameDesignCommands frame;
    AppState app;
    FrmTilt w(*ws, frame, app);
    EXPECT_EQ(w.windowTitle(), "Tilted and/or  Decentered surfaces");
    EXPECT_EQ(menuCaptions(w.menuBar()), QStringList({"&Exit", "&Help", "&Delete all Tilt/Dec", "&Windows"}));
    EXPECT_EQ(w.action(analysis::FrameItem::Print), nullptr);
    const GridModel& grid = w.MSFlexGrid1->model();
    // Three surfaces give five rows, the last labelled "Img".
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(4, 0), "Img");
    EXPECT_EQ(grid.text(2, tilt_grid::TiltA), "2.5");
}

TEST(FrmTilt, AnEditedTiltIsStoredByOKAndShownAgain) {
    auto ws = newDesign(2);
    typeRow(*ws, 1, "20", "0", "-100", true);
    typeRow(*ws, 2, "20", "0", "0", true);
    ws->frmdati.Text1.setText("10");
    ASSERT_TRUE(update(*ws).succeeded);
    RecordingFrame frame;
    AppState app;
    auto w = std::make_unique<FrmTilt>(*ws, frame, app);
    w->show();

    clickCell(*w, 1, tilt_grid::TiltA);
    ASSERT_TRUE(w->txtDataEntry->isVisible());
    EXPECT_EQ(w->txtDataEntry->text(), "0");
    EXPECT_EQ(w->MSFlexGrid1->model().backColor(1, tilt_grid::TiltA), tilt_grid::NonZeroBack);
    w->txtDataEntry->setText("45");
    clickCell(*w, 2, tilt_grid::TiltThenDecenter); // leaving the cell commits the typing
    EXPECT_FALSE(w->txtDataEntry->isVisible());
    EXPECT_EQ(w->MSFlexGrid1->model().text(1, tilt_grid::TiltA), "45");
    // Clicking the tilt-then-decentre cell marks it "X", which OK stores as TiltOrder 2.
    EXPECT_EQ(w->MSFlexGrid1->model().text(2, tilt_grid::TiltThenDecenter), "X");

    ScriptedDialogs dialogs;
    w->Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_DOUBLE_EQ(ws->lens.TiltA[1], 45 * kDegree);
    // Both surfaces were typed with the flag set, and the working tilt stored for this one has the
    // opposite sign.
    EXPECT_DOUBLE_EQ(ws->lens.WorkTiltA[1], -45 * kDegree);
    EXPECT_EQ(ws->lens.TiltOrder[2], 2);
    EXPECT_EQ(ws->lens.Uncentred, 1);
    // RecordingFrame counts how often the frame was enabled; storing enables it once.
    EXPECT_EQ(frame.enabled, 1);

    FrmTilt again(*ws, frame, app);
    EXPECT_EQ(again.MSFlexGrid1->model().text(1, tilt_grid::TiltA), "45");
}

TEST(FrmTilt, DeleteAllOnlyChangesTheGridUntilOK) {
    auto ws = newDesign(1);
    ws->lens.DecenterX[1] = 2;
    ws->lens.TiltOrder[2] = 2;
    NoFrameDesignCommands frame;
    AppState app;
    FrmTilt w(*ws, frame, app);
    w.action(analysis::FrameItem::DeleteAllTiltDec)->trigger();
    EXPECT_EQ(w.MSFlexGrid1->model().text(1, tilt_grid::DecenterX), "0");
    EXPECT_EQ(ws->lens.DecenterX[1], 2);
    // Form_Activate discards the unsaved clear and shows the stored decentre again.
    w.Form_Activate(); // back from another window: the stored values again
    EXPECT_EQ(w.MSFlexGrid1->model().text(1, tilt_grid::DecenterX), "2");
    w.action(analysis::FrameItem::DeleteAllTiltDec)->trigger();
    w.Command1_Click();
    EXPECT_EQ(ws->lens.DecenterX[1], 0);
    // Storing the cleared grid also resets the tilt order to 1.
    EXPECT_EQ(ws->lens.TiltOrder[2], 1);
}

TEST(FrmTilt, TheEditWindowsAreRegisteredOnTheProgramsDesign) {
    // Uses the program's global workspace, so the window is unloaded and deletions are flushed at
    // the end.
    Workspace& ws = workspace();
    ws.frmdati.Form_Load(ws.lens, ws.glassRegisters);
    NoFrameDesignCommands frame;
    NewDesign(ws, frame, "2");
    AppState app;
    edit::registerEditWindows(app);
    for (const char* name : {"FrmWL", "FrmInsert", "FrmSolve", "FrmTilt"})
        EXPECT_TRUE(platform::windows().isAvailable(QLatin1String(name))) << name;
    auto* tilt = platform::windows().window<FrmTilt>(QStringLiteral("FrmTilt"));
    ASSERT_NE(tilt, nullptr);
    // A two-surface design gives four rows.
    EXPECT_EQ(tilt->MSFlexGrid1->model().rows(), 4);
    platform::windows().unload(QStringLiteral("FrmTilt"));
    flushDeletes();
}
