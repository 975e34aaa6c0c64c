#include "optimize/OptimizationRun.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "focus/GeometricBestFocus.h"
#include "optimize/Merit.h"
#include "optimize/OperandValues.h"
#include "optimize/OptimizationGrids.h"
#include "optimize/OptimizerDesigns.h"
#include "optimize/OptimizerTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace orvex {
namespace {

using test::cookeTriplet;
using test::paraboloid;
using test::settingsFor;

// Runs to the end (at most 200 iterations) and returns every listed line.
std::vector<std::string> runToEnd(DampedLeastSquaresRun& run, RunEnd& end) {
    std::vector<std::string> lines;
    bool stop = false;
    for (int i = 0; i < 200; ++i) {
        const IterationReport report = run.iterate(stop);
        lines.insert(lines.end(), report.lines.begin(), report.lines.end());
        end = report.end;
        EXPECT_EQ(report.message, "");
        if (end != RunEnd::Running)
            break;
    }
    return lines;
}

RunSetup setupFor(const LensSystem& lens, IterationMode mode, double modeValue) {
    RunSetup setup;
    setup.settings = settingsFor(ErrorFunction::RmsSpotRadius, RayDistribution::Radau);
    setup.mode = mode;
    setup.iterationLimit = IterationLimitOf(modeValue);
    setup.improvementPercent = modeValue;
    setup.imageDistance = lens.Thickness[lens.SurfaceCount];
    setup.imageRadius = lens.Radius[lens.SurfaceCount + 1];
    return setup;
}

double meritOf(const std::string& line) {
    return numtext::readNumber(line.substr(12, 16));
}

TEST(OptimizationRun, ImageDistanceAloneBringsAParaboloidToFocus) {
    const LensSystem lens = paraboloid(-2000, 100, 0.5);
    OptimizerMarks marks;
    marks.thickness[1] = OptimizerMark::Variable;
    auto state = std::make_unique<OptimizerState>();
    DampedLeastSquaresRun run(lens, *state, marks, setupFor(lens, IterationMode::Automatic, 0.01));
    RunEnd end = RunEnd::Running;
    runToEnd(run, end);
    EXPECT_TRUE(end == RunEnd::Threshold || end == RunEnd::NoGain);
    EXPECT_NEAR(run.records().Thickness[1], -1000, 1e-4);
}

// The image distance that minimises sum w |y|^p over the RADAU set of a spherical mirror from infinity,
// in closed form: the reflected ray from height h runs straight from the mirror (sag z_s) to its axis
// crossing z_c, so its height on the plane at B is linear in B and the weighted sum is a parabola in B.
double sphereMirrorWeightedFocus(double R, double h, double weightPower) {
    const OptimizerRaySet set = OptBuildRaySet(RayDistribution::Radau, h, 0, kRayDensityDefault);
    double sab = 0, sbb = 0;
    for (int i = 1; i <= set.Count; ++i) {
        const double rho = std::hypot(set.PupilX[i], set.PupilY[i]);
        if (rho == 0)
            continue;
        const double sag = rho * rho / (R * (1 + std::sqrt(1 - rho * rho / (R * R))));
        const double crossing = test_designs::sphereMirrorCrossing(R, rho);
        // height(B) = a + b B
        const double b = rho / (sag - crossing);
        const double a = -crossing * b;
        const double w = std::pow(static_cast<double>(set.PupilWeight[i]), weightPower);
        sab += w * a * b;
        sbb += w * b * b;
    }
    return -sab / sbb;
}

TEST(OptimizationRun, AnRmsSpotRunLandsOnTheMinimumOfTheWeightedSpot) {
    // f/5 spherical mirror on axis: every field point sees the same rays.
    LensSystem lens = test_designs::mirror(-200, 0, 20);
    lens.Stop = 1;
    lens.Thickness[1] = -100;
    OptimizerMarks marks;
    marks.thickness[1] = OptimizerMark::Variable;
    auto state = std::make_unique<OptimizerState>();
    DampedLeastSquaresRun run(lens, *state, marks, setupFor(lens, IterationMode::Automatic, 0));
    RunEnd end = RunEnd::Running;
    runToEnd(run, end);
    const double weighted = sphereMirrorWeightedFocus(-200, 20, 1);
    // The minimum with squared weights lies far away: the test tells the two apart.
    ASSERT_GT(std::abs(sphereMirrorWeightedFocus(-200, 20, 2) - weighted), 1e-2);
    EXPECT_NEAR(run.records().Thickness[1], weighted, 1e-6);
}

TEST(OptimizationRun, AnOnAxisRmsSpotRunLandsOnTheBestFocusOfItsOwnRays) {
    // On axis every field point traces the same rays, so the run's minimum is the plane that minimises
    // the weighted RMS spot of the ray set: the Best Focus window's least-squares focus of those rays,
    // traced here to the start plane with their pupil weights.
    const LensSystem lens = cookeTriplet();
    const int n = lens.SurfaceCount;
    OptimizerMarks marks;
    marks.thickness[n] = OptimizerMark::Variable;
    RunSetup setup = setupFor(lens, IterationMode::Automatic, 0);
    setup.settings.fields = {{{0, 1}, {0, 0.7}, {0, 0.7}}};
    auto state = std::make_unique<OptimizerState>();
    DampedLeastSquaresRun run(lens, *state, marks, setup);
    RunEnd end = RunEnd::Running;
    runToEnd(run, end);

    const OptimizerRaySet set =
        OptBuildRaySet(RayDistribution::Radau, lens.BeamHalfDiam, 0, kRayDensityDefault);
    TraceSettings trace;
    trace.entrancePupilMm = OptEntrancePupil(lens);
    trace.imageDistanceMm = lens.Thickness[n];
    const SurfaceIndices index = SinglePrecisionIndices(lens, 1);
    auto focus = std::make_unique<FocusResult>();
    for (int i = 1; i <= set.Count; ++i) {
        TraceRay ray;
        TraceThroughSystem(ray, lens, index, trace, set.PupilX[i], set.PupilY[i]);
        focus->RayX[i] = ray.PosX;
        focus->RayY[i] = ray.PosY;
        focus->RayL[i] = ray.DirL;
        focus->RayM[i] = ray.DirM;
        focus->RayN[i] = ray.DirN;
        focus->RayWeight[i] = set.PupilWeight[i];
    }
    const double best = lens.Thickness[n] + SolveFocusShift(*focus, set.Count, true);
    ASSERT_GT(std::abs(best - lens.Thickness[n]), 0.1);
    EXPECT_NEAR(run.records().Thickness[n], best, 1e-6);
}

TEST(OptimizationRun, AnIterationStartsFromItsAcceptedTrialAsTracedAfresh) {
    // A weightless operand row adds nothing to the merit but makes every iteration trace its start
    // design again: both runs list the same lines and end on the same design, bit for bit.
    const LensSystem lens = cookeTriplet();
    OptimizerMarks marks;
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        marks.curvature[s] = OptimizerMark::Variable;
    marks.thickness[lens.SurfaceCount] = OptimizerMark::Variable;
    RunSetup setup = setupFor(lens, IterationMode::Automatic, 0.01);
    setup.settings.wavelengths = {true, true, true, false, false, false};
    GridModel grid(operand_grid::RowCount, operand_grid::ColumnCount);
    ChooseOperand(grid, 1, "FOCAL LENGTH");
    OperandGridRows weightless(grid);
    auto state = std::make_unique<OptimizerState>();
    DampedLeastSquaresRun reused(lens, *state, marks, setup);
    DampedLeastSquaresRun traced(lens, *state, marks, setup, &weightless);
    RunEnd end = RunEnd::Running;
    const std::vector<std::string> lines = runToEnd(reused, end);
    EXPECT_EQ(runToEnd(traced, end), lines);
    ASSERT_GT(lines.size(), 4u);
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        EXPECT_EQ(reused.records().Radius[s], traced.records().Radius[s]) << s;
    EXPECT_EQ(reused.records().Thickness[lens.SurfaceCount], traced.records().Thickness[lens.SurfaceCount]);
}

TEST(OptimizationRun, TripletMeritsNeverRiseAndTheCountEndsTheRun) {
    const LensSystem lens = cookeTriplet();
    OptimizerMarks marks;
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        marks.curvature[s] = OptimizerMark::Variable;
    auto state = std::make_unique<OptimizerState>();
    DampedLeastSquaresRun run(lens, *state, marks, setupFor(lens, IterationMode::Fixed, 3));
    RunEnd end = RunEnd::Running;
    const std::vector<std::string> lines = runToEnd(run, end);
    EXPECT_EQ(end, RunEnd::Count);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 12), "0           ");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 17), "             --  ");
    double previous = meritOf(lines[0]);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].substr(0, 12), std::to_string(i) + std::string(11, ' '));
        const double merit = meritOf(lines[static_cast<std::size_t>(i)]);
        EXPECT_LE(merit, previous) << lines[static_cast<std::size_t>(i)];
        previous = merit;
    }
    EXPECT_EQ(lines[4], "");
    EXPECT_NE(run.records().Radius[1], lens.Radius[1]);
}

TEST(OptimizationRun, IterationCountsAndTheImprovementThreshold) {
    const LensSystem lens = cookeTriplet();
    OptimizerMarks marks;
    marks.curvature[2] = marks.curvature[4] = OptimizerMark::Variable;
    const struct {
        IterationMode mode;
        double value;
        int iterations;
    } cases[] = {{IterationMode::Fixed, -2, 1},
                 {IterationMode::Fixed, -1e19, 1},
                 {IterationMode::Fixed, 2.5, 2},
                 {IterationMode::Automatic, 1e9, 1}};
    EXPECT_EQ(IterationLimitOf(0), 10); // an empty box
    EXPECT_EQ(IterationLimitOf(3.5), 4);
    // Counts beyond the whole-number range: a run of one iteration, or of the largest count.
    for (const double below : {-2.0, -1e19, -1e308, -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(IterationLimitOf(below), -1) << below;
    for (const double above : {2e9, 1e19, 1e308, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(IterationLimitOf(above), 1000000000) << above;
    for (const auto& c : cases) {
        auto state = std::make_unique<OptimizerState>();
        DampedLeastSquaresRun run(lens, *state, marks, setupFor(lens, c.mode, c.value));
        RunEnd end = RunEnd::Running;
        runToEnd(run, end);
        EXPECT_EQ(run.iteration(), c.iterations) << c.value;
        EXPECT_EQ(end, c.mode == IterationMode::Fixed ? RunEnd::Count : RunEnd::Threshold);
    }
}

TEST(OptimizationRun, ADesignAtItsMinimumEndsWithTheNoGainLineUnchanged) {
    const LensSystem lens = cookeTriplet();
    OptimizerMarks marks;
    marks.curvature[2] = marks.curvature[4] = OptimizerMark::Variable;
    auto state = std::make_unique<OptimizerState>();
    DampedLeastSquaresRun first(lens, *state, marks, setupFor(lens, IterationMode::Automatic, 0));
    RunEnd end = RunEnd::Running;
    runToEnd(first, end);
    ASSERT_EQ(end, RunEnd::NoGain);

    const LensSystem minimum = first.records();
    DampedLeastSquaresRun again(minimum, *state, marks, setupFor(minimum, IterationMode::Automatic, 0));
    const std::vector<std::string> lines = runToEnd(again, end);
    EXPECT_EQ(end, RunEnd::NoGain);
    ASSERT_EQ(lines.size(), 3u);
    const double merit = meritOf(lines[0]);
    EXPECT_EQ(lines[0], StartLine(merit));
    EXPECT_EQ(lines[1], NoGainLine(1, merit));
    EXPECT_EQ(lines[2], "");
    for (int s = 1; s <= minimum.SurfaceCount; ++s)
        EXPECT_EQ(again.records().Radius[s], minimum.Radius[s]);
}

TEST(OptimizationRun, ListingLinesKeepTheirColumns) {
    EXPECT_EQ(StartLine(1.25), "0           1.2500000000             --  ");
    EXPECT_EQ(IterationLine(3, 0.5, 12.34567f), "3           0.5000000000         12.346");
    EXPECT_EQ(IterationLine(10, 0.5, 0), "10         0.5000000000         0.000");
    EXPECT_EQ(NoGainLine(1, 2), "1           2.0000000000         0.0000");
}

TEST(OptimizationRun, AStopEndsTheRunWithTheIterationKeptButNotListed) {
    const LensSystem lens = cookeTriplet();
    OptimizerMarks marks;
    marks.curvature[2] = OptimizerMark::Variable;
    auto state = std::make_unique<OptimizerState>();
    DampedLeastSquaresRun run(lens, *state, marks, setupFor(lens, IterationMode::Fixed, 5));
    bool stop = true;
    const IterationReport report = run.iterate(stop);
    EXPECT_EQ(report.end, RunEnd::Stop);
    EXPECT_FALSE(stop);
    EXPECT_TRUE(report.writeGrids);
    ASSERT_EQ(report.lines.size(), 2u); // the start line and a line break
    EXPECT_EQ(report.lines[1], "");
    EXPECT_NE(run.records().Radius[2], lens.Radius[2]);
}

TEST(OptimizationRun, RefusesBadSettingsAndEndsOnARayFailureWithTheLastAcceptedDesign) {
    const LensSystem lens = paraboloid(-2000, 100, 0.5);
    OptimizerMarks marks;
    marks.thickness[1] = OptimizerMark::Variable;
    auto state = std::make_unique<OptimizerState>();
    RunSetup setup = setupFor(lens, IterationMode::Fixed, 3);
    for (double damping : {0.0, -1e-5}) {
        setup.damping = damping;
        EXPECT_THROW(DampedLeastSquaresRun(lens, *state, marks, setup), BadNumberError);
    }
    setup.damping = 1e-5;
    setup.settings.obstruction = 1.5;
    EXPECT_THROW(DampedLeastSquaresRun(lens, *state, marks, setup), BadNumberError);

    // A sphere smaller than the beam: the first merit fails.
    LensSystem small = test_designs::mirror(-50, 0, 100);
    small.Stop = 1;
    small.Thickness[1] = -25;
    DampedLeastSquaresRun failing(small, *state, marks, setupFor(small, IterationMode::Fixed, 3));
    bool stop = false;
    const IterationReport report = failing.iterate(stop);
    EXPECT_EQ(report.end, RunEnd::Error);
    EXPECT_FALSE(report.writeGrids); // it made no step: nothing to write
    EXPECT_EQ(report.message, kRayMissText);
    EXPECT_EQ(failing.records().Thickness[1], -25);
}

TEST(OptimizationRun, ATrialThatCannotBeTracedIsNotBetterAndTheRunReachesItsTarget) {
    // From the doublet sample the first step towards a focal length of 60 with the image distance held
    // throws rays off the lens; a shorter step does not. Held, the image distance leaves a compromise
    // with the spot that a heavier weight pulls towards the target.
    const auto ws = test::openReferenceDesign("AchromaticDoublet");
    const struct {
        bool imageVaries;
        const char* weight;
        double tolerance;
    } cases[] = {{false, "10", 0.05}, {true, "1", 1e-3}};
    for (const auto& c : cases) {
        LensSystem lens = ws->lens;
        const int n = lens.SurfaceCount;
        lens.Thickness[n] = ws->paraxial.Bfl;
        OptimizerMarks marks;
        for (int s = 1; s <= n; ++s)
            marks.curvature[s] = OptimizerMark::Variable;
        if (c.imageVaries)
            marks.thickness[n] = OptimizerMark::Variable;
        GridModel grid(operand_grid::RowCount, operand_grid::ColumnCount);
        ChooseOperand(grid, 1, "FOCAL LENGTH");
        grid.setText(1, operand_grid::Target, "60");
        grid.setText(1, operand_grid::Weight, c.weight);
        OperandGridRows operands(grid);
        auto state = std::make_unique<OptimizerState>();
        DampedLeastSquaresRun run(lens, *state, marks, setupFor(lens, IterationMode::Automatic, 0.01),
                                  &operands);
        RunEnd end = RunEnd::Running;
        runToEnd(run, end);
        EXPECT_NE(end, RunEnd::Error);
        EXPECT_NEAR(CurrentBFL(run.records(), TrialFromDesign(run.records())).TrialFocalLength, 60,
                    c.tolerance)
            << c.imageVaries;
    }
}

// Operand rows that fail from their `failFrom`-th evaluation on.
class FailingOperand : public OperandRows {
  public:
    explicit FailingOperand(int failFrom) : m_failFrom(failFrom) {}
    std::vector<int> filledRows() const override { return {1}; }
    double residual(int, OptimizerContext&, const TrialDesign&, OptimizerState&) override {
        if (++m_calls >= m_failFrom)
            throw RayMissError("The operand's ray misses");
        return 0;
    }

  private:
    int m_failFrom;
    int m_calls = 0;
};

TEST(OptimizationRun, EachEndSaysWhyOnceAndKeepsWhatWasListed) {
    const LensSystem lens = paraboloid(-2000, 100, 0.5);
    auto state = std::make_unique<OptimizerState>();
    OptimizerMarks image;
    image.thickness[1] = OptimizerMark::Variable;

    // Derivatives that fail after the first merit: the start line stays, the design does not change.
    FailingOperand failing(2);
    DampedLeastSquaresRun broken(lens, *state, image, setupFor(lens, IterationMode::Fixed, 3), &failing);
    bool stop = false;
    const IterationReport report = broken.iterate(stop);
    EXPECT_EQ(report.end, RunEnd::Error);
    EXPECT_EQ(report.message, kRayMissText);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.lines[0].substr(0, 12), "0           ");
    EXPECT_FALSE(broken.madeStep());
    EXPECT_FALSE(report.writeGrids);

    // No variable, or a merit of exactly 0 (a beam of no width): the design is at its minimum; a fixed
    // run of ten does not list ten equal lines.
    LensSystem point = test_designs::mirror(-200, 0, 0);
    point.Stop = 1;
    point.Thickness[1] = -100;
    const struct {
        const LensSystem* lens;
        OptimizerMarks marks;
    } minima[] = {{&lens, OptimizerMarks{}}, {&point, image}};
    for (const auto& c : minima) {
        DampedLeastSquaresRun run(*c.lens, *state, c.marks, setupFor(*c.lens, IterationMode::Fixed, 10));
        RunEnd end = RunEnd::Running;
        const std::vector<std::string> lines = runToEnd(run, end);
        EXPECT_EQ(end, RunEnd::NoGain);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], NoGainLine(1, meritOf(lines[0])));
        EXPECT_FALSE(run.madeStep());
        EXPECT_EQ(run.records().Thickness[1], c.lens->Thickness[1]);
    }
    EXPECT_FALSE(AnyVariable(OptimizerMarks{}, *state, 1, false));
    EXPECT_TRUE(AnyVariable(OptimizerMarks{}, *state, 1, true));
    EXPECT_TRUE(AnyVariable(image, *state, 1, false));

    // Settings a run refuses with their own message, before anything is traced.
    RunSetup atInfinity = setupFor(lens, IterationMode::Fixed, 3);
    atInfinity.settings.varyObjectDistance = true;
    RunSetup noRay = setupFor(lens, IterationMode::Fixed, 3);
    noRay.settings.distribution = RayDistribution::Square;
    noRay.settings.density = kRayDensityHigher;
    noRay.settings.obstruction = 1;
    for (const auto& [setup, text] :
         {std::pair{atInfinity, kObjectAtInfinityText}, std::pair{noRay, kEmptyRaySetText}}) {
        try {
            DampedLeastSquaresRun refused(lens, *state, image, setup);
            ADD_FAILURE() << text;
        } catch (const BadNumberError& error) {
            EXPECT_STREQ(error.what(), text);
        }
    }
}

} // namespace
} // namespace orvex
