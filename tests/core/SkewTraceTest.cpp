/*
 * Tests the single-surface skew trace. TraceSphere and TraceAsphere take a TraceRay carrying a
 * position, direction cosines, the distance from the previous vertex, the radius and the indices
 * on both sides. They replace the position with the hit point measured from the surface vertex and
 * the direction with the refracted or reflected one. Results are checked against closed forms:
 * sphere and paraboloid sags, Snell's law in vector form, and agreement of the two kernels when
 * the asphere has no conic or terms. Failures must arrive as exceptions carrying the surface
 * number passed in, with the failing discriminant left in the ray.
 */
#include "core/SkewTrace.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;

namespace {

// Sets only x, y and the direction cosines; callers pass n so that l² + m² + n² = 1, and every
// other field keeps TraceRay's defaults.
TraceRay rayAt(double x, double y, double l, double m, double n) {
    TraceRay ray;
    ray.PosX = x;
    ray.PosY = y;
    ray.DirL = l;
    ray.DirM = m;
    ray.DirN = n;
    return ray;
}

// Adds what the kernel reads about the surface: radius 0 for a plane, the gap from the previous
// vertex, and the indices on each side, where an index of -1 on one side marks a mirror.
TraceRay surfaceStep(TraceRay ray, double radius, double distance, double before, double after) {
    ray.Radius = radius;
    ray.Distance = distance;
    ray.IndexBefore = before;
    ray.IndexAfter = after;
    return ray;
}

struct Vec {
    double x, y, z;
};
// Crossing a direction with the unit normal gives a vector whose length is the sine of the angle
// between them; the Snell check uses this.
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double norm(Vec a) {
    return std::sqrt(dot(a, a));
}

} // namespace

TEST(SkewTrace, PlaneTransferMovesToTheVertexPlaneAndKeepsTheDirection) {
    // n completes the unit direction: 1 - 0.1² - 0.2² = 0.95, so n ≈ 0.9747.
    const double n = std::sqrt(1 - 0.01 - 0.04);
    TraceRay ray = surfaceStep(rayAt(1, 2, 0.1, 0.2, n), 0, 10, 1, 1);
    TraceSphere(ray, 1);
    // The transfer over 10 to the plane moves x by 10·l/n = 10·0.1/0.9747 ≈ 1.026 and y by twice
    // that, while l, m and n stay unchanged.
    EXPECT_NEAR(ray.PosX, 1 + 10 * 0.1 / n, 1e-12);
    EXPECT_NEAR(ray.PosY, 2 + 10 * 0.2 / n, 1e-12);
    EXPECT_DOUBLE_EQ(ray.PosZ, 0);
    EXPECT_DOUBLE_EQ(ray.DirL, 0.1);
    EXPECT_DOUBLE_EQ(ray.DirM, 0.2);
    EXPECT_DOUBLE_EQ(ray.DirN, n);
    // On a plane the normal is the axis, so the cosine of incidence equals n.
    EXPECT_DOUBLE_EQ(ray.CosIncidence, n);
}

TEST(SkewTrace, ParallelRayMeetsASphereAtItsSag) {
    struct Case {
        double R, h;
    };
    // Cases cover both signs of curvature, a shallow zone on a long radius, a height just inside
    // the radius (19.9 on 20) and a negative height.
    for (Case c : {Case{50, 10}, Case{-50, 10}, Case{-1000, 300}, Case{20, 19.9}, Case{7, -3}}) {
        TraceRay ray = surfaceStep(rayAt(0, c.h, 0, 0, 1), c.R, 5, 1, 1);
        TraceSphere(ray, 1);
        const double sign = c.R > 0 ? 1 : -1;
        // The near intersection is R - sign(R)·sqrt(R² - h²); for R = 50, h = 10 that is 50 -
        // sqrt(2400) ≈ 1.010.
        EXPECT_NEAR(ray.PosZ, c.R - sign * std::sqrt(c.R * c.R - c.h * c.h), 1e-9) << c.R << " " << c.h;
        EXPECT_NEAR(ray.PosY, c.h, 1e-12);
        // For a ray along the axis the cosine of incidence is the normal's axial component, sqrt(1
        // - h²/R²).
        EXPECT_NEAR(ray.CosIncidence, std::sqrt(1 - c.h * c.h / (c.R * c.R)), 1e-12);
    }
}

// Refraction checked against Snell's law in vector form at the hit point's own normal.
TEST(SkewTrace, SphereRefractionObeysSnellsLaw) {
    struct Case {
        double R, n1, n2, x, y, l, m;
    };
    // Cases are an entry into glass, an exit from glass into air, a reflected space where both
    // indices are negative, and equal indices where the ray must pass undeviated.
    for (Case c : {Case{40, 1, 1.5168, 3, 8, 0.05, -0.1}, Case{-25, 1.62, 1, -2, 5, 0.0, 0.2},
                   Case{100, -1, -1.7, 1, -6, -0.1, 0.05}, Case{-60, 1.5, 1.5, 4, 4, 0.2, 0.2}}) {
        const double n = std::sqrt(1 - c.l * c.l - c.m * c.m);
        TraceRay ray = surfaceStep(rayAt(c.x, c.y, c.l, c.m, n), c.R, 3, c.n1, c.n2);
        TraceSphere(ray, 1);
        const double curv = 1 / c.R;
        // For a sphere with its vertex at the origin and c = 1/R, the unit normal is (-c·x, -c·y,
        // 1 - c·z). Its unit length also confirms that the hit lies on the sphere.
        const Vec normal{-curv * ray.PosX, -curv * ray.PosY, 1 - curv * ray.PosZ};
        EXPECT_NEAR(norm(normal), 1, 1e-12);
        const Vec in{c.l, c.m, n}, out{ray.DirL, ray.DirM, ray.DirN};
        EXPECT_NEAR(norm(out), 1, 1e-12);
        // n1·(in × normal) = n2·(out × normal) states Snell's law and the common plane of
        // incidence in one vector equation.
        const Vec sinIn = cross(in, normal), sinOut = cross(out, normal);
        EXPECT_NEAR(c.n2 * sinOut.x, c.n1 * sinIn.x, 1e-12);
        EXPECT_NEAR(c.n2 * sinOut.y, c.n1 * sinIn.y, 1e-12);
        EXPECT_NEAR(c.n2 * sinOut.z, c.n1 * sinIn.z, 1e-12);
        EXPECT_NEAR(ray.CosIncidence, dot(in, normal), 1e-12);
    }
}

TEST(SkewTrace, FlatMirrorReflectsWithThePositiveAxialCosineKept) {
    // With the index after at -1 the plane is a mirror. The physical reflection would be (0, 0.6,
    // -0.8); the stored direction is that times the sign of the index, so only M changes sign.
    TraceRay oblique = surfaceStep(rayAt(0, 0, 0, 0.6, 0.8), 0, 10, 1, -1);
    TraceSphere(oblique, 1);
    EXPECT_NEAR(oblique.DirL, 0, 1e-15);
    EXPECT_NEAR(oblique.DirM, -0.6, 1e-15);
    EXPECT_NEAR(oblique.DirN, 0.8, 1e-15);

    // A mirror met from the reflected side (index before -1, after +1); at normal incidence the
    // direction comes back unchanged.
    TraceRay normal = surfaceStep(rayAt(0, 3, 0, 0, 1), 0, 10, -1, 1);
    TraceSphere(normal, 2);
    EXPECT_DOUBLE_EQ(normal.DirN, 1);
    EXPECT_DOUBLE_EQ(normal.DirM, 0);
}

TEST(SkewTrace, AsphereWithoutConicOrTermsAgreesWithTheSphere) {
    struct Case {
        double R, n1, n2, x, y, l, m, distance;
    };
    // The distances include zero and a negative one, and the indices include a reflection each
    // way.
    for (Case c : {Case{50, 1, 1.5168, 0, 10, 0, 0, 0}, Case{-30, 1.6, 1, 2, -7, 0.1, 0.15, 4},
                   Case{200, 1, -1, -5, 20, -0.05, 0.1, 12}, Case{-80, -1, 1, 3, 3, 0.02, -0.2, -6}}) {
        const double n = std::sqrt(1 - c.l * c.l - c.m * c.m);
        const TraceRay start = surfaceStep(rayAt(c.x, c.y, c.l, c.m, n), c.R, c.distance, c.n1, c.n2);
        TraceRay sphere = start, asphere = start;
        TraceSphere(sphere, 1);
        // The asphere kernel finds the surface by iteration, so agreement is checked to 1e-8
        // rather than to rounding.
        TraceAsphere(asphere, 1);
        EXPECT_NEAR(asphere.PosX, sphere.PosX, 1e-8);
        EXPECT_NEAR(asphere.PosY, sphere.PosY, 1e-8);
        EXPECT_NEAR(asphere.PosZ, sphere.PosZ, 1e-8);
        EXPECT_NEAR(asphere.DirL, sphere.DirL, 1e-8);
        EXPECT_NEAR(asphere.DirM, sphere.DirM, 1e-8);
        EXPECT_NEAR(asphere.DirN, sphere.DirN, 1e-8);
        EXPECT_NEAR(asphere.CosIncidence, sphere.CosIncidence, 1e-8);
    }
}

TEST(SkewTrace, ParaboloidMirrorSendsAParallelRayThroughItsFocus) {
    // Radius -200 with conic -1 is a paraboloid whose focus lies on the axis at R/2 = -100.
    const double R = -200;
    for (double h : {1.0, 25.0, 60.0}) {
        // Starting at x = 0.3h puts the ray off the meridian, so both transverse components are
        // tested; distance 0 starts it on the vertex plane.
        TraceRay ray = surfaceStep(rayAt(0.3 * h, h, 0, 0, 1), R, 0, 1, -1);
        ray.Conic = -1;
        TraceAsphere(ray, 1);
        const double h2 = ray.PosX * ray.PosX + ray.PosY * ray.PosY;
        // A paraboloid's sag is exactly h²/(2R); for h = 25, h² = 1.09·625 = 681.25 and the sag is
        // -1.703.
        EXPECT_NEAR(ray.PosZ, h2 / (2 * R), 1e-9);
        // Stored direction behind the mirror: physical direction times the sign of the index (-1).
        const double toFocus = (R / 2 - ray.PosZ) / ray.DirN;
        EXPECT_NEAR(ray.PosY + toFocus * ray.DirM, 0, 1e-9) << h;
        EXPECT_NEAR(ray.PosX + toFocus * ray.DirL, 0, 1e-9) << h;
    }
}

TEST(SkewTrace, HighOrderAsphereIntersectionLiesOnTheSagPolynomial) {
    // Conic -0.6 enters the sag formula below as 1 + k = 0.4 under the square root.
    TraceRay ray = surfaceStep(rayAt(2, 9, 0.03, -0.12, std::sqrt(1 - 0.0009 - 0.0144)), 60, 5, 1, 1.5);
    ray.Conic = -0.6;
    ray.A4 = 2e-6;
    ray.A6 = -3e-9;
    ray.A8 = 1e-12;
    TraceAsphere(ray, 1);
    const double c = 1 / 60.0, h2 = ray.PosX * ray.PosX + ray.PosY * ray.PosY;
    const double sag = c * h2 / (1 + std::sqrt(1 - 0.4 * c * c * h2)) + 2e-6 * h2 * h2 - 3e-9 * h2 * h2 * h2 +
                       1e-12 * h2 * h2 * h2 * h2;
    EXPECT_NEAR(ray.PosZ, sag, 1e-9);
    // The refracted direction must stay a unit vector.
    EXPECT_NEAR(std::hypot(std::hypot(ray.DirL, ray.DirM), ray.DirN), 1, 1e-12);
}

TEST(SkewTrace, MissAndTotalReflectionRaiseRayFailures) {
    // At height 12 on radius 10, a ray parallel to the axis cannot meet the sphere, so the hit
    // discriminant is negative.
    TraceRay miss = surfaceStep(rayAt(0, 12, 0, 0, 1), 10, 0, 1, 1.5);
    try {
        TraceSphere(miss, 3);
        FAIL() << "no error";
    } catch (const RayMissError& e) {
        EXPECT_EQ(e.surface(), 3);
    }
    EXPECT_LT(miss.HitDiscriminant, 0);

    const double s60 = std::sqrt(3.0) / 2;
    // Passing from 1.5 into 1 at 60 degrees gives 1.5·sin 60° ≈ 1.30 > 1, so no refracted ray
    // exists.
    TraceRay tir = surfaceStep(rayAt(0, 0, 0, s60, 0.5), 0, 0, 1.5, 1);
    try {
        TraceSphere(tir, 4);
        FAIL() << "no error";
    } catch (const TotalReflectionError& e) {
        EXPECT_EQ(e.surface(), 4);
    }
    EXPECT_LT(tir.RefractDiscriminant, 0);

    // The asphere kernel keeps its refraction discriminant in its own field.
    TraceRay asphereTir = surfaceStep(rayAt(0, 0, 0, s60, 0.5), 0, 0, 1.5, 1);
    EXPECT_THROW(TraceAsphere(asphereTir, 5), TotalReflectionError);
    EXPECT_LT(asphereTir.AsphRefractDiscriminant, 0);

    // With no conic or terms the asphere is the same radius-10 sphere, and height 12 lies beyond
    // it.
    TraceRay beyondConic = surfaceStep(rayAt(0, 12, 0, 0, 1), 10, 0, 1, 1.5);
    EXPECT_THROW(TraceAsphere(beyondConic, 6), RayMissError);

    // A direction with n = 0 never reaches the plane 10 ahead; the kernel reports this as a miss.
    TraceRay parallelToPlane = surfaceStep(rayAt(0, 0, 0, 1, 0), 0, 10, 1, 1);
    EXPECT_THROW(TraceSphere(parallelToPlane, 7), RayMissError);

    // An index of 0 after the surface is rejected rather than traced.
    TraceRay noIndex = surfaceStep(rayAt(0, 0, 0, 0, 1), 0, 10, 1, 0);
    EXPECT_THROW(TraceSphere(noIndex, 8), DivisionByZeroError);
}

// A nearly sideways ray that never meets z = h^4: without a bound the iteration would not return.
TEST(SkewTrace, NonConvergingAsphereEndsInARayFailure) {
    // The direction is almost along y (n = 0.01), aimed from height 1 at the pure quartic z = y⁴
    // with a flat base.
    TraceRay ray = surfaceStep(rayAt(0, 1, 0, std::sqrt(1 - 1e-4), 0.01), 0, 0, 1, 1.5);
    ray.A4 = 1;
    try {
        TraceAsphere(ray, 9);
        FAIL() << "no error";
    } catch (const RayMissError& e) {
        EXPECT_EQ(e.surface(), 9);
    }
}
