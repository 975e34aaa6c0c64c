#include "analysis/mtf/GeometricMtf.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/wavefront/WavefrontDesigns.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::mtf;
using namespace orvex::wavefront_designs;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kWavelengthMm = 0.00055;

// The f/5 paraboloid (focal length 500 mm) with its image `beyondFocusMm` past the focus, on axis.
struct Mirror {
    LensSystem lens = concaveMirror(1000, -1, 50);
    ParaxialData paraxial = mirrorParaxial(1000);
    Mirror() { paraxial.FNumber = 5; }
};

MtfIntercepts traceMirror(const Mirror& m, GeometricMtfVariant variant, double beyondFocusMm) {
    GeometricMtfRays rays;
    rays.imageDistanceMm = m.paraxial.Bfl - beyondFocusMm; // the image side runs towards -z
    const MtfPupilGrid grid = buildMtfPupilGrid(m.lens.BeamHalfDiam, geometricMtfGridHalf(variant, 1));
    return traceGeometricMtfRays(m.lens, m.paraxial, grid, rays);
}

// The geometric blur radius `beyondFocusMm` past the focus: the rim ray leaves the mirror at height 50 mm
// and sag 50^2 / (4 x 500) mm, and crosses the axis at the focus.
double blurRadius(double beyondFocusMm) {
    return beyondFocusMm * 50 / (500 - 50.0 * 50 / 2000);
}

// The MTF of a uniformly filled disc of radius r, its line spread a half-ellipse.
double uniformDisc(double f, double r) {
    const double x = 2 * kPi * f * r;
    return 2 * std::cyl_bessel_j(1.0, x) / x;
}

} // namespace

TEST(GeometricMtf, GridShrinksWithTheTickedWavelengths) {
    struct Row {
        GeometricMtfVariant variant;
        std::array<int, 6> half;
        std::array<int, 6> samples; // besides the centre; 0 where not checked
    };
    const Row rows[] = {
        {GeometricMtfVariant::VersusFrequency, {30, 26, 22, 18, 14, 12}, {}},
        {GeometricMtfVariant::ThroughFocus, {12, 11, 9, 8, 7, 6}, {441, 377, 253, 197, 149, 113}},
        {GeometricMtfVariant::VersusField, {22, 18, 16, 14, 12, 10}, {1517, 1009, 797, 613, 441, 317}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(geometricMtfGridHalf(row.variant, 0), 0);
        for (int m = 1; m <= 6; ++m) {
            const auto k = static_cast<std::size_t>(m - 1);
            EXPECT_EQ(geometricMtfGridHalf(row.variant, m), row.half[k]) << m;
            if (row.samples[k] == 0)
                continue;
            const MtfPupilGrid grid = buildMtfPupilGrid(50, row.half[k]);
            EXPECT_EQ(grid.count(), row.samples[k]) << row.half[k];
            EXPECT_EQ(grid.x[0], 0);
            EXPECT_EQ(grid.y[0], 0);
        }
    }
    // Each sample stands for the share of its cell within the beam: together the whole disc, in cells.
    for (const int half : {6, 12, 30}) {
        const MtfPupilGrid grid = buildMtfPupilGrid(50, half);
        ASSERT_EQ(grid.weight.size(), grid.x.size());
        EXPECT_EQ(grid.weight[0], 0); // the centre again
        double total = 0;
        for (std::size_t u = 1; u < grid.weight.size(); ++u) {
            EXPECT_GT(grid.weight[u], 0) << half << " " << u;
            EXPECT_LT(grid.weight[u], 2) << half << " " << u;
            total += grid.weight[u];
        }
        EXPECT_NEAR(total, kPi * half * half, 1e-6 * half * half) << half;
    }
    EXPECT_THROW(buildMtfPupilGrid(50, 0), DivisionByZeroError);
    // A beam beyond single precision: the row loop ran to -inf; now it is refused at once.
    for (const double h : {1e39, 1e300, -1e300})
        EXPECT_THROW(buildMtfPupilGrid(h, 12), OverflowError) << h;
    // A beam at the edge of single precision still gives its whole grid and no more.
    EXPECT_LE(buildMtfPupilGrid(3e38, 12).count(), 25 * 25 + 1);
}

TEST(GeometricMtf, CurveSamplesRunToTheCutoffWhereTheyEndInZero) {
    MtfIntercepts spot;
    spot.x = {0, 0.001, 0.003};
    spot.y = {0, 0.002, 0.0025};
    const GeometricMtfCurve curve = geometricMtfCurve(spot, 613.7);
    EXPECT_EQ(curve.bins, 307);
    ASSERT_EQ(curve.frequency.size(), 307u);
    for (std::size_t k = 0; k < curve.slot.size(); ++k)
        ASSERT_EQ(curve.slot[k], 2 * static_cast<int>(k + 1)) << k;
    EXPECT_NEAR(curve.frequency[1] - curve.frequency[0], 1.999, 0.0005);
    EXPECT_NEAR(curve.frequency.back(), 613.7, 1e-9);
    EXPECT_EQ(curve.tangential.back(), 0);
    EXPECT_EQ(curve.sagittal.back(), 0);
    EXPECT_GT(curve.tangential.front(), 0);
    EXPECT_EQ(curve.ideal.at(614), 0);
    EXPECT_THROW(geometricMtfCurve(spot, 1.0), DivisionByZeroError);
    EXPECT_THROW(geometricMtfCurve(MtfIntercepts{}, 100), DivisionByZeroError);
    // A wavelength of 1e-30 um gives a cutoff of some 2e32 cycles/mm: too high, not too low, and no
    // frequency is cast beyond a whole number's range.
    for (const double cutoff : {2.1e6, 2e32, 1e300})
        EXPECT_THROW(geometricMtfCurve(spot, cutoff), OverflowError) << cutoff;
    for (const auto variant : {GeometricMtfVariant::ThroughFocus, GeometricMtfVariant::VersusField})
        EXPECT_EQ(geometricMtfAt(spot, 1e30, 613.7, variant).tangential, 0);
    // A spread all but 0 wide still puts every ray in a bin.
    const LineSpread thin = lineSpreadHistogram({0, 1e-320}, 2);
    EXPECT_EQ(thin.count[0] + thin.count[1], 2);
}

TEST(GeometricMtf, IdealFactorAtZeroAboveCutoffAndBetweenWholeFrequencies) {
    MtfIntercepts spread;
    spread.x = {0, 0.01, 0.02, 0.05};
    spread.y = {0.01, 0.0, -0.03, 0.02};
    MtfIntercepts focus; // no spread at all
    focus.x = {0.2, 0.2};
    focus.y = {-0.1, -0.1};
    for (const auto variant : {GeometricMtfVariant::ThroughFocus, GeometricMtfVariant::VersusField}) {
        const GeometricMtfPair zero = geometricMtfAt(spread, 0, 363.6, variant);
        EXPECT_NEAR(zero.tangential, 1, 1e-12);
        EXPECT_NEAR(zero.sagittal, 1, 1e-12);
        const GeometricMtfPair above = geometricMtfAt(spread, 400, 363.6, variant);
        EXPECT_EQ(above.tangential, 0);
        EXPECT_EQ(above.sagittal, 0);
    }
    // A perfect focus loses nothing to its rays: the ideal factor is all there is.
    const GeometricMtfPair focus10 = geometricMtfAt(focus, 10.5, 363.6, GeometricMtfVariant::ThroughFocus);
    EXPECT_DOUBLE_EQ(focus10.tangential, IdealMtf(10, 363.6));
    EXPECT_DOUBLE_EQ(focus10.sagittal, IdealMtf(10, 363.6));
    const GeometricMtfPair field10 = geometricMtfAt(focus, 10.5, 363.6, GeometricMtfVariant::VersusField);
    EXPECT_DOUBLE_EQ(field10.tangential, IdealMtf(10.5, 363.6));
    // Through focus the table ends at nint(cutoff): 363.5 rounds to the even 364, onto it.
    EXPECT_EQ(geometricMtfAt(focus, 363.5, 363.6, GeometricMtfVariant::ThroughFocus).tangential, 0);
    const GeometricMtfCurve curve = geometricMtfCurve(focus, 363.6);
    for (std::size_t k = 0; k < curve.frequency.size(); ++k)
        ASSERT_EQ(curve.tangential[k], curve.ideal.at(static_cast<std::size_t>(curve.slot[k]))) << k;
}

TEST(GeometricMtf, RayOnAnInnerBinEdgeCountsOnce) {
    const LineSpread spread = lineSpreadHistogram({0, 0.5, 1, 1, 0.25}, 2);
    ASSERT_EQ(spread.count.size(), 2u);
    EXPECT_EQ(spread.count[0], 2); // 0 and 0.25
    EXPECT_EQ(spread.count[1], 3); // the edge at 0.5 and the closed far end
    EXPECT_EQ(spread.width, 0.5);
    EXPECT_THROW(lineSpreadHistogram({}, 2), DivisionByZeroError);
}

TEST(GeometricMtf, PerfectParaboloidGivesTheIdealCurve) {
    const Mirror m;
    const double cutoff = MtfCutoff(m.lens, m.paraxial, kWavelengthMm);
    const GeometricMtfCurve curve =
        geometricMtfCurve(traceMirror(m, GeometricMtfVariant::VersusFrequency, 0), cutoff);
    ASSERT_EQ(curve.bins, 182);
    for (std::size_t k = 0; k < curve.frequency.size(); ++k) {
        const double ideal = curve.ideal.at(static_cast<std::size_t>(curve.slot[k]));
        ASSERT_NEAR(curve.tangential[k], ideal, 1e-6) << k;
        ASSERT_NEAR(curve.sagittal[k], ideal, 1e-6) << k;
    }
}

TEST(GeometricMtf, DefocusedParaboloidGivesTheUniformDisc) {
    const Mirror m;
    const double cutoff = MtfCutoff(m.lens, m.paraxial, kWavelengthMm);
    const double r = blurRadius(0.5);
    const MtfIntercepts dense = traceMirror(m, GeometricMtfVariant::VersusFrequency, 0.5);
    const GeometricMtfCurve curve = geometricMtfCurve(dense, cutoff);
    for (std::size_t k = 0; k < curve.frequency.size() && curve.frequency[k] < 12; ++k) {
        const double f = curve.frequency[k];
        const double ideal = curve.ideal.at(static_cast<std::size_t>(curve.slot[k]));
        EXPECT_NEAR(curve.tangential[k] / ideal, uniformDisc(f, r), 0.01) << f;
        EXPECT_NEAR(curve.sagittal[k] / ideal, uniformDisc(f, r), 0.01) << f;
    }
    const MtfIntercepts field = traceMirror(m, GeometricMtfVariant::VersusField, 0.5);
    const MtfIntercepts focus = traceMirror(m, GeometricMtfVariant::ThroughFocus, 0.5);
    for (const double f : {1.0, 3.0, 5.5, 8.0, 10.0, 12.0}) {
        const GeometricMtfPair v = geometricMtfAt(field, f, cutoff, GeometricMtfVariant::VersusField);
        EXPECT_NEAR(v.tangential / IdealMtf(f, cutoff), uniformDisc(f, r), 0.01) << f;
        EXPECT_NEAR(v.sagittal / IdealMtf(f, cutoff), uniformDisc(f, r), 0.01) << f;
        const GeometricMtfPair t = geometricMtfAt(focus, f, cutoff, GeometricMtfVariant::ThroughFocus);
        const double tabulated = IdealMtf(std::nearbyint(f), cutoff);
        EXPECT_NEAR(t.tangential / tabulated, uniformDisc(f, r), 0.01) << f;
        EXPECT_NEAR(t.sagittal / tabulated, uniformDisc(f, r), 0.01) << f;
    }
    // The whole spot moved sideways keeps its modulation.
    MtfIntercepts moved = dense;
    for (double& x : moved.x)
        x += 0.37;
    for (double& y : moved.y)
        y -= 1.21;
    const GeometricMtfCurve shifted = geometricMtfCurve(moved, cutoff);
    for (std::size_t k = 0; k < curve.frequency.size(); ++k) {
        ASSERT_NEAR(shifted.tangential[k], curve.tangential[k], 1e-7) << k;
        ASSERT_NEAR(shifted.sagittal[k], curve.sagittal[k], 1e-7) << k;
    }
}

TEST(GeometricMtf, StronglyDefocusedParaboloidShowsNoLatticeSpikes) {
    // The regular pupil lattice lands as a regular lattice in a blurred spot; its comb and the bins'
    // own period must not show as peaks where the disc's modulation is nearly 0.
    const Mirror m;
    const double cutoff = MtfCutoff(m.lens, m.paraxial, kWavelengthMm);
    for (const double beyond : {1.0, 5.0}) {
        const double r = blurRadius(beyond);
        const GeometricMtfCurve curve =
            geometricMtfCurve(traceMirror(m, GeometricMtfVariant::VersusFrequency, beyond), cutoff);
        for (std::size_t k = 0; k < curve.frequency.size(); ++k) {
            const double expected = std::abs(uniformDisc(curve.frequency[k], r)) *
                                    curve.ideal.at(static_cast<std::size_t>(curve.slot[k]));
            ASSERT_NEAR(curve.tangential[k], expected, 0.02) << beyond << " mm at " << curve.frequency[k];
            ASSERT_NEAR(curve.sagittal[k], expected, 0.02) << beyond << " mm at " << curve.frequency[k];
        }
        const MtfIntercepts field = traceMirror(m, GeometricMtfVariant::VersusField, beyond);
        const MtfIntercepts focus = traceMirror(m, GeometricMtfVariant::ThroughFocus, beyond);
        // Over the field the lattice has 22 cells per radius, through focus only 12: every frequency the
        // two plots may be asked for, up to well past the spot's first few rings.
        for (double f = 1; f <= 200; f += 1) {
            const double expected = std::abs(uniformDisc(f, r));
            const GeometricMtfPair v = geometricMtfAt(field, f, cutoff, GeometricMtfVariant::VersusField);
            ASSERT_NEAR(v.tangential, expected * IdealMtf(f, cutoff), 0.02) << beyond << " " << f;
            ASSERT_NEAR(v.sagittal, expected * IdealMtf(f, cutoff), 0.02) << beyond << " " << f;
            const GeometricMtfPair t = geometricMtfAt(focus, f, cutoff, GeometricMtfVariant::ThroughFocus);
            ASSERT_NEAR(t.tangential, expected * IdealMtf(std::nearbyint(f), cutoff), 0.02)
                << beyond << " " << f;
            ASSERT_NEAR(t.sagittal, expected * IdealMtf(std::nearbyint(f), cutoff), 0.02)
                << beyond << " " << f;
        }
    }
}

TEST(GeometricMtf, FastMirrorPlotsPastAThousandCyclesPerMillimetre) {
    Mirror m;
    m.lens = concaveMirror(1000, -1, 500 / 1.8 / 2); // F/1.8
    m.paraxial.FNumber = 1.8f;
    const double cutoff = MtfCutoff(m.lens, m.paraxial, kWavelengthMm);
    ASSERT_NEAR(cutoff, 1010.1, 0.05);
    const GeometricMtfCurve curve =
        geometricMtfCurve(traceMirror(m, GeometricMtfVariant::VersusFrequency, 0), cutoff);
    EXPECT_EQ(curve.bins, 505);
    ASSERT_EQ(curve.frequency.size(), 505u);
    EXPECT_EQ(curve.slot.back(), 1010);
    EXPECT_EQ(curve.tangential.back(), 0);
    // Sample 500 lies near 1000 cycles/mm, still below the cutoff.
    EXPECT_NEAR(curve.tangential[499], IdealMtf(curve.slot[499], cutoff), 1e-6);
    EXPECT_GT(curve.tangential[499], 0);
    const GeometricMtfPair field = geometricMtfAt(traceMirror(m, GeometricMtfVariant::VersusField, 0), 1005,
                                                  cutoff, GeometricMtfVariant::VersusField);
    EXPECT_NEAR(field.tangential, IdealMtf(1005, cutoff), 1e-6);
}

TEST(GeometricMtf, EachCellSpreadsItsWeightExactlyOverTheBinsItCovers) {
    // Bins of 0.25 mm from 0 to 1.25 mm: a point at 0, a box over 2.4 bins from 2.6 to 5.0 and one over
    // 1.2 bins from 1.8 to 3.0, weighing 1, 2 and 3; each bin holds the share of every box it covers.
    const std::vector<double> coords = {0, 0.95, 0.6};
    const std::vector<float> perColumn = {0, 0.6f, 0.3f};
    const std::vector<float> perRow = {0, -0.1f, 0.2f};
    const std::vector<float> weights = {1, 2, 3};
    const LineSpread spread = lineSpreadOfCells(coords, perColumn, perRow, weights, 5, 0);
    ASSERT_EQ(spread.count.size(), 5u);
    // B: 0.4 of its 2.4 bins in bin 2, a whole bin in 3 and in 4; C: 0.2 of its 1.2 in bin 1, 1 in bin 2.
    const double expected[5] = {1, 3 * 0.2 / 1.2, 3 * 1 / 1.2 + 2 * 0.4 / 2.4, 2 * 1 / 2.4, 2 * 1 / 2.4};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(spread.count[i], expected[i], 1e-6) << i;
    EXPECT_NEAR(spread.width, 0.25, 1e-7);
}
