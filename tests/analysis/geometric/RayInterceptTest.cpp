/*
 * Checks computeRayIntercept, which traces a tangential and a sagittal fan for three fields (axis,
 * 0.7 and full) at every wavelength in use. Each fan sample stores a transverse error measured
 * from the first wavelength's chief ray, together with flags for vignetting and obscuration.
 * fieldsComputed counts the fields that finished, and a failed ray stops the run with a status
 * naming the field and the surface. The cases compare the fans with closed forms for mirrors and
 * check which wavelengths, fields and flags appear.
 */
#include "analysis/geometric/RayIntercept.h"

#include "GeometricDesigns.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using orvex::test_designs::mirror;
using orvex::test_designs::paraxialOf;

namespace {

// The image distance is stored as a float, so round values such as -500 stay exact.
RayInterceptSettings atImage(double distance, double radius = 0) {
    RayInterceptSettings settings;
    settings.imageDistanceMm = static_cast<float>(distance);
    settings.imageRadiusMm = radius;
    return settings;
}

// Largest absolute sample, 0 for an all-zero curve, which is how untraced wavelengths are
// recognised.
double largest(const FanCurve& curve) {
    double m = 0;
    for (double v : curve)
        m = std::max(m, std::fabs(v));
    return m;
}

} // namespace

TEST(RayIntercept, ParaboloidFocusesEveryFanRayOnAxis) {
    // A conic of -1 with R = -1000 focuses axial rays exactly at -500, so every sample is 0 up to
    // rounding.
    const LensSystem lens = mirror(-1000, -1, 50);
    const RayInterceptResult r = computeRayIntercept(lens, paraxialOf(lens), atImage(-500));
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_EQ(r.fieldsComputed, 3);
    const RayFanData& axis = r.fields[0];
    EXPECT_LT(largest(axis.TSAWL[1]), 1e-9);
    EXPECT_LT(largest(axis.SagWL[1]), 1e-9);
}

TEST(RayIntercept, SphericalMirrorShowsItsTransverseSphericalAberrationSymmetrically) {
    const double R = -1000;
    const double h = 50;
    const LensSystem lens = mirror(R, 0, h);
    const RayInterceptResult r = computeRayIntercept(lens, paraxialOf(lens), atImage(R / 2));
    ASSERT_TRUE(r.valid) << r.status;
    const RayFanData& axis = r.fields[0];
    // The marginal ray crosses the axis at z and leaves the mirror at twice its angle of incidence.
    const double theta = std::asin(h / std::fabs(R));
    const double z = test_designs::sphereMirrorCrossing(R, h);
    const double expected = std::fabs(R / 2 - z) * std::tan(2 * theta);
    EXPECT_NEAR(std::fabs(axis.TSAWL[1][10]), expected, 1e-6 * expected);
    // Sample 10 is the rim ray and 21 its mirror on the other side of the pupil.
    EXPECT_NEAR(axis.TSAWL[1][21], -axis.TSAWL[1][10], 1e-9);
    for (int i = 0; i < kFanSamples; ++i)
        EXPECT_NEAR(axis.SagWL[1][static_cast<std::size_t>(i)], axis.TSAWL[1][static_cast<std::size_t>(i)],
                    1e-9)
            << i;
    EXPECT_EQ(axis.TSAWL[1][0], axis.TSAWL[1][11]);
    // The error grows towards the rim.
    EXPECT_LT(std::fabs(axis.TSAWL[1][5]), std::fabs(axis.TSAWL[1][10]));
}

TEST(RayIntercept, OnlyTheWavelengthsInUseAreTraced) {
    LensSystem lens = geometric_designs::bk7Singlet();
    // A zero index marks wavelength 3 as unused, so its fans and those of the higher slots must
    // stay all zero.
    lens.IndexWL3.fill(0); // only d and F
    lens.FieldY4 = 5;
    ParaxialData paraxial;
    const RayInterceptResult r = computeRayIntercept(lens, paraxial, atImage(97));
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_TRUE(r.inUse[1]);
    EXPECT_TRUE(r.inUse[2]);
    EXPECT_FALSE(r.inUse[3]);
    for (const RayFanData& field : r.fields) {
        EXPECT_GT(largest(field.TSAWL[2]), 0);
        for (int k = 3; k <= 6; ++k) {
            EXPECT_EQ(largest(field.TSAWL[k]), 0);
            EXPECT_EQ(largest(field.SagWL[k]), 0);
        }
    }
    // Off axis every wavelength is measured from the WL1 chief ray, so F starts away from 0 (its lateral
    // colour); on axis it does not.
    EXPECT_NEAR(r.fields[0].TSAWL[2][0], 0, 1e-5);
    EXPECT_GT(std::fabs(r.fields[2].TSAWL[2][0]), 1e-4);
    EXPECT_NEAR(r.fields[2].TSAWL[1][0], 0, 1e-5);
}

TEST(RayIntercept, FieldValuesFollowTheObjectKind) {
    LensSystem lens = geometric_designs::bk7Singlet();
    lens.FieldY4 = 10;
    lens.FieldX4 = 2;
    RayInterceptResult r = computeRayIntercept(lens, ParaxialData{}, atImage(97));
    ASSERT_TRUE(r.valid) << r.status;
    // An infinite object gives fields as angles: 0.7 x 10 = 7 degrees, rounded to float, then
    // converted to radians as float.
    EXPECT_EQ(r.fields[1].FieldY, static_cast<float>(static_cast<float>(0.7 * 10) * 3.14159265358979 / 180));
    EXPECT_EQ(r.fields[2].FieldX, static_cast<float>(2 * 3.14159265358979 / 180));
    EXPECT_GT(r.fields[2].ChiefL, 0);

    // A finite object uses the object height only; the X field is dropped.
    lens.ObjectDistance = 1000;
    lens.ObjectHeight = 20;
    r = computeRayIntercept(lens, ParaxialData{}, atImage(115));
    ASSERT_TRUE(r.valid) << r.status;
    // With a finite object the field is a height in mm: 0.7 x 20 = 14 for the middle field.
    EXPECT_EQ(r.fields[1].FieldY, static_cast<float>(0.7 * 20));
    EXPECT_EQ(r.fields[2].FieldY, 20.0f);
    EXPECT_EQ(r.fields[2].FieldX, 0.0f);
}

TEST(RayIntercept, ZeroFullFieldGivesThreeEqualFields) {
    // No field is set, so all three fields trace the axial fans and give identical curves.
    const LensSystem lens = mirror(-1000, 0, 50);
    const RayInterceptResult r = computeRayIntercept(lens, paraxialOf(lens), atImage(-501));
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.fields[0].TSAWL[1], r.fields[1].TSAWL[1]);
    EXPECT_EQ(r.fields[0].SagWL[1], r.fields[2].SagWL[1]);
}

TEST(RayIntercept, VignettingFlagsRaysBeyondHalfAMillimetreAndKeepsThem) {
    struct Case {
        double semiDiameter;
        bool flagged;
    };
    // The rim ray meets the mirror at 50 mm: 0.4 mm beyond 49.6 stays unflagged, 0.6 mm beyond
    // 49.4 is flagged; sample 9, at 45 mm, never is.
    for (const Case c : {Case{49.6, false}, Case{49.4, true}}) {
        LensSystem lens = mirror(-1000, 0, 50);
        lens.SemiDiam[1] = c.semiDiameter;
        const RayInterceptResult r = computeRayIntercept(lens, paraxialOf(lens), atImage(-500));
        ASSERT_TRUE(r.valid);
        const RayFanData& axis = r.fields[0];
        EXPECT_EQ(axis.TangentialVignetted[1][10], c.flagged) << c.semiDiameter;
        EXPECT_EQ(axis.SagittalVignetted[1][21], c.flagged) << c.semiDiameter;
        EXPECT_FALSE(axis.TangentialVignetted[1][9]);
        EXPECT_NE(axis.TSAWL[1][10], 0); // traced and kept all the same
    }
}

TEST(RayIntercept, ObscurationFlagsOnlyRaysStrictlyInsideTheScreen) {
    LensSystem lens;
    // The screen blocks heights between its inner 10 mm and its 30 mm semi-diameter; the mirror
    // has index -1 after it.
    geometric_designs::addSurface(lens, 0, 100, 30, surface_type::ObsScreen);
    lens.ObsInner[1] = 10;
    geometric_designs::addSurface(lens, -1000, 0, 60);
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1;
    lens.IndexWL1[2] = -1;
    lens.BeamHalfDiam = 50;
    const RayInterceptResult r = computeRayIntercept(lens, ParaxialData{}, atImage(-500));
    ASSERT_TRUE(r.valid) << r.status;
    const FanFlags& flags = r.fields[0].TangentialVignetted[1];
    // Samples at 5, 10, ..., 50 mm: only 15, 20 and 25 lie strictly between 10 and 30.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(flags[static_cast<std::size_t>(i)], i >= 3 && i <= 5) << i;
}

// The X surface's semi-diameter equals its 20 mm radius, and a 30 degree field makes a ray miss
// it.
TEST(RayIntercept, ARayThatMissesEndsTheRunAtItsField) {
    LensSystem lens;
    geometric_designs::addSurface(lens, 0, 100, 50);
    geometric_designs::addSurface(lens, 20, 0, 20);
    lens.IndexWL1[2] = 1.5;
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 30;
    const RayInterceptResult r = computeRayIntercept(lens, ParaxialData{}, atImage(50));
    EXPECT_FALSE(r.valid);
    // Only the axial field finished; the 0.7 field is where the run stopped.
    EXPECT_EQ(r.fieldsComputed, 1);
    EXPECT_NE(r.status.find("0.7 Field"), std::string::npos) << r.status;
    EXPECT_NE(r.status.find("surface 2"), std::string::npos) << r.status;
}
