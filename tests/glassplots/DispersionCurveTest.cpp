/*
 * Tests the dispersion-curve data and its plot frame. `computeDispersionCurve` samples the catalog
 * index at 101 wavelengths, starting one step beyond the start of the range, with a step of one
 * hundredth of the range. Each dispersion value is a backward difference divided by the signed
 * step. For N-BK7 it is checked against the closed-form slope of the maker's Sellmeier formula.
 * `dispersionView` and `dispersionGrid` pad the ranges and label eleven grid lines; bad ranges and
 * unknown or singular glasses throw.
 */
#include "GlassPlotFixtures.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"
#include "glassplots/DispersionCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvex::glassplots {
namespace {

// dn/dλ of N-BK7 from the maker's Sellmeier coefficients, in closed form.
double bk7Slope(double w) {
    // Sellmeier terms, C in µm²: n² = 1 + Σ Bλ² / (λ² − C).
    const double B[] = {1.03961212, 0.231792344, 1.01046945};
    const double C[] = {0.00600069867, 0.0200179144, 103.560653};
    double n2 = 1;
    double dn2 = 0;
    for (int i = 0; i < 3; ++i) {
        n2 += B[i] * w * w / (w * w - C[i]);
        // The derivative of each term with respect to λ is −2BCλ / (λ² − C)².
        dn2 += -2 * B[i] * C[i] * w / ((w * w - C[i]) * (w * w - C[i]));
    }
    // dn/dλ = (dn²/dλ) / (2n).
    return dn2 / (2 * std::sqrt(n2));
}

// For the default range 0.4–0.8 µm the step is 0.004. Sampling starts one step below, at 0.396,
// and after 100 steps ends at 0.796, short of 0.8.
TEST(DispersionCurve, DefaultRangeSamplesFromOneStepBelowToJustShortOfTheEnd) {
    const DispersionCurve curve =
        computeDispersionCurve(glass::schottTable(), "AF32ECO", {}, fixtures::standardEnvironment());
    ASSERT_EQ(curve.wavelengthUm.size(), 101u);
    EXPECT_NEAR(curve.wavelengthUm.front(), 0.396, 1e-12);
    EXPECT_NEAR(curve.wavelengthUm.back(), 0.796, 1e-12);
    EXPECT_EQ(curve.dispersion.size(), 101u);
}

TEST(DispersionCurve, BackwardDifferencesOfTheCatalogIndexMatchTheSlopeOfNBK7) {
    const DispersionCurve curve =
        computeDispersionCurve(glass::schottTable(), "N-BK7", {}, fixtures::standardEnvironment());
    glass::GlassRegisters regs;
    regs.GlassKey = "N-BK7";
    // Starts at 1, because sample j needs sample j − 1, and checks every tenth sample.
    for (std::size_t j = 1; j < curve.wavelengthUm.size(); j += 10) {
        regs.Wavelength = static_cast<float>(curve.wavelengthUm[j]);
        glass::GlassIndexSchott(regs);
        // Exact equality holds only if the curve evaluates the same float wavelength with the same
        // formula.
        EXPECT_DOUBLE_EQ(curve.index[j], regs.Index);
        // A backward difference best matches the slope at the middle of its step, hence the 2e-4
        // tolerance there.
        const double mid = (curve.wavelengthUm[j] + curve.wavelengthUm[j - 1]) / 2;
        EXPECT_NEAR(curve.dispersion[j], bk7Slope(mid), 2e-4) << curve.wavelengthUm[j];
    }
}

// Limits 0.8 to 0.4 give a step of −0.004. The first sample is 0.804 and the last lands between
// 0.4 and 0.404.
TEST(DispersionCurve, AReversedRangeRunsDownFromOneStepAbove) {
    const DispersionCurve curve = computeDispersionCurve(glass::schottTable(), "N-BK7", {0.8, 0.4, -1, 1},
                                                         fixtures::standardEnvironment());
    EXPECT_NEAR(curve.wavelengthUm.front(), 0.804, 1e-12);
    EXPECT_GE(curve.wavelengthUm.back(), 0.4 - 1e-12);
    EXPECT_LT(curve.wavelengthUm.back(), 0.404);
    // The difference is divided by the negative step, so a descending range still gives the
    // negative slope of normal dispersion.
    EXPECT_LT(curve.dispersion[50], 0.0) << "the slope keeps its sign whichever way the range runs";
}

TEST(DispersionCurve, FaultsEndTheCurve) {
    const glass::GlassRegisters env = fixtures::standardEnvironment();
    EXPECT_THROW(computeDispersionCurve(glass::schottTable(), "NO-SUCH", {}, env), GlassNotFoundError);
    // Equal limits make the step zero.
    EXPECT_THROW(computeDispersionCurve(glass::schottTable(), "N-BK7", {0.5, 0.5, -1, 1}, env),
                 DivisionByZeroError);
    // A step too small to move the wavelength stops at the sample bound instead of running on.
    EXPECT_THROW(computeDispersionCurve(glass::schottTable(), "N-BK7", {0.5, 0.5 + 1e-15, -1, 1}, env),
                 OrvexError);
    // The power series has a pole at 0 µm.
    EXPECT_THROW(computeDispersionCurve(fixtures::flatCatalog(), "FLAT", {0, 0.5, -1, 1}, env), OrvexError);
}

// The default view pads x by 0.024 on each side and y from ±1 to ±1.1; equal y limits divide by
// zero. The grid labels x every 0.04 and y every 0.2. Each x label sits 0.012 left of its line,
// and each y label sits 0.1 / 1.5 above its line.
TEST(DispersionCurve, ViewAndGridOfTheDefaults) {
    const DispersionRanges ranges;
    const PlotView view = dispersionView(ranges);
    EXPECT_NEAR(view.left, 0.4 - 0.024, 1e-12);
    EXPECT_NEAR(view.right, 0.8 + 0.024, 1e-12);
    EXPECT_NEAR(view.top, 1.1, 1e-12);
    EXPECT_NEAR(view.bottom, -1.1, 1e-12);
    EXPECT_THROW(dispersionView({0.4, 0.8, 1, 1}), DivisionByZeroError);

    const PlotGrid grid = dispersionGrid(ranges);
    EXPECT_EQ(grid[0].xLabel.text, "0.40");
    EXPECT_EQ(grid[1].xLabel.text, "0.44");
    EXPECT_EQ(grid[10].xLabel.text, "0.80");
    EXPECT_EQ(grid[0].yLabel.text, "-1.00");
    EXPECT_EQ(grid[1].yLabel.text, "-0.80");
    EXPECT_EQ(grid[10].yLabel.text, "1.00");
    EXPECT_NEAR(grid[1].xLabel.x, 0.4 - 0.012 + 0.04, 1e-12);
    EXPECT_NEAR(grid[1].yLabel.y, -0.8 + 0.1 / 1.5, 1e-12);
}

} // namespace
} // namespace orvex::glassplots
