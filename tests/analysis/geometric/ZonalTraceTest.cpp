#include "AberrationDesigns.h"

#include "analysis/geometric/ZonalTrace.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::test;

namespace {

// Where the ray at height h from infinity crosses the axis after a spherical mirror of radius R,
// measured from the vertex like the back focal length.
double sphereCrossing(double R, double h) {
    return R - R / (2 * std::sqrt(1 - (h / R) * (h / R)));
}

} // namespace

TEST(ZonalTrace, ParaboloidHasNoSphericalAberrationOnAxis) {
    auto ws = concaveMirror("-1000", -1, "50");
    ASSERT_EQ(ws->lens.SurfaceType[1], surface_type::Conic);
    const ZonalTrace trace = CalcSphericalZones(ws->lens, ws->paraxial, ws->paraxial.Bfl);
    ASSERT_TRUE(trace.valid) << trace.reason;
    for (int k = 0; k <= kLowerRimZone; ++k) {
        EXPECT_NEAR(trace.LSAWL(1)[k], 0, 1e-7) << k;
        EXPECT_NEAR(trace.TSAWL(1)[k], 0, 1e-9) << k;
    }
}

TEST(ZonalTrace, SphericalMirrorMatchesTheExactAxisCrossings) {
    auto ws = concaveMirror("-1000", 0, "50");
    const double B = ws->paraxial.Bfl;
    ASSERT_NEAR(B, -500, 1e-6);
    const ZonalTrace trace = CalcSphericalZones(ws->lens, ws->paraxial, B);
    ASSERT_TRUE(trace.valid) << trace.reason;
    EXPECT_NEAR(trace.LSAWL(1)[0], 0, 1e-6);
    EXPECT_NEAR(trace.InterceptWL(1)[0], B, 1e-6);
    // LSA is measured along the axis: behind the mirror the undercorrected zone focus lies on the
    // mirror's side of the image plane, about -h^2 / (4R) from it.
    for (int k = 1; k <= 20; ++k) {
        const double crossing = sphereCrossing(-1000, 2.5 * k);
        EXPECT_NEAR(trace.LSAWL(1)[k], crossing - B, 1e-7) << k;
        EXPECT_NEAR(trace.InterceptWL(1)[k], crossing, 1e-7) << k;
        EXPECT_NEAR(trace.LSAWL(1)[k + 21], trace.LSAWL(1)[k], 1e-9) << k;
        EXPECT_NEAR(trace.TSAWL(1)[k + 21], -trace.TSAWL(1)[k], 1e-9) << k;
    }
    EXPECT_NEAR(trace.LSAWL(1)[20], -50.0 * 50 / (4 * -1000.0), 0.002);
    // The rim ray crosses the axis before the plane: it lands on the far side of the axis.
    EXPECT_NEAR(trace.TSAWL(1)[20], (B - sphereCrossing(-1000, 50)) * std::tan(2 * std::asin(0.05)), 1e-6);
}

TEST(ZonalTrace, OffenceAgainstTheSineConditionFollowsTheStop) {
    // Stop on the mirror: the exit pupil is on it, and OSC = 1 / (2 cos t - 1) - 1 with sin t = h / R,
    // the paraxial slope being taken from the reference ray's (1e-9 mm against 0.001 mm).
    const double paraxialSlope = (0.001 - 1e-9) / 0.001;
    auto onMirror = concaveMirror("-1000", 0, "50", "1");
    const ZonalTrace coma = CalcSphericalZones(onMirror->lens, onMirror->paraxial, onMirror->paraxial.Bfl);
    ASSERT_TRUE(coma.valid) << coma.reason;
    for (int k : {2, 10, 20}) {
        const double c = std::cos(std::asin(2.5 * k / 1000));
        EXPECT_NEAR(coma.OSCWL(1)[k], paraxialSlope / (2 * c - 1) - 1, 1e-9) << k;
    }
    EXPECT_NEAR(coma.OSCField, 1, 0);

    // Stop at the centre of curvature: every chief ray is an axis of the sphere, so there is no coma.
    auto atCentre = mirrorBehindStop("-1000", "1000", "50", "0");
    const ZonalTrace none = CalcSphericalZones(atCentre->lens, atCentre->paraxial, atCentre->paraxial.Bfl);
    ASSERT_TRUE(none.valid) << none.reason;
    EXPECT_EQ(none.OSCField, 0.1); // both full-field values 0
    for (int k = 1; k <= 20; ++k)
        EXPECT_NEAR(none.OSCWL(1)[k], paraxialSlope - 1, 1e-9) << k;
    for (int k : {0, 21, 30, 41})
        EXPECT_EQ(none.OSCWL(1)[k], 0) << k;
}

TEST(ZonalTrace, TracesEachWavelengthInUseAndLeavesTheOthersZero) {
    auto ws = referenceDesign("AchromaticDoublet");
    const ZonalTrace trace = CalcSphericalZones(ws->lens, ws->paraxial, ws->paraxial.Bfl);
    ASSERT_TRUE(trace.valid) << trace.reason;
    for (int w = 1; w <= 3; ++w) {
        EXPECT_NE(trace.LSAWL(w)[20], 0) << w;
        EXPECT_NE(trace.OSCWL(w)[20], 0) << w;
        EXPECT_EQ(trace.OSCWL(w)[0], 0) << w;
        EXPECT_EQ(trace.OSCWL(w)[21], 0) << w;
        EXPECT_EQ(trace.LSAWL(w)[21], trace.LSAWL(w)[0]) << w;
    }
    for (int w = 4; w <= 6; ++w)
        for (int k = 0; k <= 102; ++k)
            ASSERT_EQ(trace.LSAWL(w)[k] + trace.TSAWL(w)[k] + trace.OSCWL(w)[k] + trace.InterceptWL(w)[k], 0);
    // The lateral shift between colours shows in TSA: it is measured from the first wavelength's axis.
    EXPECT_NEAR(trace.TSAWL(1)[0], 0, 1e-9);
    EXPECT_GT(maxLongitudinalAberration(trace), 0);
    EXPECT_GE(maxTransverseAberration(trace), std::abs(trace.TSAWL(2)[20]));
}

TEST(ZonalTrace, ZoneRaysOutsideTheApertureAreFlaggedButStored) {
    auto ws = concaveMirror("-1000", 0, "50");
    ws->lens.SemiDiam[1] = 30; // zones from 32.5 mm lie more than 0.5 mm outside
    const ZonalTrace trace = CalcSphericalZones(ws->lens, ws->paraxial, ws->paraxial.Bfl);
    ASSERT_TRUE(trace.valid) << trace.reason;
    EXPECT_EQ(trace.ZoneObscured[12], 0);
    EXPECT_EQ(trace.ZoneObscured[13], 1);
    EXPECT_EQ(trace.ZoneObscured[20], 1);
    EXPECT_EQ(trace.ZoneObscured[33], 0);
    EXPECT_EQ(trace.ZoneObscured[34], 1);
    EXPECT_NE(trace.LSAWL(1)[20], 0);
}

TEST(ZonalTrace, AFailingRayReportsTheTraceErrorWithoutNaN) {
    auto ws = concaveMirror("-1000", 0, "50");
    ws->lens.Radius[1] = -40; // a sphere smaller than the beam
    const ZonalTrace trace = CalcSphericalZones(ws->lens, ws->paraxial, ws->paraxial.Bfl);
    EXPECT_FALSE(trace.valid);
    EXPECT_EQ(trace.status, "ERROR !");
    EXPECT_NE(trace.reason.find("misses"), std::string::npos) << trace.reason;
    for (int k = 0; k <= 102; ++k)
        ASSERT_FALSE(std::isnan(trace.LSAWL(1)[k]));

    // A radius of 0 stops the paraxial chief ray that finds the exit pupil: a division by zero.
    auto flat = concaveMirror("-1000", 0, "50");
    flat->lens.Radius[1] = 0;
    const ZonalTrace afocal = CalcSphericalZones(flat->lens, flat->paraxial, -500);
    EXPECT_FALSE(afocal.valid);
    EXPECT_EQ(afocal.status, "ERROR !");
    EXPECT_NE(afocal.reason.find("Division by zero"), std::string::npos) << afocal.reason;
}

TEST(ZonalTrace, ASphereImagesItsCentreOfCurvatureWithoutAberration) {
    auto ws = newDesign(1);
    typeRow(*ws, 1, "200", "-1000", "0", true);
    ws->frmdati.Text1.setText("50");
    ws->frmdati.Option2_Click();
    ws->frmdati.Text2.setText("1000");
    ws->frmdati.Txtangolo.setText("10");
    ASSERT_TRUE(update(*ws).succeeded);
    const ZonalTrace trace = CalcSphericalZones(ws->lens, ws->paraxial, -1000);
    ASSERT_TRUE(trace.valid) << trace.reason;
    // Every ray from the centre returns to it, and the sine condition holds (magnification -1).
    for (int k = 0; k <= kLowerRimZone; ++k)
        EXPECT_NEAR(trace.LSAWL(1)[k], 0, 1e-6) << k;
    for (int k = 1; k <= kUpperRimZone; ++k)
        EXPECT_NEAR(trace.OSCWL(1)[k], 0, 1e-5) << k;
}
