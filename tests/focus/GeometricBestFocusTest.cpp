/*
 * Tests the geometric best-focus search. BestFocusGeometric traces the flagged wavelengths of a
 * design into a FocusResult and returns the shift from the paraxial back focal length that gives
 * the smallest weighted RMS spot. Each test builds a mirror or the two-wavelength singlet below
 * and runs the search through focusOf. It then checks the shift against third-order theory,
 * symmetry, the detailed spot engine, or SolveFocusShift applied to a hand-built ray set. The
 * failure tests check that a failed run leaves the FocusResult's earlier Shift untouched.
 */
#include "focus/GeometricBestFocus.h"
#include "analysis/geometric/SpotEngine.h"
#include "core/SpotPupilGrid.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::test_designs;

namespace {

// Index i of a flag array selects wavelength i + 1, so this flags wavelength 1 alone and the next
// line flags wavelengths 1 and 2.
constexpr std::array<bool, 6> kFirstOnly = {true, false, false, false, false, false};
constexpr std::array<bool, 6> kFirstTwo = {true, true, false, false, false, false};

// A biconvex singlet of two wavelengths, f about 48 mm, beam half-diameter 6 mm.
LensSystem singlet() {
    LensSystem lens;
    lens.SurfaceCount = 2;
    lens.Radius[1] = 50;
    lens.Radius[2] = -50;
    lens.Thickness[1] = 5;
    for (int i = 1; i <= 2; ++i) {
        lens.SurfaceType[i] = surface_type::Sphere;
        lens.SemiDiam[i] = 10;
    }
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1.5168;
    lens.IndexWL1[2] = 1;
    lens.BeamHalfDiam = 6;
    addWavelength(lens, 1, 0.5876f, 0x00FF00);
    addWavelength(lens, 2, 0.4861f, 0xFF0000);
    lens.IndexWL2[1] = 1.5224;
    return lens;
}

// A fixed back focal length of 46.7 mm stands in for a paraxial trace, and the shifts of the
// singlet tests are measured from it.
ParaxialData singletParaxial() {
    ParaxialData paraxial;
    paraxial.Bfl = 46.7;
    paraxial.BeamN = 1;
    return paraxial;
}

// Keeps the outcome together with the FocusResult the run filled, so tests can read its ray arrays
// after the run.
struct FocusRun {
    FocusOutcome outcome;
    std::unique_ptr<FocusResult> focus = std::make_unique<FocusResult>();
};

FocusRun focusOf(const LensSystem& lens, const ParaxialData& paraxial, const std::array<bool, 6>& flags) {
    FocusRun run;
    SilentProgress progress;
    run.outcome = BestFocusGeometric(lens, paraxial, flags, *run.focus, progress);
    return run;
}

} // namespace

// Third-order theory puts the smallest RMS spot two thirds of the way to the marginal focus.
TEST(GeometricBestFocus, SphericalMirrorFocusLiesTwoThirdsTowardsTheMarginalFocus) {
    const double R = -2000, h = 50;
    const LensSystem lens = mirror(R, 0, h);
    const ParaxialData paraxial = paraxialOf(lens);
    const double longitudinal = sphereMirrorCrossing(R, h) - paraxial.Bfl;
    // Requiring more than 0.3 mm of longitudinal aberration keeps the ratio checked below from
    // resting on a tiny denominator.
    ASSERT_GT(longitudinal, 0.3);

    const FocusRun run = focusOf(lens, paraxial, kFirstOnly);
    ASSERT_TRUE(run.outcome.valid) << run.outcome.status;
    EXPECT_EQ(run.focus->Shift, run.outcome.shift);
    EXPECT_GT(run.outcome.shift, 0);
    EXPECT_LT(run.outcome.shift, longitudinal);
    // The traced grid gives about 0.65 rather than the exact two thirds, so the check accepts 0.64
    // to 0.66.
    EXPECT_NEAR(run.outcome.shift / longitudinal, 0.65, 0.01);
}

TEST(GeometricBestFocus, ParaboloidOnAxisNeedsNoShift) {
    const LensSystem lens = mirror(-2000, -1, 50);
    const FocusRun run = focusOf(lens, paraxialOf(lens), kFirstOnly);
    ASSERT_TRUE(run.outcome.valid);
    EXPECT_NEAR(run.outcome.shift, 0, 1e-6);
}

TEST(GeometricBestFocus, UncentredDesignTracesTheWholePupilToTheSameFocus) {
    LensSystem lens = mirror(-2000, 0, 50);
    const FocusRun centred = focusOf(lens, paraxialOf(lens), kFirstOnly);
    // With the whole pupil traced instead of the centred sampling, the ray set changes, hence the
    // 2e-3 mm tolerance rather than equality.
    lens.Uncentred = 1;
    const FocusRun whole = focusOf(lens, paraxialOf(lens), kFirstOnly);
    ASSERT_TRUE(centred.outcome.valid && whole.outcome.valid);
    EXPECT_NEAR(whole.outcome.shift, centred.outcome.shift, 2e-3);
}

// A failed run gives no shift and leaves the one of the last successful run.
TEST(GeometricBestFocus, FailureReturnsNoShiftAndKeepsThePreviousOne) {
    const LensSystem lens = mirror(-2000, 0, 50);
    // A sphere of radius 40 mm under a beam of half-diameter 50 mm makes the outer rays miss the
    // surface.
    LensSystem steep = mirror(-40, 0, 50); // rays beyond the radius miss the sphere
    const std::array<bool, 6> none{};
    struct Case {
        const LensSystem* design;
        std::array<bool, 6> flags;
    };
    // Two separate causes of failure: no wavelength flagged at all, and rays that miss a surface.
    for (const Case& c : {Case{&lens, none}, Case{&steep, kFirstOnly}}) {
        FocusResult focus;
        // A marker value that a failed run must not overwrite.
        focus.Shift = 0.25f;
        SilentProgress progress;
        const FocusOutcome outcome =
            BestFocusGeometric(*c.design, paraxialOf(*c.design), c.flags, focus, progress);
        EXPECT_FALSE(outcome.valid);
        EXPECT_EQ(outcome.status, "ERROR! check data");
        EXPECT_EQ(outcome.shift, 0);
        EXPECT_EQ(focus.Shift, 0.25f);
    }
}

TEST(GeometricBestFocus, FlaggedWavelengthsAreTracedInOrderWithTheirWeights) {
    LensSystem lens = singlet();
    addWavelength(lens, 5, 0.6563f, 0x0000FF, 0.5f);
    lens.IndexWL5[1] = 1.5143;
    const std::array<bool, 6> flags = {false, true, false, false, true, false};
    const FocusRun run = focusOf(lens, singletParaxial(), flags);
    ASSERT_TRUE(run.outcome.valid);
    auto grid = std::make_unique<PupilRaySet>();
    grid->GridHalf = kGeometricFocusGridHalf;
    ASSERT_TRUE(BuildSpotPupilGrid(lens, *grid).valid);
    // Each wavelength takes one block of the 1-based ray arrays: its chief ray, then the grid
    // rays. With a Count of 100, wavelength 2 fills 1..101, wavelength 5 fills 102..202, and
    // RayN[203] is 0.
    const int perWavelength = 1 + static_cast<int>(grid->Count);
    EXPECT_EQ(run.focus->RayWeight[1], 1.0f);
    EXPECT_EQ(run.focus->RayWeight[perWavelength + 1], 0.5f);
    EXPECT_EQ(run.focus->WLWeight, 0.5f);
    EXPECT_NE(run.focus->RayN[2 * perWavelength], 0);
    EXPECT_EQ(run.focus->RayN[2 * perWavelength + 1], 0);
    // Each wavelength starts with its chief ray, which stays on the axis.
    EXPECT_EQ(run.focus->RayY[1], 0);
    EXPECT_EQ(run.focus->RayY[perWavelength + 1], 0);
    EXPECT_NE(run.focus->RayY[perWavelength + 2], 0);
}

// Weights count as copies of the rays: weight 3 on the second wavelength is its rays taken three times.
TEST(GeometricBestFocus, WeightsActAsRepeatedRays) {
    LensSystem lens = singlet();
    lens.Uncentred = 1;
    lens.WLWeight[2] = 3;
    const FocusRun weighted = focusOf(lens, singletParaxial(), kFirstTwo);
    ASSERT_TRUE(weighted.outcome.valid);

    const FocusResult& f = *weighted.focus;
    int K = 0;
    while (f.RayN[K + 1] != 0)
        ++K;
    auto repeated = std::make_unique<FocusResult>();
    int k = 0;
    // Each ray becomes int(weight) copies of weight 1. This works because the weights here, 1 and
    // 3, are whole numbers, so a wavelength-2 ray turns into three identical entries.
    for (int i = 1; i <= K; ++i)
        for (int copy = 0; copy < static_cast<int>(f.RayWeight[i]); ++copy) {
            ++k;
            repeated->RayN[k] = f.RayN[i];
            repeated->RayM[k] = f.RayM[i];
            repeated->RayL[k] = f.RayL[i];
            repeated->RayX[k] = f.RayX[i];
            repeated->RayY[k] = f.RayY[i];
            repeated->RayWeight[k] = 1;
        }
    EXPECT_NEAR(SolveFocusShift(*repeated, k, true), weighted.outcome.shift, 1e-6);

    // Scaling every weight changes nothing.
    lens.WLWeight[1] = 2;
    lens.WLWeight[2] = 6;
    EXPECT_NEAR(focusOf(lens, singletParaxial(), kFirstTwo).outcome.shift, weighted.outcome.shift, 1e-6);
}

// The shift is where the detailed spot, traced with the same rays and weights, has its smallest RMS radius.
TEST(GeometricBestFocus, ShiftMinimisesTheWeightedRmsOfTheDetailedSpot) {
    LensSystem lens = singlet();
    lens.Uncentred = 1;
    lens.WLWeight[2] = 0.3f;
    const ParaxialData paraxial = singletParaxial();
    const FocusRun run = focusOf(lens, paraxial, kFirstTwo);
    ASSERT_TRUE(run.outcome.valid);

    // Runs the detailed spot engine with the same grid half-size and wavelength flags, but with
    // the image plane placed at the given distance.
    auto rmsAt = [&](double distance) {
        SpotSettings settings;
        settings.gridHalf = kGeometricFocusGridHalf;
        settings.imageDistanceMm = distance;
        settings.wavelengths = kFirstTwo;
        SilentProgress progress;
        const SpotResult spot = computeSpot(lens, paraxial, settings, progress);
        EXPECT_TRUE(spot.valid);
        return spot.statistics.rms;
    };
    const double best = paraxial.Bfl + run.outcome.shift;
    const double atBest = rmsAt(best);
    // Probes 1 µm and 10 µm on either side of the found focus; a true minimum must beat all four.
    for (double delta : {-0.01, -0.001, 0.001, 0.01})
        EXPECT_LT(atBest, rmsAt(best + delta)) << delta;
}

TEST(GeometricBestFocus, SolverRejectsSetsWithoutASolution) {
    auto focus = std::make_unique<FocusResult>();
    // With no rays there is nothing to fit, so the solver throws.
    EXPECT_THROW(SolveFocusShift(*focus, 0, true), DivisionByZeroError);
    for (int k = 1; k <= 3; ++k) {
        focus->RayN[k] = 1;
        focus->RayY[k] = k;
        focus->RayWeight[k] = 1;
    }
    // Three rays that differ only in height never cross, which leaves the focus undetermined.
    EXPECT_THROW(SolveFocusShift(*focus, 3, true), DivisionByZeroError); // parallel rays
    focus->RayWeight.fill(0);
    focus->RayM[2] = 0.1;
    // Even after ray 2 is given a slope, zero weights make the weighted sums vanish.
    EXPECT_THROW(SolveFocusShift(*focus, 3, true), DivisionByZeroError); // no weight
}
