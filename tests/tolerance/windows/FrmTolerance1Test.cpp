/*
 * Drives the tolerance window FrmTolerance1 through its handlers on a reference triplet. It covers
 * the opening state, a full run, a stop, cell editing, header negation, activation after the
 * design changes, and failures. Handlers are called directly, and ScriptedDialogs catches each
 * message box so that tests can count and read them. Every test that runs the analysis checks that
 * the design's records come back unchanged. One test registers an optimisation window in the
 * process-wide window registry, and the tolerance window reads its field points for the refocus.
 */
#include "analysis/geometric/windows/DesignFixture.h"
#include "support/QtTestSupport.h"

#include "base/NumberText.h"
#include "optimize/windows/FrmOpt.h"
#include "platform/CellEditor.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"
#include "tolerance/ToleranceGrid.h"
#include "tolerance/windows/FrmTolerance1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::tolerance;
using namespace orvex::tolerance::tolerance_grid;
using orvex::platform::ScriptedDialogs;

namespace {

void clickCell(FrmTolerance1& w, int row, int col) {
    // Signals leaving the old cell before moving, as a real click would, then runs the click
    // handler on the new current cell.
    emit w.MSFlexGrid1->leaveCell();
    w.MSFlexGrid1->model().setCurrent(row, col);
    w.MSFlexGrid1_Click();
}

bool sameRecords(const LensSystem& a, const LensSystem& b) {
    return a.Radius == b.Radius && a.Thickness == b.Thickness && a.Conic == b.Conic &&
           a.SurfaceType == b.SurfaceType && a.DecenterX == b.DecenterX && a.DecenterY == b.DecenterY &&
           a.WorkTiltA == b.WorkTiltA && a.WorkTiltB == b.WorkTiltB && a.TiltA == b.TiltA;
}

TEST(FrmTolerance1, TheRefocusWeighsTheFieldPointsOfTheOptimisationWindow) {
    // The optimisation window lives as long as the program, on a design of its own.
    static const auto optimisationDesign = test::openReferenceDesign("CookeTriplet");
    static NoFrameDesignCommands frame;
    static AppState optimisationApp;
    const QString name = QString::fromLatin1(optimize::FrmOpt::Name);
    platform::windows().registerWindow(
        name, [] { return new optimize::FrmOpt(*optimisationDesign, frame, optimisationApp); });
    auto* optimisation = platform::windows().window<optimize::FrmOpt>(name);
    ASSERT_NE(optimisation, nullptr);
    optimisation->FieldFraction[1]->setText(QStringLiteral("0.3"));
    optimisation->FieldWeight[2]->setText(QStringLiteral("0.25"));

    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmTolerance1 w(*ws, app);
    // The settings take their field points from the optimisation window: fractions 0, 0.3 (as
    // typed) and 1, with 0.25 as the third weight.
    const ToleranceSettings settings = w.settingsFromControls();
    EXPECT_EQ(settings.focusFields[0].fraction, 0);
    EXPECT_EQ(settings.focusFields[1].fraction, 0.3);
    EXPECT_EQ(settings.focusFields[2].fraction, 1);
    EXPECT_EQ(settings.focusFields[2].weight, 0.25);
    // Both texts are set to 0.7 afterwards, because later tests in the process see the same
    // window.
    optimisation->FieldFraction[1]->setText(QStringLiteral("0.7"));
    optimisation->FieldWeight[2]->setText(QStringLiteral("0.7"));
}

TEST(FrmTolerance1, OpensWithItsControlsAndTheDesignInTheGrid) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmTolerance1 w(*ws, app);
    EXPECT_EQ(w.windowTitle(), " Tolerance Analysis:  Sensitivity");
    QStringList menus;
    for (const QAction* a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Exit", "&Print", "&Save As Bitmap", "&Help", "&Windows"}));
    // Radius and thickness are ticked, Option[1] is the chosen criterion, refocus is on, and only
    // the first wavelength is ticked.
    EXPECT_TRUE(w.Check1[0]->isChecked() && w.Check1[1]->isChecked() && !w.Check1[2]->isChecked());
    EXPECT_TRUE(w.Option[1]->isChecked());
    EXPECT_TRUE(w.CheckCompensator->isChecked());
    EXPECT_TRUE(w.CheckWL[0]->isChecked() && !w.CheckWL[1]->isChecked());
    // CheckWL[i] is labelled with WL[i+1] to five decimals.
    EXPECT_EQ(w.CheckWL[0]->text(), QString::fromStdString(numtext::fixedText(ws->lens.WL[1], 5)));
    const GridModel& grid = w.MSFlexGrid1->model();
    const int n = ws->lens.SurfaceCount;
    ASSERT_EQ(grid.rows(), n + 2);
    // The last surface's nominal thickness shows the back focal length.
    EXPECT_EQ(grid.text(n, 4), numtext::fixedText(ws->paraxial.Bfl, 5));
    EXPECT_EQ(grid.text(1, 2), numtext::fixedText(0.002 * ws->lens.Radius[1], 3));
}

TEST(FrmTolerance1, UpdateFillsTheResultsMarksTheWorstAndLeavesTheDesign) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem before = ws->lens;
    AppState app;
    FrmTolerance1 w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    // A run with the opening settings shows no message at all.
    w.CmdEseguiTolerance_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(sameRecords(ws->lens, before));
    const GridModel& grid = w.MSFlexGrid1->model();
    const int n = ws->lens.SurfaceCount;
    for (int kind : {0, 1}) {
        int marked = 0;
        for (int r = 1; r <= n; ++r) {
            const std::string& text = grid.text(r, resultColumn(kind));
            // The thickness kind leaves the last surface's result empty.
            if (kind == 1 && r == n) {
                EXPECT_EQ(text, "");
                continue;
            }
            ASSERT_GE(text.size(), 6u) << r;
            // A '.' fifth from the end means four decimals.
            EXPECT_EQ(text.substr(text.size() - 5, 1), ".") << text; // four decimals
            marked += grid.backColor(r, resultColumn(kind)) == kWorstColour ? 1 : 0;
        }
        // Exactly one worst cell is marked in each kind's column.
        EXPECT_EQ(marked, 1);
    }
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_TRUE(w.CmdEseguiTolerance->isEnabled());
    EXPECT_FALSE(w.CmdStop->isEnabled());

    // Another criterion changes the headers only.
    const std::string value = grid.text(1, 3);
    // Changing the criterion rewrites the headers but keeps the shown results.
    w.Option[3]->setChecked(true);
    w.Option_Click(3);
    EXPECT_EQ(grid.text(0, 3), "STREHL");
    EXPECT_EQ(grid.text(1, 3), value);
}

TEST(FrmTolerance1, StopEndsTheRunAndTheGridKeepsItsResults) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem before = ws->lens;
    AppState app;
    FrmTolerance1 w(*ws, app);
    w.show();
    w.CmdEseguiTolerance_Click();
    const GridModel& grid = w.MSFlexGrid1->model();
    const std::string first = grid.text(2, resultColumn(0));
    ASSERT_NE(first, "");

    w.Option[0]->setChecked(true); // another criterion, so that a case run again would show
    bool inputsWhileRunning = true;
    bool stopWhileRunning = false;
    // Queued, so this runs only when the run lets events through. It records which controls are
    // enabled mid-run, then presses Stop.
    QMetaObject::invokeMethod(
        &w,
        [&] {
            inputsWhileRunning = w.Frame2->isEnabled() || w.MSFlexGrid1->isEnabled() ||
                                 w.Text1->isEnabled() || w.CmdEseguiTolerance->isEnabled();
            stopWhileRunning = w.CmdStop->isEnabled();
            w.CmdStop_Click();
        },
        Qt::QueuedConnection);
    QThread::msleep(2 * platform::PumpIntervalMs); // the run lets events through before its first case
    w.CmdEseguiTolerance_Click();
    EXPECT_FALSE(inputsWhileRunning);
    EXPECT_TRUE(stopWhileRunning);
    // The unchanged text shows that no case was replaced before the stop took effect.
    EXPECT_EQ(grid.text(2, resultColumn(0)), first);
    EXPECT_TRUE(sameRecords(ws->lens, before));
    EXPECT_TRUE(w.Frame2->isEnabled() && w.CmdEseguiTolerance->isEnabled());
    EXPECT_FALSE(w.CmdStop->isEnabled());
}

TEST(FrmTolerance1, EditingNegatingAndScrollingKeepWhatWasTyped) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmTolerance1 w(*ws, app);
    w.show();
    GridModel& grid = w.MSFlexGrid1->model();

    clickCell(w, 1, 3); // a result cell: nothing
    EXPECT_FALSE(w.txtDataEntry->isVisible());
    clickCell(w, 2, toleranceColumn(3));
    ASSERT_TRUE(w.txtDataEntry->isVisible());
    w.txtDataEntry->setText("0.37");
    // Scrolling hides the editor and writes its text into the cell.
    emit w.MSFlexGrid1->scrolled();
    EXPECT_FALSE(w.txtDataEntry->isVisible());
    EXPECT_EQ(grid.text(2, toleranceColumn(3)), "0.37");

    // Ticking another kind leaves the typed tolerance alone.
    w.Check1[4]->setChecked(true);
    // Ticking decenter Y fills its own column with 0.1 and leaves decenter X alone.
    w.Check1_Click(4);
    EXPECT_EQ(grid.text(2, toleranceColumn(3)), "0.37");
    EXPECT_EQ(grid.text(2, toleranceColumn(4)), "0.1");

    // A header click negates the column, and a second click restores it.
    clickCell(w, 0, toleranceColumn(3));
    EXPECT_EQ(grid.text(2, toleranceColumn(3)), "-.37");
    clickCell(w, 0, toleranceColumn(3));
    EXPECT_EQ(grid.text(2, toleranceColumn(3)), ".37");
}

// A pasted number too large for the program passes the key filter: negating its column is refused
// with a message naming the surface, and the column keeps every sign.
TEST(FrmTolerance1, AHeaderClickOverANumberTooLargeSaysWhichAndChangesNothing) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmTolerance1 w(*ws, app);
    w.show();
    GridModel& grid = w.MSFlexGrid1->model();
    // Both values lie beyond the range of a double: one written with an exponent, one as 401
    // digits.
    for (const std::string& huge : {std::string("1e400"), "4" + std::string(400, '0')}) {
        ScriptedDialogs dialogs;
        grid.setText(3, toleranceColumn(1), huge);
        const std::string first = grid.text(1, toleranceColumn(1));
        clickCell(w, 0, toleranceColumn(1));
        EXPECT_EQ(dialogs.texts().join('|'), QStringLiteral("Surface 3: the tolerance is too large!"));
        // Row 1 is unchanged, so the check happens before any cell is negated.
        EXPECT_EQ(grid.text(1, toleranceColumn(1)), first);
        EXPECT_EQ(grid.text(3, toleranceColumn(1)), huge);
        clickCell(w, 0, resultColumn(1));
        // A click on a result header brings no further message.
        EXPECT_EQ(dialogs.shown().size(), 1);
    }
}

TEST(FrmTolerance1, ActivationFollowsTheDesignsSurfacesAndWavelengths) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmTolerance1 w(*ws, app);
    w.CheckWL[2]->setChecked(true);
    // A zero third wavelength should disable and untick CheckWL[2].
    ws->lens.WL[3] = 0;
    const int n = ws->lens.SurfaceCount;
    ws->lens.SurfaceCount = static_cast<std::int16_t>(n - 1);
    // Activation rebuilds the grid for n-1 surfaces: n+1 rows.
    w.Form_Activate();
    EXPECT_EQ(w.MSFlexGrid1->model().rows(), n + 1);
    EXPECT_FALSE(w.CheckWL[2]->isEnabled());
    EXPECT_FALSE(w.CheckWL[2]->isChecked());
    EXPECT_TRUE(w.CheckWL[0]->isEnabled());
}

TEST(FrmTolerance1, ARunThatFailsSaysErrorAndLeavesTheDesign) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmTolerance1 w(*ws, app);
    ws->lens.SurfaceCount = 101; // beyond what a design may hold
    const LensSystem before = ws->lens;
    ScriptedDialogs dialogs;
    w.CmdEseguiTolerance_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "ERROR!");
    EXPECT_TRUE(sameRecords(ws->lens, before));
    // A failed run restores the records and leaves the surface count as it was.
    EXPECT_EQ(ws->lens.SurfaceCount, 101);
}

TEST(FrmTolerance1, ReportIsNotAvailableYetAndNoKindRunsNothing) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmTolerance1 w(*ws, app);
    ScriptedDialogs dialogs;
    w.CmdReport_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromLatin1(kToleranceReportMissing));

    for (QCheckBox* box : w.Check1)
        box->setChecked(false);
    // With no kind ticked the run shows no message and writes no result.
    w.CmdEseguiTolerance_Click();
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(w.MSFlexGrid1->model().text(1, 3), "");
}

} // namespace
