/*
 * Runs the tolerance analysis on small mirror designs and a reference triplet, and compares its
 * cases with designs changed by hand. RunToleranceAnalysis takes the lens, its paraxial data, the
 * settings and a Progress. Each requested kind fills one column of cases indexed by surface from
 * 1; each case holds a validity flag, a value, a four-decimal text and a status, and the column
 * names its worst row. The tests check that a perturbed case equals the same change made to the
 * design, that the caller's records come back unchanged, that a stop keeps the finished cases, and
 * how WorstToleranceRow picks among values.
 */
#include "tolerance/ToleranceRun.h"

#include "core/CentralUpdate.h"
#include "core/FrmdatiModel.h"
#include "base/NumberText.h"

#include "optimize/OptimizerDesigns.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::tolerance;

namespace {

// Asks to stop once `cases` cases have been evaluated.
class StopAfter final : public Progress {
  public:
    // Counts reports. With StopAfter(3), the run ends with exactly three cases done.
    explicit StopAfter(int cases) : m_cases(cases) {}
    void report(double) override { ++m_reports; }
    bool stopRequested() override { return m_reports >= m_cases; }

  private:
    int m_cases;
    int m_reports = 0;
};

// Clears every kind and ticks just one, so the settings request a single column.
ToleranceSettings onlyKind(ToleranceKind kind, ToleranceCriterion criterion, bool compensator) {
    ToleranceSettings s;
    s.kinds = {};
    s.kinds[static_cast<int>(kind)] = true;
    s.criterion = criterion;
    s.compensator = compensator;
    return s;
}

// Compares the record arrays the kinds perturb, including both work tilts and TiltA, to show that
// a run restores them.
void expectSameRecords(const LensSystem& a, const LensSystem& b) {
    EXPECT_TRUE(a.Radius == b.Radius && a.Thickness == b.Thickness && a.Conic == b.Conic);
    EXPECT_TRUE(a.SurfaceType == b.SurfaceType && a.A4 == b.A4);
    EXPECT_TRUE(a.DecenterX == b.DecenterX && a.DecenterY == b.DecenterY);
    EXPECT_TRUE(a.WorkTiltA == b.WorkTiltA && a.WorkTiltB == b.WorkTiltB && a.TiltA == b.TiltA);
}

TEST(ToleranceRun, ParaboloidRadiusToleranceWithAndWithoutCompensator) {
    const LensSystem lens = test::paraboloid(-2000, 100);
    const ParaxialData paraxial = test_designs::paraxialOf(lens);
    // The same single radius case is run twice: once without refocus and once with it.
    for (bool compensator : {false, true}) {
        ToleranceSettings s = onlyKind(ToleranceKind::Radius, ToleranceCriterion::RmsSpot, compensator);
        s.nominalImageDistanceMm = paraxial.Bfl;
        s.toleranceOf(ToleranceKind::Radius, 1) = 0.2 / 100 * lens.Radius[1]; // the window's default, -4
        SilentProgress progress;
        const ToleranceRunResult r = RunToleranceAnalysis(lens, paraxial, s, progress);
        const ToleranceCase& c = r.columns[0].cases[1];
        ASSERT_TRUE(c.valid) << c.status;
        // With refocus the paraboloid's radius error should leave almost no spot. Without refocus,
        // the spot is expected near 0.2/sqrt(2), about 0.1414, within 2 %.
        if (compensator)
            EXPECT_LT(c.value, 1e-5);
        else
            EXPECT_NEAR(c.value, 0.2 / std::sqrt(2.0), 0.02 * 0.1414);
        // The case text is its value written with four decimals.
        EXPECT_EQ(c.text, numtext::fixedText(c.value, 4));
        EXPECT_EQ(r.casesDone, 1);
        // With one case run, the progress ends at exactly 1.
        EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
    }
}

TEST(ToleranceRun, ARefocusedRadiusCaseEqualsTheSameChangeMadeByHand) {
    // Surface 1 lies in front of the stop (the error moves the entrance pupil), surface 3 is the stop.
    // By hand: the radius typed into the lens data, the design updated, its own case without error
    // from its own paraxial focus; off axis, with the optimisation window's default field points.
    for (const int surface : {1, 3}) {
        const auto ws = test::openReferenceDesign("CookeTriplet");
        ToleranceSettings s = onlyKind(ToleranceKind::Radius, ToleranceCriterion::RmsSpot, true);
        s.fieldFraction = 0.7;
        s.nominalImageDistanceMm = ws->paraxial.Bfl;
        // The radius error is 2 % of the surface's own radius.
        const double error = 0.02 * ws->lens.Radius[surface];
        s.toleranceOf(ToleranceKind::Radius, surface) = error;
        SilentProgress progress;
        const ToleranceCase run =
            RunToleranceAnalysis(ws->lens, ws->paraxial, s, progress).columns[0].cases[surface];

        const auto byHand = test::openReferenceDesign("CookeTriplet");
        // The new radius is typed into the lens data grid as general-format text, just as a user
        // would enter it.
        byHand->frmdati.MSFlexGrid1.setText(surface, lens_grid::Radius,
                                            numtext::generalText(byHand->lens.Radius[surface] + error, true));
        NoFrameDesignCommands frame;
        // The update rebuilds the lens and its paraxial data from the grid.
        ASSERT_TRUE(CmdUpdate_Click(*byHand, frame).succeeded);
        // Makes sure the edit really moved the focus, so the refocus has work to do.
        ASSERT_NE(byHand->paraxial.Bfl, ws->paraxial.Bfl);
        // With a zero tolerance and the new focus distance, the reference case is just the
        // hand-edited design evaluated as it stands.
        s.toleranceOf(ToleranceKind::Radius, surface) = 0;
        s.nominalImageDistanceMm = byHand->paraxial.Bfl;
        const ToleranceCase reference =
            RunToleranceAnalysis(byHand->lens, byHand->paraxial, s, progress).columns[0].cases[surface];
        ASSERT_TRUE(run.valid && reference.valid) << run.status << reference.status;
        // A reference above 0.001 keeps the comparison from passing between two near-zero values.
        EXPECT_GT(reference.value, 0.001) << surface;
        EXPECT_NEAR(run.value, reference.value, 1e-4) << surface;
    }
}

TEST(ToleranceRun, TiltAndDecentreCasesEqualTheDesignsTheyDescribe) {
    // A tilt tolerance of -0.1 degree is the design entered with its tilt turned by -0.1 degree.
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    constexpr double kDegree = 3.14159265358979 / 180;
    struct Row {
        ToleranceKind kind;
        double tolerance;
        void (*describe)(LensSystem&);
    };
    // Tilt tolerances turn the work tilt the opposite way: -0.1 becomes +0.1 degree in WorkTiltA,
    // and 0.2 becomes -0.2 in WorkTiltB. Decentres are added as given.
    const Row rows[] = {
        {ToleranceKind::TiltA, -0.1, [](LensSystem& l) { l.WorkTiltA[2] += 0.1 * kDegree; }},
        {ToleranceKind::TiltB, 0.2, [](LensSystem& l) { l.WorkTiltB[2] -= 0.2 * kDegree; }},
        {ToleranceKind::DecenterX, 0.05, [](LensSystem& l) { l.DecenterX[2] += 0.05f; }},
        {ToleranceKind::DecenterY, -0.05, [](LensSystem& l) { l.DecenterY[2] -= 0.05f; }},
    };
    for (const Row& row : rows) {
        // In waves, the smallest of these errors shows in the fourth decimal.
        ToleranceSettings s = onlyKind(row.kind, ToleranceCriterion::RmsOpd, false);
        s.nominalImageDistanceMm = ws->paraxial.Bfl;
        s.fieldFraction = 0.7; // off axis in Y, so that a tilt about X of either sign differs
        s.toleranceOf(row.kind, 2) = row.tolerance;
        SilentProgress progress;
        const ToleranceColumn perturbed =
            RunToleranceAnalysis(lens, ws->paraxial, s, progress).columns[static_cast<int>(row.kind)];

        LensSystem described = lens;
        row.describe(described);
        ToleranceSettings nominal = s;
        nominal.toleranceOf(row.kind, 2) = 0;
        // The same kind with a zero tolerance on the hand-changed design, as the reference.
        const ToleranceColumn reference = RunToleranceAnalysis(described, ws->paraxial, nominal, progress)
                                              .columns[static_cast<int>(row.kind)];
        // The unchanged design with a zero tolerance, to show that the tolerance has a visible
        // effect.
        const ToleranceColumn unperturbed =
            RunToleranceAnalysis(lens, ws->paraxial, nominal, progress).columns[static_cast<int>(row.kind)];
        ASSERT_TRUE(perturbed.cases[2].valid && reference.cases[2].valid);
        // Texts are compared, so the two cases must agree to four decimals.
        EXPECT_EQ(perturbed.cases[2].text, reference.cases[2].text) << static_cast<int>(row.kind);
        EXPECT_NE(perturbed.cases[2].text, unperturbed.cases[2].text) << static_cast<int>(row.kind);
        if (row.kind == ToleranceKind::TiltA) {
            ToleranceSettings opposite = s;
            opposite.toleranceOf(row.kind, 2) = -row.tolerance;
            // Column 5 is tilt A. The opposite sign must give a different result there.
            EXPECT_NE(RunToleranceAnalysis(lens, ws->paraxial, opposite, progress).columns[5].cases[2].text,
                      perturbed.cases[2].text);
        }
    }
}

TEST(ToleranceRun, EveryKindOnTheTripletLeavesTheRecordsAsTheyWere) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem before = ws->lens;
    const int n = before.SurfaceCount;
    for (ToleranceCriterion criterion : {ToleranceCriterion::GeomSpot, ToleranceCriterion::Strehl}) {
        ToleranceSettings s;
        // All seven kinds, with a tolerance of 0.05 on every surface of every kind.
        s.kinds.fill(true);
        s.criterion = criterion;
        s.nominalImageDistanceMm = ws->paraxial.Bfl;
        for (int k = 0; k < kToleranceKindCount; ++k)
            for (int a = 1; a <= n; ++a)
                s.tolerance(k, a) = 0.05;
        SilentProgress progress;
        const ToleranceRunResult r = RunToleranceAnalysis(ws->lens, ws->paraxial, s, progress);
        EXPECT_FALSE(r.failed || r.stopped) << r.status;
        EXPECT_EQ(r.casesDone, ToleranceCaseCount(s, n));
        // Six kinds evaluate n cases each and thickness evaluates n-1, giving 7n-1.
        EXPECT_EQ(r.casesDone, 7 * n - 1);
        // The thickness kind never evaluates the last row, so it cannot be its worst.
        const ToleranceColumn& thickness = r.columns[1];
        EXPECT_FALSE(thickness.cases[n].evaluated);
        EXPECT_GE(thickness.worstRow, 1);
        // The worst thickness row therefore lies between 1 and n-1.
        EXPECT_LT(thickness.worstRow, n);
        expectSameRecords(ws->lens, before);
    }
}

TEST(ToleranceRun, StopKeepsTheCasesDone) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem before = ws->lens;
    ToleranceSettings s; // radius and thickness, RMS spot, compensator on
    s.nominalImageDistanceMm = ws->paraxial.Bfl;
    // Radius runs first: surfaces 1 to 3 are done, then the stop comes before thickness starts.
    StopAfter progress(3);
    const ToleranceRunResult r = RunToleranceAnalysis(ws->lens, ws->paraxial, s, progress);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.casesDone, 3);
    EXPECT_TRUE(r.columns[0].cases[3].evaluated);
    EXPECT_FALSE(r.columns[0].cases[4].evaluated);
    EXPECT_FALSE(r.columns[1].run);
    expectSameRecords(ws->lens, before);
}

TEST(ToleranceRun, AFailedCaseIsMarkedAndNeverTheWorst) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    ToleranceSettings s = onlyKind(ToleranceKind::Radius, ToleranceCriterion::RmsSpot, true);
    s.nominalImageDistanceMm = ws->paraxial.Bfl;
    for (int a = 1; a <= ws->lens.SurfaceCount; ++a)
        s.toleranceOf(ToleranceKind::Radius, a) = 0.002 * ws->lens.Radius[a];
    // Surface 1 made far smaller than the beam: every ray misses it.
    s.toleranceOf(ToleranceKind::Radius, 1) = 1 - ws->lens.Radius[1];
    SilentProgress progress;
    const ToleranceRunResult r = RunToleranceAnalysis(ws->lens, ws->paraxial, s, progress);
    const ToleranceColumn& column = r.columns[0];
    EXPECT_FALSE(column.cases[1].valid);
    EXPECT_EQ(column.cases[1].text, kFailedCaseText);
    EXPECT_TRUE(column.cases[2].valid);
    // The failed row 1 is passed over, so the worst lies on a later surface.
    EXPECT_GT(column.worstRow, 1);
}

TEST(ToleranceRun, WorstRowTakesTheEarlierOfEqualsAndOnlyEvaluatedRows) {
    struct Case {
        ToleranceCriterion criterion;
        std::vector<double> values; // rows 1.., NaN = not evaluated
        int worst;
    };
    // NaN marks a row as not evaluated. That row's value is stored as 0 and its flags are false.
    const double skip = std::nan("");
    // RmsSpot counts the larger value as worse: 0.7 on rows 2 and 3 gives 2. Strehl counts the
    // smaller value as worse: 0.8 twice gives 2, and the skipped row 4 is ignored. All zeros give
    // 0, and so do no evaluated rows.
    const Case cases[] = {
        {ToleranceCriterion::RmsSpot, {0.5, 0.7, 0.7}, 2},
        {ToleranceCriterion::Strehl, {0.9, 0.8, 0.8, skip}, 2},
        {ToleranceCriterion::RmsOpd, {0, 0, 0}, 0},
        {ToleranceCriterion::Strehl, {skip, skip}, 0},
    };
    for (const Case& c : cases) {
        ToleranceColumn column;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            ToleranceCase& cell = column.cases[static_cast<long>(i) + 1];
            // Evaluated and valid are set together, so every evaluated row counts toward the
            // worst.
            cell.evaluated = cell.valid = !std::isnan(c.values[i]);
            cell.value = cell.evaluated ? c.values[i] : 0;
        }
        EXPECT_EQ(WorstToleranceRow(column, c.criterion, static_cast<int>(c.values.size())), c.worst);
    }
}

TEST(ToleranceRun, ConicCaseTracesASphereAsAConic) {
    // A sphere of the paraboloid's radius, made a paraboloid by a conic tolerance of -1: perfect again.
    LensSystem lens = test::paraboloid(-2000, 100);
    lens.SurfaceType[1] = surface_type::Sphere;
    lens.Conic[1] = 0;
    const ParaxialData paraxial = test_designs::paraxialOf(lens);
    ToleranceSettings s = onlyKind(ToleranceKind::Conic, ToleranceCriterion::RmsOpd, false);
    s.nominalImageDistanceMm = paraxial.Bfl;
    s.toleranceOf(ToleranceKind::Conic, 1) = -1;
    SilentProgress progress;
    // Column 2 is the conic kind.
    const ToleranceCase c = RunToleranceAnalysis(lens, paraxial, s, progress).columns[2].cases[1];
    ASSERT_TRUE(c.valid);
    EXPECT_EQ(c.text, "0.0000");
    // After the run, the caller's lens still calls the surface a sphere.
    EXPECT_EQ(lens.SurfaceType[1], surface_type::Sphere);
}

} // namespace

namespace {

TEST(ToleranceRun, ConicCaseOfAHighOrderSurfaceKeepsItsAsphericTermsInTheRefocus) {
    // Refocused without the surface's h^4 term, the case would land far from its best focus: worse
    // than not refocusing at all.
    LensSystem lens = test::paraboloid(-2000, 100);
    lens.SurfaceType[1] = surface_type::HighOrder;
    // A small fourth-order aspheric term on top of the paraboloid.
    lens.A4[1] = 2e-11;
    const ParaxialData paraxial = test_designs::paraxialOf(lens);
    double value[2] = {};
    for (bool compensator : {false, true}) {
        ToleranceSettings s = onlyKind(ToleranceKind::Conic, ToleranceCriterion::RmsSpot, compensator);
        s.nominalImageDistanceMm = paraxial.Bfl;
        s.toleranceOf(ToleranceKind::Conic, 1) = 0.3;
        SilentProgress progress;
        const ToleranceCase c = RunToleranceAnalysis(lens, paraxial, s, progress).columns[2].cases[1];
        ASSERT_TRUE(c.valid);
        // The bool indexes the array: 0 without refocus, 1 with it.
        value[compensator] = c.value;
    }
    // The refocused case must be at least twice as good as the unrefocused one.
    EXPECT_LT(value[1], 0.5 * value[0]);
}

} // namespace
