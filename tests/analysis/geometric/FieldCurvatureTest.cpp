#include "AberrationDesigns.h"

#include "analysis/geometric/FieldCurvature.h"
#include "analysis/geometric/TraceSetup.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::test;

TEST(FieldCurvature, MirrorWithTheStopAtItsCentreHasAConcentricFieldWithoutAstigmatism) {
    // Every chief ray is an axis of the sphere: the image lies on the sphere of radius f about the centre,
    // at height f tan u and f (1 - cos u) beyond the flat image plane. Z is measured along the axis, so
    // behind the mirror "beyond" is negative. The sagittal slopes are taken as tan(arcsin L), which
    // leaves Zs longer than Zt by 1 / cos u.
    auto ws = mirrorBehindStop("-200", "200", "5", "10");
    const FieldCurvatureResult r = computeFieldCurvature(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(r.valid) << r.reason;
    EXPECT_FALSE(r.finiteObject);
    EXPECT_FLOAT_EQ(r.imageDistanceMm, -100);
    const double f = 100;
    for (int k = 1; k <= kFieldCurvatureSteps; ++k) {
        const double u = k * 1.0 * kPi / 180;
        EXPECT_NEAR(r.fieldValue(k), k, 1e-12);
        EXPECT_NEAR(r.H[k], f * std::tan(u), 1e-6) << k;
        EXPECT_NEAR(r.Zt[k], -f * (1 - std::cos(u)), 1e-7) << k;
        EXPECT_NEAR(r.Zs[k], r.Zt[k] / std::cos(u), 1e-7) << k;
    }
    const double u0 = 0.1 * kPi / 180, u = 10 * kPi / 180;
    const double shiftT = -f * ((1 - std::cos(u)) - (1 - std::cos(u0)));
    const double shiftS = -f * ((1 - std::cos(u)) / std::cos(u) - (1 - std::cos(u0)) / std::cos(u0));
    EXPECT_NEAR(r.R[10], f * f * std::tan(u) * std::tan(u) / (shiftT + shiftS), 1e-4);
    EXPECT_NEAR(r.R[10], -f, 3); // about the focal length, on the mirror's side
    EXPECT_EQ(r.Zmax, std::abs(r.Zs[10]));
}

TEST(FieldCurvature, FieldSteps) {
    struct Case {
        const char* fieldY;
        const char* fieldX;
        double fullField;
    };
    // The larger magnitude wins (Y on a tie); a field of 0 becomes 0.1 degrees; the sign is kept.
    const Case cases[] = {{"0", "0", 0.1}, {"1", "2", 2}, {"-3", "3", -3}, {"-3", "1", -3}};
    for (const Case& c : cases) {
        auto ws = mirrorBehindStop("-200", "200", "5", c.fieldY);
        ws->lens.FieldX4 = std::stod(c.fieldX);
        const FieldCurvatureResult r = computeFieldCurvature(ws->lens, ws->paraxial, {});
        ASSERT_TRUE(r.valid) << r.reason;
        EXPECT_NEAR(r.fieldStepRad, c.fullField * kPi / 1800, 1e-15) << c.fieldY;
        // The rays stay in the Y-Z plane: the chief ray lands on the Y axis, on the field's side.
        EXPECT_NEAR(r.H[10], 100 * std::tan(c.fullField * kPi / 180), 1e-6) << c.fieldY;
    }
}

TEST(FieldCurvature, ImageDistanceAndWavelength) {
    auto ws = mirrorBehindStop("-200", "200", "5", "10");
    FieldCurvatureSettings settings;
    settings.imageDistanceMm = -90; // 10 mm nearer the mirror
    const FieldCurvatureResult r = computeFieldCurvature(ws->lens, ws->paraxial, settings);
    ASSERT_TRUE(r.valid) << r.reason;
    EXPECT_FLOAT_EQ(r.imageDistanceMm, -90);
    EXPECT_NEAR(r.Zt[1], -100 * (1 - std::cos(kPi / 180)) - 10, 1e-4);

    // A wavelength whose indices are 0 cannot be traced.
    settings.wavelength = 4;
    const FieldCurvatureResult unused = computeFieldCurvature(ws->lens, ws->paraxial, settings);
    EXPECT_FALSE(unused.valid);
    EXPECT_EQ(unused.status, "ERROR: check data!");
}

TEST(FieldCurvature, FiniteObjectStepsOverObjectHeights) {
    auto ws = referenceDesign("CookeTriplet");
    ws->frmdati.Option2_Click();
    ws->frmdati.Text2.setText("2000");
    ws->frmdati.Txtangolo.setText("300");
    ASSERT_TRUE(update(*ws).succeeded);
    ASSERT_EQ(ws->lens.ObjectHeight, 300);
    const FieldCurvatureResult r = computeFieldCurvature(ws->lens, ws->paraxial, {});
    ASSERT_TRUE(r.valid) << r.reason;
    EXPECT_TRUE(r.finiteObject);
    EXPECT_EQ(r.fieldValue(10), 300);
    EXPECT_EQ(r.fieldValue(3), 90);
    // An inverted real image, growing with the object.
    EXPECT_LT(r.H[10], r.H[5]);
    EXPECT_LT(r.H[5], 0);
}

TEST(FieldCurvature, DegenerateSystemsFailWithTheMessageAndNoNaN) {
    // Flat surfaces only: the neighbours leave parallel to the chief ray.
    auto flat = newDesign(2);
    typeRow(*flat, 1, "20", "0", "10");
    flat->frmdati.MSFlexGrid1.setText(1, 6, "1.5");
    typeRow(*flat, 2, "20", "0", "0");
    flat->frmdati.Text1.setText("5");
    flat->frmdati.Txtangolo.setText("5");
    update(*flat);
    FieldCurvatureSettings settings;
    settings.imageDistanceMm = 50;
    const FieldCurvatureResult r = computeFieldCurvature(flat->lens, flat->paraxial, settings);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.status, "ERROR: check data!");
    EXPECT_NE(r.reason.find("Division by zero"), std::string::npos) << r.reason;

    // A field beyond what the lens can take: the chief ray misses.
    auto wide = referenceDesign("CookeTriplet");
    wide->lens.FieldY4 = 89;
    const FieldCurvatureResult missed = computeFieldCurvature(wide->lens, wide->paraxial, {});
    EXPECT_FALSE(missed.valid);
    for (double z : missed.Zt)
        EXPECT_FALSE(std::isnan(z));
}
