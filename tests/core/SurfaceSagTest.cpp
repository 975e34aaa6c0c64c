/*
 * Tests SurfaceSag, which returns the sag of one surface of a LensSystem at a given height and
 * must match what the trace kernels hit for each surface type. Sphere surfaces ignore any conic
 * and terms, conic surfaces add the conic constant, and high-order surfaces add the A4, A6 and A8
 * terms over a spherical or plane base. Heights past the curve throw OrvexError and an
 * out-of-range surface throws IndexOutOfRangeError.
 */
#include "core/SurfaceSag.h"
#include "base/Errors.h"
#include "core/SkewTrace.h"

#include <gtest/gtest.h>

using namespace orvex;

namespace {

// Fills surface 1 only, setting every field that SurfaceSag might read for any type.
LensSystem oneSurface(float type, double radius, double conic, double a4, double a6, double a8) {
    LensSystem lens;
    lens.SurfaceCount = 1;
    lens.SurfaceType[1] = type;
    lens.Radius[1] = radius;
    lens.Conic[1] = conic;
    lens.A4[1] = a4;
    lens.A6[1] = a6;
    lens.A8[1] = a8;
    return lens;
}

} // namespace

TEST(SurfaceSag, FollowsTheTypeAsTheKernelTracesIt) {
    struct Case {
        float type;
        double radius, conic, a4, a6, a8, h, sag;
    } const cases[] = {
        {surface_type::Sphere, 50, 0, 0, 0, 0, 20, 4.17424305044},
        {surface_type::Sphere, -100, 0, 0, 0, 0, 20, -2.02041028867},
        {surface_type::Sphere, 50, -1, 1e-5, 0, 0, 20, 4.17424305044}, // a sphere traces no conic or terms
        {surface_type::ObsScreen, 100, 0, 0, 0, 0, 10, 0.50125628933},
        {surface_type::Conic, 100, -1, 0, 0, 0, 10, 0.5},
        {surface_type::HighOrder, -1000, 0, 0, 0, 0, 50, -1.25078222},
        {surface_type::HighOrder, 100, -1, 1e-6, 1e-9, 1e-12, 10, 0.5 + 1e-2 + 1e-3 + 1e-4},
        {surface_type::HighOrder, 0, 0, 0, 0, 1e-8, 10, 1.0}, // radius 0: a plane base
        {surface_type::Sphere, kFlatRadius, 0, 0, 0, 0, 30, 0.0},
    };
    // Each case is checked at +h and -h because the sag depends only on h². The high-order
    // paraboloid at h = 10 gives 0.5 + 1e-6·10⁴ + 1e-9·10⁶ + 1e-12·10⁸ = 0.5 + 0.01 + 0.001 +
    // 0.0001.
    for (const Case& c : cases) {
        const LensSystem lens = oneSurface(c.type, c.radius, c.conic, c.a4, c.a6, c.a8);
        EXPECT_NEAR(SurfaceSag(lens, 1, c.h), c.sag, 1e-8) << "type " << c.type << " R " << c.radius;
        EXPECT_NEAR(SurfaceSag(lens, 1, -c.h), c.sag, 1e-8) << "symmetric, R " << c.radius;
    }
}

TEST(SurfaceSag, IsWhereTheAsphereStepMeetsTheSurface) {
    const LensSystem lens = oneSurface(surface_type::HighOrder, 80, -0.6, 2e-6, -3e-9, 4e-12);
    for (double y : {3.0, 11.0, 17.5}) {
        TraceRay ray;
        ray.PosY = y;
        ray.DirN = 1;
        ray.Radius = lens.Radius[1];
        ray.Conic = lens.Conic[1];
        ray.A4 = lens.A4[1];
        ray.A6 = lens.A6[1];
        ray.A8 = lens.A8[1];
        ray.Distance = 5;
        ray.IndexBefore = 1;
        ray.IndexAfter = 1;
        TraceAsphere(ray, 1);
        // The ray runs along the axis, so it hits at its starting height, and the iterated
        // intersection must equal the sag there.
        EXPECT_NEAR(ray.PosZ, SurfaceSag(lens, 1, ray.PosY), 1e-9) << "height " << y;
    }
}

TEST(SurfaceSag, RefusesAHeightBeyondTheCurve) {
    // 10.5 exceeds radius 10. For conic 1, 1 - (1+k)c²h² = 1 - 2·0.01·64 = -0.28 at h = 8, so
    // there is no real sag.
    EXPECT_THROW(SurfaceSag(oneSurface(surface_type::Sphere, 10, 0, 0, 0, 0), 1, 10.5), OrvexError);
    EXPECT_THROW(SurfaceSag(oneSurface(surface_type::Conic, 10, 1, 0, 0, 0), 1, 8), OrvexError);
    // Surface 103 is one past the range of Radius.
    EXPECT_THROW(SurfaceSag(oneSurface(surface_type::Sphere, 10, 0, 0, 0, 0), 103, 1), IndexOutOfRangeError);
}
