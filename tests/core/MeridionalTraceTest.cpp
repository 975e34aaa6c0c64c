/*
 * Tests the meridional Q-U ray trace for spheres and aspheres, one surface at a time. Rays are
 * built by meridionalStep and judged by where they cross the axis. The cases check known images (a
 * concave mirror, a paraboloid), that the asphere trace reduces to the sphere trace and agrees
 * with the skew trace, and that failing rays raise the right error with the surface number.
 */
#include "core/MeridionalTrace.h"
#include "base/Errors.h"
#include "core/LensSystem.h"
#include "core/SkewTrace.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;

namespace {

// Fills a TraceRay for one surface: Q and U of the incoming ray, the radius, the indices before
// and after, and the distance on to the next surface.
TraceRay meridionalStep(double Q, double U, double radius, double before, double after, double distance = 0) {
    TraceRay ray;
    ray.MerQ = Q;
    ray.MerU = U;
    ray.Radius = radius;
    ray.IndexBefore = before;
    ray.IndexAfter = after;
    ray.Distance = distance;
    return ray;
}

// Gives the outgoing ray's axial crossing from the vertex, worked from Q′ and U′ as −Q′/sin U′.
double imageDistance(const TraceRay& ray) {
    return -ray.MerQAfter / std::sin(ray.MerUAfter);
}

} // namespace

TEST(MeridionalTrace, ConcaveMirrorImagesAParallelRayAtHalfItsRadius) {
    // A mirror is an index change from 1 to −1. With Q = 0.01 and R = −1000 the incidence sine is
    // −1e-5, so the reflected angle is 2e-5 and the crossing is −0.01 / 2e-5 = −500, half the
    // radius.
    TraceRay ray = meridionalStep(0.01, 0, -1000, 1, -1);
    TraceMeridionalSphere(ray, 1);
    EXPECT_NEAR(ray.MerUAfter, 2e-5, 1e-12);
    EXPECT_NEAR(imageDistance(ray), -500, 1e-4);
    EXPECT_NEAR(ray.MerAngle, std::asin(-1e-5), 1e-15);
    EXPECT_NEAR(ray.MerAngleAfter, -ray.MerAngle, 1e-15);
}

TEST(MeridionalTrace, FlatSurfaceBetweenEqualIndicesOnlyTransfers) {
    // With a flat surface and equal indices U stays 0.1. After the call MerQ already holds the
    // value transferred over the distance of 20.
    TraceRay ray = meridionalStep(3, 0.1, kFlatRadius, 1.5, 1.5, 20);
    TraceMeridionalSphere(ray, 1);
    EXPECT_NEAR(ray.MerU, 0.1, 1e-15);
    EXPECT_NEAR(ray.MerQ, 3 + 20 * std::sin(0.1), 1e-9);
    EXPECT_DOUBLE_EQ(ray.MerQNext, ray.MerQ);
}

TEST(MeridionalTrace, AsphereWithoutConicOrTermsAgreesWithTheSphere) {
    struct Case {
        double Q, U, R, n1, n2;
    };
    // The cases include a mirror (1 to −1) and negative indices after a reflection.
    for (Case c : {Case{5, 0, 50, 1, 1.5168}, Case{-3, 0.1, -40, 1.6, 1}, Case{20, -0.05, -300, 1, -1},
                   Case{2, 0.2, 100, -1, -1.5}}) {
        TraceRay sphere = meridionalStep(c.Q, c.U, c.R, c.n1, c.n2, 7);
        TraceRay asphere = sphere;
        TraceMeridionalSphere(sphere, 1);
        TraceMeridionalAsphere(asphere, 1);
        EXPECT_NEAR(asphere.MerQAfter, sphere.MerQAfter, 1e-8) << c.R;
        EXPECT_NEAR(asphere.MerUAfter, sphere.MerUAfter, 1e-8) << c.R;
        EXPECT_NEAR(asphere.MerQ, sphere.MerQ, 1e-8) << c.R;
        EXPECT_NEAR(asphere.MerAngle, sphere.MerAngle, 1e-8) << c.R;
    }
}

TEST(MeridionalTrace, ParaboloidMirrorHasNoSphericalAberration) {
    for (double Q : {0.01, 10.0, 40.0}) {
        TraceRay parabola = meridionalStep(Q, 0, -200, 1, -1);
        // Conic −1 with R −200 is a paraboloid: every height focuses at −100, and the sag at the
        // hit is Y²/(2R).
        parabola.Conic = -1;
        TraceMeridionalAsphere(parabola, 1);
        EXPECT_NEAR(imageDistance(parabola), -100, 1e-9) << Q;
        EXPECT_NEAR(parabola.MerSagHit, parabola.PosY * parabola.PosY / -400, 1e-12);
    }
    TraceRay sphere = meridionalStep(40, 0, -200, 1, -1);
    TraceMeridionalSphere(sphere, 1);
    // A sphere of the same radius misses that focus by more than 1 at height 40.
    EXPECT_GT(std::abs(imageDistance(sphere) + 100), 1);
}

// The two traces are independent; a meridional skew ray through a conic must agree with the Q-U ray.
TEST(MeridionalTrace, AgreesWithTheSkewTraceInTheMeridionalPlane) {
    const double U = 0.08, Y0 = 6, R = 45, n1 = 1, n2 = 1.62;
    // A ray at height Y0 with angle U has Q = Y0 cos U. The skew ray gets the same height and the
    // direction cosines sin U and cos U.
    TraceRay mer = meridionalStep(Y0 * std::cos(U), U, R, n1, n2);
    mer.Conic = -0.7;
    mer.MerA4 = 1e-6;
    TraceMeridionalAsphere(mer, 1);

    TraceRay skew;
    skew.PosY = Y0;
    skew.DirM = std::sin(U);
    skew.DirN = std::cos(U);
    skew.Radius = R;
    skew.IndexBefore = n1;
    skew.IndexAfter = n2;
    skew.Conic = -0.7;
    skew.A4 = 1e-6;
    TraceAsphere(skew, 1);

    EXPECT_NEAR(mer.PosY, skew.PosY, 1e-8);
    EXPECT_NEAR(mer.MerSagHit, skew.PosZ, 1e-8);
    EXPECT_NEAR(mer.MerUAfter, std::atan2(skew.DirM, skew.DirN), 1e-10);
    // Q′ is rebuilt from the skew hit point and the outgoing angle.
    EXPECT_NEAR(mer.MerQAfter, skew.PosY * std::cos(mer.MerUAfter) - skew.PosZ * std::sin(mer.MerUAfter),
                1e-8);
}

TEST(MeridionalTrace, FailingRaysRaiseErrors) {
    TraceRay miss = meridionalStep(20, 0, 10, 1, 1.5);
    // Q 20 cannot meet a sphere of radius 10.
    EXPECT_THROW(TraceMeridionalSphere(miss, 2), RayMissError);

    // 1.5 × sin 0.8 ≈ 1.08 exceeds 1, so leaving into index 1 is total reflection, and the error
    // carries surface 3.
    TraceRay tir = meridionalStep(0, 0.8, kFlatRadius, 1.5, 1);
    try {
        TraceMeridionalSphere(tir, 3);
        FAIL() << "no error";
    } catch (const TotalReflectionError& e) {
        EXPECT_EQ(e.surface(), 3);
    }
    // The asphere trace takes radius 0 as flat, so this ray fails the same way. The sphere trace
    // instead throws DivisionByZeroError for radius 0.
    TraceRay asphereTir = meridionalStep(0, 0.8, 0, 1.5, 1);
    EXPECT_THROW(TraceMeridionalAsphere(asphereTir, 3), TotalReflectionError);

    TraceRay flatAsZero = meridionalStep(1, 0, 0, 1, 1.5);
    EXPECT_THROW(TraceMeridionalSphere(flatAsZero, 4), DivisionByZeroError);

    // On the asphere path too, Q 12 beyond radius 10 is a miss.
    TraceRay beyondConic = meridionalStep(12, 0, 10, 1, 1.5);
    EXPECT_THROW(TraceMeridionalAsphere(beyondConic, 5), RayMissError);
}

// A steep ray that never meets z = Y^4: without a bound the iteration would not return.
TEST(MeridionalTrace, NonConvergingAsphereEndsInARayFailure) {
    TraceRay ray = meridionalStep(1, 1.5, 0, 1, 1.5);
    ray.MerA4 = 1;
    try {
        TraceMeridionalAsphere(ray, 6);
        FAIL() << "no error";
    } catch (const RayMissError& e) {
        EXPECT_EQ(e.surface(), 6);
    }
}
