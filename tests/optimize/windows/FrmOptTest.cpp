/*
 * Drives the optimisation window, FrmOpt, opened on the reference Cooke triplet, by calling its
 * handlers and widgets directly. The tests check its defaults and layout, its cell editors, a
 * run's listing, and the guards that refuse a run. They also cover how marks follow surface
 * insertion, deletion and a changed surface count, operand updates, and a glass search. After a
 * run they check that the workspace lens, the lens data grid in frmdati and the variable grid show
 * one design. ScriptedDialogs, created before the action it watches, records each message box text
 * so a test can compare it. optimizerState() is process-wide, so any test that sets its flags
 * clears them again.
 */
#include "analysis/geometric/windows/DesignFixture.h"
#include "support/QtTestSupport.h"

#include "base/NumberText.h"
#include "core/CentralUpdate.h"
#include "core/FrmdatiModel.h"
#include "edit/OptimizerMarkerRecords.h"
#include "edit/OptimizerMarks.h"
#include "edit/SurfaceData.h"
#include "optimize/OptimizationGrids.h"
#include "optimize/windows/FrmOpt.h"
#include "platform/CellEditor.h"
#include "platform/CommandFailure.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvex::optimize {
namespace {

namespace og = optimizer_grid;

struct Fixture {
    // Members are built in declaration order, so the workspace exists before the window that
    // refers to it and outlives it.
    std::unique_ptr<Workspace> ws = test::openReferenceDesign("CookeTriplet");
    NoFrameDesignCommands frame;
    AppState app;
    FrmOpt window{*ws, frame, app};

    // One listing line per iteration, starting with iteration 0.
    QStringList listing() const { return window.Text14->toPlainText().split(QLatin1Char('\n')); }
    GridModel& variables() { return window.variableGrid(); }
};

void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Only key presses are sent, one per character, through the widget's own key handling, so
        // any key filter it has applies.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

TEST(FrmOpt, OpensWithItsDefaultsAndAGridForTheDesign) {
    Fixture f;
    EXPECT_EQ(f.window.windowTitle(), "Optimization  (Damped Least Square method)");
    EXPECT_TRUE(f.window.Option1->isChecked());
    EXPECT_TRUE(f.window.OptionRadau->isChecked());
    EXPECT_TRUE(f.window.OptionAutomatic->isChecked());
    EXPECT_EQ(f.window.ComboRayDensity->currentText(), "DEFAULT ");
    EXPECT_EQ(f.window.TxtDamping->text(), "1E-05");
    EXPECT_EQ(f.window.Text1->text(), "10");
    EXPECT_EQ(f.window.FieldFraction[1]->text(), "0.7");
    // The triplet's six surfaces plus a header row and the image row: "Img" sits at row 7, that is
    // row n + 1.
    EXPECT_EQ(f.variables().rows(), 8);
    EXPECT_EQ(f.variables().text(7, 0), "Img");
    // The variable grid must be at least 9550 twips wide in pixels.
    EXPECT_GE(f.window.MSFlexGrid1->width(), platform::twipsToPixels(9550));

    // Activation enables the wavelength checks the design uses: CheckWL[2] becomes usable and
    // CheckWL[3] does not.
    f.window.Form_Activate();
    EXPECT_TRUE(f.window.CheckWL[2]->isEnabled());
    EXPECT_FALSE(f.window.CheckWL[3]->isEnabled());
    // Selecting wavelengths ticks the enabled checks only.
    f.window.CmdSelectWL_Click();
    EXPECT_TRUE(f.window.CheckWL[2]->isChecked());
    EXPECT_FALSE(f.window.CheckWL[3]->isChecked());

    platform::ScriptedDialogs dialogs;
    // Typing 150 shows the range message and clamps the count to 100.
    f.window.Text1->setText(QStringLiteral("150"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Invalid Entry: max. 100 iterations ")});
    EXPECT_EQ(f.window.Text1->text(), "100");
}

// The variable grid shows its last row, the image surface's "Img", and every column without scrolling;
// the listing shows an iteration line whole, its change included.
TEST(FrmOpt, TheImageRowAndTheChangeOfAnIterationShowWhole) {
    Fixture f;
    // Shown and given its events, so the grid and listing have real geometry to measure.
    f.window.show();
    QApplication::processEvents();
    const platform::FlexGrid* grid = f.window.MSFlexGrid1;
    const GridModel& v = f.window.variableGrid();
    ASSERT_EQ(v.text(v.rows() - 1, 0), "Img");
    const QRect viewport = grid->viewport()->geometry();
    // The last cell of the image row must lie inside the grid's viewport.
    EXPECT_TRUE(viewport.contains(grid->cellRect(v.rows() - 1, v.cols() - 1)))
        << "the last cell ends at " << grid->cellRect(v.rows() - 1, v.cols() - 1).bottom() << ", the view at "
        << viewport.bottom();

    // A wide iteration line: the count "10", nine spaces, a 14-character value, nine spaces and
    // the change "-100.000".
    const QString longest = QStringLiteral("10") + QString(9, QLatin1Char(' ')) +
                            QStringLiteral("123.4567890123") + QString(9, QLatin1Char(' ')) +
                            QStringLiteral("-100.000");
    const QPlainTextEdit* log = f.window.Text14;
    const int scrollBar = log->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, log);
    const double needed =
        QFontMetricsF(log->font()).horizontalAdvance(longest) + 2 * log->document()->documentMargin();
    // The text plus the document margin on both sides must fit the listing's viewport less a
    // scroll bar.
    EXPECT_LE(needed, log->viewport()->width() - scrollBar);
}

TEST(FrmOpt, TheBackFocalLengthEditorKeepsOnlyNumberKeys) {
    Fixture f;
    // Row 6's thickness is the last surface's, the distance to the image that this editor edits.
    f.variables().setCurrent(6, variable_grid::Thickness);
    f.window.MSFlexGrid1_Click();
    ASSERT_FALSE(f.window.txtDataEntry->isHidden());
    f.window.txtDataEntry->clear();
    // The letter is dropped, so "12a.5" arrives as "12.5".
    typeInto(f.window.txtDataEntry, QStringLiteral("12a.5"));
    f.window.CommitVariableCellEdit();
    EXPECT_EQ(f.variables().text(6, variable_grid::Thickness), "12.5");
    EXPECT_TRUE(f.window.txtDataEntry->isHidden());
}

TEST(FrmOpt, ARunListsItsIterationsAndLeavesOneDesignEverywhere) {
    Fixture f;
    const double before = f.ws->lens.Radius[2];
    // Marks every curvature as a variable, then fixes the run at two iterations.
    f.window.CmdAllCurv_Click();
    f.window.OptionFixed->setChecked(true);
    f.window.Text1->setText(QStringLiteral("2"));
    // A STOP pressed while nothing runs does not cut the next run short.
    f.window.CmdStop_Click();
    platform::ScriptedDialogs dialogs;
    f.window.Command1_Click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    const QStringList lines = f.listing();
    ASSERT_GE(lines.size(), 3);
    // Iterations 0, 1 and 2 each open a line with their number padded by spaces.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("0           "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1           ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2           ")));
    EXPECT_NE(f.ws->lens.Radius[2], before);
    const GridModel& lensGrid = f.ws->frmdati.MSFlexGrid1;
    // The lens data grid, the variable grid and the lens record agree on each radius to 1e-6.
    for (int s = 1; s <= 6; ++s) {
        EXPECT_NEAR(numtext::readNumber(lensGrid.text(s, lens_grid::Radius)), f.ws->lens.Radius[s], 1e-6)
            << s;
        EXPECT_NEAR(numtext::readNumber(f.variables().text(s, variable_grid::Radius)), f.ws->lens.Radius[s],
                    1e-6);
    }
    EXPECT_TRUE(f.window.Command1->isEnabled());
}

// An iteration count beyond the whole-number range, typed and run through the program's command guard:
// a run of one iteration, as for any negative count, with OPTIMIZE usable afterwards.
TEST(FrmOpt, AnIterationCountFarBelowZeroRunsOneIteration) {
    // Both counts lie far beyond the range of an int.
    for (const char* count : {"-1e19", "-1e308"}) {
        Fixture f;
        f.window.show();
        f.window.CmdAllCurv_Click();
        f.window.OptionFixed->setChecked(true);
        f.window.Text1->setText(QLatin1String(count));
        platform::ScriptedDialogs dialogs;
        // runGuarded returns true when the click ran through the command guard.
        EXPECT_TRUE(platform::runGuarded(f.window.Command1, [&] { f.window.Command1->click(); })) << count;
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        const QStringList lines = f.listing();
        ASSERT_GE(lines.size(), 2) << count;
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1           "))) << lines[1].toStdString();
        // The joined listing is searched for a line starting with 2, so no second iteration may
        // appear anywhere.
        EXPECT_FALSE(f.listing().join(QLatin1Char('\n')).contains(QStringLiteral("\n2           ")));
        EXPECT_TRUE(f.window.Command1->isEnabled()) << count;
        EXPECT_TRUE(f.window.CmdUpdateOperands->isEnabled()) << count;
    }
}

// While a run goes on, OPTIMIZE and Update Operands (which writes the image distance) take no click;
// they take clicks again once the run ends, by STOP or by a failure.
TEST(FrmOpt, UpdateOperandsWaitsForTheRunsEnd) {
    Fixture f;
    f.window.show();
    f.window.CmdAllCurv_Click();
    f.window.OptionFixed->setChecked(true);
    // A hundred iterations, long enough for the timer to fire during the run.
    f.window.Text1->setText(QStringLiteral("100"));
    int ticks = 0;
    bool enabledWhileRunning = false;
    QTimer during;
    // A zero-interval timer fires only when the run lets events through; each tick records whether
    // either button took clicks, then presses STOP.
    QObject::connect(&during, &QTimer::timeout, [&] {
        ++ticks;
        enabledWhileRunning =
            enabledWhileRunning || f.window.CmdUpdateOperands->isEnabled() || f.window.Command1->isEnabled();
        f.window.CmdStop->click();
    });
    during.start(0);
    platform::ScriptedDialogs dialogs;
    f.window.Command1_Click();
    during.stop();
    EXPECT_GE(ticks, 1) << "the run let events through";
    // Fewer than 100 lines: STOP ended the run early.
    EXPECT_LT(f.listing().size(), 100) << "STOP ended the run";
    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_TRUE(f.window.CmdUpdateOperands->isEnabled());
    EXPECT_TRUE(f.window.Command1->isEnabled());

    // The next run fails at its first merit and must show a ray failure and re-enable both
    // buttons.
    f.window.FieldFraction[2]->setText(QStringLiteral("4")); // 80 degrees: the first merit fails
    f.window.Command1_Click();
    EXPECT_TRUE(dialogs.texts().join(QLatin1Char('|')).contains(QStringLiteral("Ray failure")));
    EXPECT_TRUE(f.window.CmdUpdateOperands->isEnabled());
    EXPECT_TRUE(f.window.Command1->isEnabled());
}

TEST(FrmOpt, RefusesAChiefRayOperandWithoutAFieldAndABadDampingBeforeRunning) {
    Fixture f;
    f.window.CmdAllCurv_Click();
    const double before = f.ws->lens.Radius[1];
    platform::ScriptedDialogs dialogs;
    // Each click meets one refusal, and the value is corrected before the next one: a damping of
    // 0, then an obstruction of 1.2, then a chief-ray operand with both half fields 0.
    f.window.TxtDamping->setText(QStringLiteral("0"));
    f.window.Command1_Click();
    f.window.TxtDamping->setText(QStringLiteral("0.00001"));
    f.window.TxtObstruction->setText(QStringLiteral("1.2"));
    f.window.Command1_Click();
    f.window.TxtObstruction->setText(QStringLiteral("0"));
    ChooseOperand(f.window.findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid2"))->model(), 2,
                  "EXIT PUP.DIST.");
    f.ws->lens.FieldY4 = 0;
    f.ws->lens.FieldX4 = 0;
    f.window.Command1_Click();
    // Three messages in order, with the design untouched and no listing: every refusal comes
    // before the run starts.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_EQ(dialogs.texts()[0].toStdString(), kInvalidDampingText);
    EXPECT_EQ(dialogs.texts()[1].toStdString(), kInvalidObstructionText);
    EXPECT_EQ(dialogs.texts()[2], "Enter Half-field angle!");
    EXPECT_EQ(f.ws->lens.Radius[1], before);
    EXPECT_TRUE(f.window.Text14->toPlainText().isEmpty());
}

TEST(FrmOpt, AHiddenOperandEditorKeepsWhatWasTyped) {
    Fixture f;
    GridModel& operands = f.window.MSFlexGrid2->model();
    ChooseOperand(operands, 1, "FOCAL LENGTH");
    for (int trigger = 0; trigger < 2; ++trigger) {
        operands.setCurrent(1, operand_grid::Target);
        f.window.MSFlexGrid2_Click();
        f.window.TxtDataEntryOperand->clear();
        typeInto(f.window.TxtDataEntryOperand, trigger == 0 ? QStringLiteral("50") : QStringLiteral("75"));
        // The open editor is hidden by a grid scroll on the first pass and by a tab click on the
        // second; the typed target must land in the cell either way.
        if (trigger == 0)
            emit f.window.MSFlexGrid2->scrolled();
        else
            emit f.window.SSTab1->tabBarClicked(0);
        EXPECT_TRUE(f.window.TxtDataEntryOperand->isHidden());
        EXPECT_EQ(operands.text(1, operand_grid::Target), trigger == 0 ? "50" : "75");
    }
}

TEST(FrmOpt, ARunEndedByARayFailureShowsItsDesignEverywhere) {
    Fixture f;
    f.window.Form_Activate();
    f.window.CmdAllCurv_Click();
    f.window.FieldFraction[2]->setText(QStringLiteral("4")); // 80 degrees: the rays cannot pass
    platform::ScriptedDialogs dialogs;
    f.window.Command1_Click();
    ASSERT_FALSE(dialogs.texts().isEmpty());
    // The failure may be reported as a ray failure or as "ERROR !!".
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Ray failure")) ||
                dialogs.texts().last() == QStringLiteral("ERROR !!"))
        << dialogs.texts().last().toStdString();
    const GridModel& lensGrid = f.ws->frmdati.MSFlexGrid1;
    // Even after a failure, the lens data grid, the variable grid and the lens record show the
    // same radii.
    for (int s = 1; s <= 6; ++s) {
        EXPECT_NEAR(numtext::readNumber(lensGrid.text(s, lens_grid::Radius)), f.ws->lens.Radius[s], 1e-6)
            << s;
        EXPECT_NEAR(numtext::readNumber(f.variables().text(s, variable_grid::Radius)), f.ws->lens.Radius[s],
                    1e-6);
    }
    EXPECT_TRUE(f.window.Command1->isEnabled());
}

TEST(FrmOpt, ARunThatFailsBeforeItsFirstStepChangesNothingAndSaysSoOnce) {
    Fixture f;
    GridModel& lensGrid = f.ws->frmdati.MSFlexGrid1;
    // A radius with more digits than the grid usually shows, applied to the lens by CmdUpdate.
    lensGrid.setText(1, lens_grid::Radius, "22.0135912345");
    ASSERT_TRUE(CmdUpdate_Click(*f.ws, f.frame).succeeded);
    f.window.Form_Activate();
    const LensSystem before = f.ws->lens;
    f.window.CmdAllCurv_Click();
    f.window.FieldFraction[2]->setText(QStringLiteral("4")); // 80 degrees: the first merit fails
    platform::ScriptedDialogs dialogs;
    f.window.Command1_Click();
    // Exactly one message: the failure is not reported twice.
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Ray failure")))
        << dialogs.texts()[0].toStdString();
    // The typed text survives verbatim, and every radius and thickness in the record is unchanged.
    EXPECT_EQ(lensGrid.text(1, lens_grid::Radius), "22.0135912345");
    for (int s = 1; s <= before.SurfaceCount; ++s) {
        EXPECT_EQ(f.ws->lens.Radius[s], before.Radius[s]) << s;
        EXPECT_EQ(f.ws->lens.Thickness[s], before.Thickness[s]) << s;
    }
    EXPECT_TRUE(f.window.Command1->isEnabled());
}

TEST(FrmOpt, RefusesARunWithNothingItCanVary) {
    Fixture f;
    platform::ScriptedDialogs dialogs;
    // With no marks the first click is refused with kNoVariableText; marking the object distance
    // of an object at infinity is refused with kObjectAtInfinityText.
    f.window.Command1_Click();                // nothing marked
    f.window.Check_ObjDist->setChecked(true); // the triplet's object is at infinity
    f.window.Command1_Click();
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts()[0].toStdString(), kNoVariableText);
    EXPECT_EQ(dialogs.texts()[1].toStdString(), kObjectAtInfinityText);
    EXPECT_TRUE(f.window.Text14->toPlainText().isEmpty());
}

TEST(FrmOpt, MarksPickupsAndTermFlagsFollowAnInsertionAndADeletion) {
    Fixture f;
    OptimizerState& state = optimizerState();
    f.variables().setText(4, og::HighOrder, "V");
    // Surface 4 varies high-order term 6, and surface 5's curvature is picked up from surface 4
    // with scale -1.
    f.window.setTermVaries(4, 6, true);
    f.variables().setText(5, og::Curvature, "P");
    f.window.setPickup(og::Curvature, "P", 5, {4, -1, 0});

    // Two surfaces after surface 2: the design has 8 surfaces when the followers run.
    const SurfaceInsertion insertion{2, 2, 6};
    // The count is raised before the marks are renumbered, so the followers see the 8-surface
    // design.
    f.ws->lens.SurfaceCount = 8;
    RenumberOptimizerMarks(f.variables(), f.window, insertion);
    // Eight surfaces give 10 rows; surface 4's marks move to row 6, surface 5's pickup moves to
    // row 7, and its source moves from 4 to 6 with the scale kept at -1.
    EXPECT_EQ(f.variables().rows(), 10);
    EXPECT_EQ(f.variables().text(6, og::HighOrder), "V");
    EXPECT_TRUE(f.window.termVaries(6, 6));
    EXPECT_FALSE(f.window.termVaries(4, 6));
    EXPECT_EQ(f.variables().text(7, og::Curvature), "P");
    EXPECT_EQ(state.PickupCurvFrom[7], 6);
    EXPECT_EQ(state.PickupCurvScale[7], -1);

    const SurfaceDeletion deletion{3, 2, 8};
    f.ws->lens.SurfaceCount = 6;
    // Deleting the two surfaces puts the marks back on rows 4 and 5, with the pickup source back
    // at 4.
    RenumberOptimizerMarksAfterDeletion(f.variables(), f.window, deletion);
    EXPECT_EQ(f.variables().text(4, og::HighOrder), "V");
    EXPECT_TRUE(f.window.termVaries(4, 6));
    EXPECT_EQ(state.PickupCurvFrom[5], 4);
    // The term flag is process-wide, so it is cleared before the next test.
    f.window.setTermVaries(4, 6, false);
}

// The surface count raised or lowered in the lens data window while the window is open: the grid
// follows the design, the surfaces both counts share keep their marks, the image row keeps its own.
TEST(FrmOpt, TheGridFollowsASurfaceCountTypedInTheLensData) {
    Fixture f;
    f.variables().setText(3, og::Thickness, "V");
    // Row 7 is the image row of the 6-surface triplet.
    f.variables().setText(7, og::Curvature, "V");
    for (const char* count : {"8", "4"}) {
        ASSERT_EQ(f.ws->frmdati.setTxtnumsup(count, f.ws->lens), SurfaceCountChange::Rebuilt);
        const int n = f.ws->lens.SurfaceCount;
        platform::ScriptedDialogs dialogs;
        // Update Operands rebuilds the grid for the new count: n + 2 rows, the image row's mark
        // moved to row n + 1, row 3's mark kept and row n empty.
        f.window.CmdUpdateOperands_Click();
        ASSERT_EQ(f.variables().rows(), n + 2) << count;
        EXPECT_EQ(f.variables().text(n + 1, 0), "Img");
        EXPECT_EQ(f.variables().text(n + 1, og::Curvature), "V");
        EXPECT_EQ(f.variables().text(3, og::Thickness), "V");
        EXPECT_EQ(f.variables().text(n, og::Curvature), "");
        // A run afterwards leaves the grid at the same number of rows.
        f.window.Command1_Click();
        EXPECT_EQ(f.variables().rows(), n + 2);
    }
}

} // namespace
} // namespace orvex::optimize

namespace orvex::optimize {
namespace {

GridModel& operandsOf(FrmOpt& window) {
    // Looks up the operand grid by its object name and returns its model.
    return window.findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid2"))->model();
}

TEST(FrmOpt, UpdateOperandsShowsNeededHalfDiametersWithoutTouchingTheDesign) {
    Fixture f;
    GridModel& operands = operandsOf(f.window);
    ChooseOperand(operands, 1, "MAX HALF-DIAM.");
    operands.setText(1, operand_grid::First, "1");
    ChooseOperand(operands, 2, "FOCAL LENGTH");
    operands.setText(2, operand_grid::Target, "50");
    operands.setText(2, operand_grid::Weight, "1");
    GridModel& lensGrid = f.ws->frmdati.MSFlexGrid1;
    // The cell colour and the semi-diameter are saved so the update can be shown to leave them
    // alone.
    const auto colour = lensGrid.cell(1, lens_grid::SemiDiameter).backColor;
    const double semiDiameter = f.ws->lens.SemiDiam[1];
    platform::ScriptedDialogs dialogs;
    f.window.CmdUpdateOperands_Click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(operands.text(1, operand_grid::Current).empty());
    // The focal length operand's current value is the paraxial focal length to 1e-3.
    EXPECT_NEAR(numtext::readNumber(operands.text(2, operand_grid::Current)), f.ws->paraxial.Efl, 1e-3);
    EXPECT_FALSE(operands.text(2, operand_grid::Contribution).empty());
    EXPECT_EQ(lensGrid.cell(1, lens_grid::SemiDiameter).backColor, colour);
    EXPECT_EQ(f.ws->lens.SemiDiam[1], semiDiameter);

    // Surface 0 is refused; value(0) is this message, since the first update showed none.
    operands.setText(1, operand_grid::First, "0");
    f.window.CmdUpdateOperands_Click();
    EXPECT_EQ(dialogs.texts().value(0), "Invalid number of Surface!");
}

TEST(FrmOpt, ARunWithAnOperandMovesItAndShowsItsFinalValue) {
    Fixture f;
    GridModel& operands = operandsOf(f.window);
    ChooseOperand(operands, 1, "FOCAL LENGTH");
    operands.setText(1, operand_grid::Target, "55");
    operands.setText(1, operand_grid::Weight, "1");
    f.window.CmdAllCurv_Click();
    f.window.OptionFixed->setChecked(true);
    f.window.Text1->setText(QStringLiteral("3"));
    platform::ScriptedDialogs dialogs;
    const double before = f.ws->paraxial.Efl;
    f.window.Command1_Click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Three iterations must at least halve the distance of the focal length from the target of 55.
    EXPECT_LT(std::abs(f.ws->paraxial.Efl - 55), std::abs(before - 55) / 2);
    EXPECT_NEAR(numtext::readNumber(operands.text(1, operand_grid::Current)), f.ws->paraxial.Efl, 1e-3);
}

} // namespace
} // namespace orvex::optimize

namespace orvex::optimize {
namespace {

// Marks surface 1's glass variable, searched in SPECIAL when `special`; the flags are process-wide and
// are cleared again when the test ends.
struct GlassSearchFixture : Fixture {
    explicit GlassSearchFixture(bool special) {
        variables().setText(1, og::Glass, "V");
        // -1 asks for the SPECIAL search for surface 1's glass, and 0 leaves it off; the run is
        // one fixed iteration.
        optimizerState().VarGlassSpecial[1] = special ? -1 : 0;
        window.CmdAllCurv_Click();
        window.OptionFixed->setChecked(true);
        window.Text1->setText(QStringLiteral("1"));
    }
    // The flag lives in the process-wide state, so it is reset when the fixture goes.
    ~GlassSearchFixture() { optimizerState().VarGlassSpecial[1] = 0; }
};

TEST(FrmOpt, AGlassSearchEndsWithOneDesignInRecordsAndGrid) {
    for (const bool special : {true, false}) {
        GlassSearchFixture f(special);
        const std::string glassBefore = f.ws->frmdati.MSFlexGrid1.text(1, lens_grid::GlassIndex);
        platform::ScriptedDialogs dialogs;
        f.window.Command1_Click();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        const GridModel& lensGrid = f.ws->frmdati.MSFlexGrid1;
        // The medium and glass cells must show exactly what mediumCellTexts derives from the lens
        // record.
        const auto cells = mediumCellTexts(f.ws->lens, 1);
        ASSERT_TRUE(cells);
        EXPECT_EQ(lensGrid.text(1, lens_grid::Medium), cells->first);
        EXPECT_EQ(lensGrid.text(1, lens_grid::GlassIndex), cells->second);
        if (!special) {
            // Without SPECIAL, the glass cell keeps its text.
            EXPECT_EQ(lensGrid.text(1, lens_grid::GlassIndex), glassBefore);
        }
        const LensSystem kept = f.ws->lens;
        NoFrameDesignCommands frame;
        // Reapplying the grid to the lens must reproduce the record, radii to 1e-5 and indices
        // exactly, so grid and record hold one design.
        ASSERT_TRUE(CmdUpdate_Click(*f.ws, frame).succeeded);
        for (int s = 1; s <= kept.SurfaceCount; ++s) {
            EXPECT_NEAR(f.ws->lens.Radius[s], kept.Radius[s], 1e-5) << s;
            EXPECT_EQ(f.ws->lens.IndexWL1[s], kept.IndexWL1[s]) << s;
        }
        // No glass candidate is left showing once the search ends.
        EXPECT_TRUE(f.window.LblGlassCandidate->text().isEmpty());
        EXPECT_TRUE(f.window.Command1->isEnabled());
    }
}

} // namespace
} // namespace orvex::optimize
