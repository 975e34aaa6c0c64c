#include "AberrationDesigns.h"

#include "analysis/geometric/Distortion.h"
#include "analysis/geometric/DistortionGrid.h"
#include "analysis/geometric/TraceSetup.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::test;

namespace {

// Image height on the plane z = imageZ of the chief ray at field angle a through the pupil centre at
// z = -stop, after a concave sphere of radius R (< 0) with its vertex at z = 0: plane geometry.
double chiefRayHeight(double R, double stop, double a, double imageZ) {
    const double c = std::cos(a), s = std::sin(a);
    const double zc = -stop - R; // start relative to the centre of curvature
    const double t = -zc * c + std::sqrt(zc * zc * c * c - (zc * zc - R * R));
    const double z = -stop + t * c, y = t * s;
    const double nz = (z - R) / -R, ny = y / -R;
    const double dot = c * nz + s * ny;
    const double dz = c - 2 * dot * nz, dy = s - 2 * dot * ny;
    return y + (imageZ - z) / dz * dy;
}

} // namespace

TEST(Distortion, MirrorWithTheStopInFrontMatchesPlaneGeometry) {
    auto ws = mirrorBehindStop("-200", "50", "5", "10");
    const DistortionResult r = computeDistortion(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(r.valid) << r.reason;
    EXPECT_NEAR(r.referenceY, 0, 1e-12);
    for (int k = 0; k <= kDistortionSteps; ++k) {
        const double a = (k == 0 ? 0.1 : k) * kPi / 180;
        const double paraxial = 100 * std::tan(a); // f tan a on the paraxial focal plane
        const double real = chiefRayHeight(-200, 50, a, -100);
        EXPECT_NEAR(r.Distortion[k], 100 * (real - paraxial) / paraxial, 1e-9) << k;
    }
    EXPECT_LT(r.relative(10), 0); // barrel
    EXPECT_EQ(r.scale, std::abs(r.Distortion[10]));
}

TEST(Distortion, MirrorWithTheStopAtItsCentreIsFreeOfDistortion) {
    auto ws = mirrorBehindStop("-200", "200", "5", "20");
    const DistortionResult r = computeDistortion(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(r.valid) << r.reason;
    for (int k = 0; k <= kDistortionSteps; ++k)
        EXPECT_NEAR(r.Distortion[k], 0, 1e-9) << k;

    // The grid: real and ideal image coincide; the square spans +-14.1421 degrees. The ideal grid takes
    // its focal length from the update, whose near-axis ray finds it to 1e-8.
    const DistortionGridResult grid = computeDistortionGrid(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(grid.valid) << grid.reason;
    const double H = 20 / std::sqrt(2.0) * kPi / 180;
    EXPECT_NEAR(grid.GridIdealX(1, 1), 100 * std::tan(H), 1e-6);
    EXPECT_NEAR(grid.GridIdealY(21, 1), -100 * std::tan(H), 1e-6);
    EXPECT_NEAR(grid.GridIdealX(1, 11), 0, 1e-12);
    EXPECT_NEAR(grid.GridIdealY(1, 11), 100 * std::tan(H), 1e-6);
    for (int i : {1, 6, 11, 21})
        for (int j : {1, 11, 17}) {
            EXPECT_NEAR(grid.GridRealX(i, j), grid.GridIdealX(i, j), 1e-6) << i << "," << j;
            EXPECT_NEAR(grid.GridRealY(i, j), grid.GridIdealY(i, j), 1e-6) << i << "," << j;
        }
    EXPECT_NEAR(grid.maxY, 100 * std::tan(H), 1e-6);
    EXPECT_NEAR(grid.minX, -grid.maxX, 1e-6);
    EXPECT_NEAR(grid.imageSize(), 200 * std::tan(H), 1e-6);
}

TEST(Distortion, FieldImageDistanceAndTable) {
    auto ws = mirrorBehindStop("-200", "50", "5", "3");
    ws->lens.FieldX4 = 5; // the larger magnitude sets the field; the rays stay in the Y-Z plane
    DistortionSettings settings;
    settings.imageDistanceMm = -110;
    settings.tableFullFieldY = 3;
    const DistortionResult r = computeDistortion(ws->lens, ws->paraxial, settings);
    ASSERT_TRUE(r.valid) << r.reason;
    const double a = 5 * kPi / 180;
    // The paraxial chief ray leaves the mirror with slope -u / 2 and reaches -110 at 105 tan a.
    const double paraxial = 105 * std::tan(a);
    // Heights are measured from the image of the axial object point, off the axis on a defocused plane.
    EXPECT_NEAR(r.referenceY, -1e-8, 1e-15);
    EXPECT_NEAR(r.Distortion[10],
                100 * ((chiefRayHeight(-200, 50, a, -110) - r.referenceY) - paraxial) / paraxial, 1e-9);
    EXPECT_DOUBLE_EQ(r.tableField[10], 3);
    EXPECT_DOUBLE_EQ(r.tableField[4], 1.2);
    EXPECT_DOUBLE_EQ(r.relative(0), 0);

    const DistortionInputs inputs = resolveDistortionInputs(ws->lens, ws->paraxial, {});
    EXPECT_DOUBLE_EQ(inputs.imageDistanceMm, ws->paraxial.Bfl);
    EXPECT_EQ(inputs.fullFieldDeg, 5);
    ws->lens.FieldX4 = 0;
    ws->lens.FieldY4 = 0;
    EXPECT_EQ(resolveDistortionInputs(ws->lens, ws->paraxial, {}).fullFieldDeg, 0.1f);
}

TEST(Distortion, FiniteObjectGridSpansTheInscribedSquare) {
    auto ws = referenceDesign("CookeTriplet");
    ws->frmdati.Option2_Click();
    ws->frmdati.Text2.setText("1000");
    ws->frmdati.Txtangolo.setText("10");
    ASSERT_TRUE(update(*ws).succeeded);
    const DistortionResult r = computeDistortion(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(r.valid) << r.reason;
    EXPECT_TRUE(r.finiteObject);
    EXPECT_DOUBLE_EQ(r.tableField[10], 10);
    EXPECT_LT(std::abs(r.relative(10)), 5);

    const DistortionGridResult grid = computeDistortionGrid(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(grid.valid) << grid.reason;
    // The ideal image is the paraxial chief ray of object points +-7.07107: the same ray for (1, 1) in X
    // and in Y, inverted by the lens.
    const DistortionInputs inputs = resolveDistortionInputs(ws->lens, ws->paraxial, {});
    const double u = 10 / std::sqrt(2.0) / (ws->paraxial.EntrancePupil - 1000);
    const double top = paraxialImageHeight(ws->lens, inputs, u, ws->paraxial.EntrancePupil * u);
    EXPECT_DOUBLE_EQ(grid.GridIdealX(1, 1), top);
    EXPECT_DOUBLE_EQ(grid.GridIdealY(1, 1), top);
    EXPECT_LT(top, 0);
    EXPECT_NEAR(grid.GridIdealY(21, 21), -top, 1e-9);
    EXPECT_NEAR(grid.GridRealY(1, 1), top, 0.05 * std::abs(top));
}

TEST(Distortion, PlotScaleFollowsTheListedStepsAndNeverVanishes) {
    std::array<double, kDistortionSteps + 1> d{};
    EXPECT_EQ(distortionPlotScale(d), kDistortionFallbackScale);
    d[3] = -0.25;
    d[10] = 0.125;
    EXPECT_EQ(distortionPlotScale(d), 0.25);
    d[0] = 0.0625; // the near-axis step is not listed: it enters only through the values plotted
    EXPECT_EQ(distortionPlotScale(d), 0.3125);
    d[0] = -0.0625;
    EXPECT_EQ(distortionPlotScale(d), 0.25);
}

// A paraboloid with the stop on it images the chief ray of angle a at f tan a, its paraxial height: no
// distortion but rounding noise, which the curve's scale does not magnify.
TEST(Distortion, APerfectParaboloidGetsAScaleNoFinerThanTheFloor) {
    auto ws = concaveMirror("-1000", -1, "50", "1");
    const DistortionResult r = computeDistortion(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(r.valid) << r.reason;
    for (int k = 1; k <= kDistortionSteps; ++k)
        ASSERT_LT(std::abs(r.Distortion[k]), 1e-8) << k;
    EXPECT_GE(r.scale, 1e-4);
    std::array<double, kDistortionSteps + 1> d{};
    d[4] = 3e-13;
    EXPECT_EQ(distortionPlotScale(d), 1e-4);
}

TEST(Distortion, FailuresReportTheMessageWithoutNaN) {
    // The paraxial height vanishes on an image plane through the exit pupil.
    auto ws = mirrorBehindStop("-200", "50", "5", "10");
    DistortionSettings settings;
    settings.imageDistanceMm = 100; // the mirror images the stop 50 in front of it 100 behind it
    const DistortionResult r = computeDistortion(ws->lens, ws->paraxial, settings);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.status, "ERROR: check data!");
    for (double d : r.Distortion)
        EXPECT_FALSE(std::isnan(d));

    // An unused wavelength's indices are 0.
    settings = {};
    settings.wavelength = 2;
    EXPECT_FALSE(computeDistortion(ws->lens, ws->paraxial, settings).valid);
    EXPECT_FALSE(computeDistortionGrid(ws->lens, ws->paraxial, settings).valid);

    // A finite object of height 0 leaves the grid without extent.
    auto finite = mirrorBehindStop("-200", "50", "5", "0");
    finite->lens.ObjectDistance = 1000;
    finite->lens.ObjectHeight = 0;
    const DistortionGridResult grid = computeDistortionGrid(finite->lens, finite->paraxial, {});
    EXPECT_FALSE(grid.valid);
    EXPECT_NE(grid.reason.find("no extent"), std::string::npos) << grid.reason;
}
