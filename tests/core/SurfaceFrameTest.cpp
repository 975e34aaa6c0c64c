/*
 * Tests the coordinate changes between surface frames. EnterSurfaceFrame moves a ray into a
 * surface's frame using that surface's WorkTiltA, WorkTiltB, TiltOrder and decentres.
 * RotateAfterReflection turns the ray into the frame behind a mirror, and EnterImageFrame applies
 * the element after the last surface. LeaveSurfaceFrame and UndoRotateAfterReflection reverse
 * these steps for backward legs. Each order value is pinned down: 0 behaves as 1, 1 and 2
 * generally differ, and the other values tried leave a tilted surface untouched while still
 * decentring an untilted one.
 */
#include "core/SurfaceFrame.h"
#include "base/Errors.h"
#include "core/SkewTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace orvex;

namespace {

// A ray that is off axis, off the vertex plane and oblique in both directions; distance is the gap
// to the surface being entered.
TraceRay obliqueRay(double distance) {
    TraceRay ray;
    ray.PosX = 1.5;
    ray.PosY = -2;
    ray.PosZ = 0.7;
    ray.DirL = 0.1;
    ray.DirM = 0.2;
    ray.DirN = std::sqrt(1 - 0.05);
    ray.Distance = distance;
    return ray;
}

// Sets the tilts, order and decentres of one surface in a three-surface lens; all other surfaces
// keep LensSystem's defaults.
LensSystem tiltedSurface(int surface, double a, double b, float order, float dx, float dy) {
    LensSystem lens;
    lens.SurfaceCount = 3;
    lens.WorkTiltA[surface] = a;
    lens.WorkTiltB[surface] = b;
    lens.TiltOrder[surface] = order;
    lens.DecenterX[surface] = dx;
    lens.DecenterY[surface] = dy;
    return lens;
}

void expectSameRay(const TraceRay& a, const TraceRay& b, double tolerance = 1e-14) {
    EXPECT_NEAR(a.PosX, b.PosX, tolerance);
    EXPECT_NEAR(a.PosY, b.PosY, tolerance);
    EXPECT_NEAR(a.PosZ, b.PosZ, tolerance);
    EXPECT_NEAR(a.DirL, b.DirL, tolerance);
    EXPECT_NEAR(a.DirM, b.DirM, tolerance);
    EXPECT_NEAR(a.DirN, b.DirN, tolerance);
}

// A looser 1e-9 comparison, used to decide whether two transforms differ rather than to check that
// they agree.
bool sameRay(const TraceRay& a, const TraceRay& b) {
    return std::abs(a.PosX - b.PosX) < 1e-9 && std::abs(a.PosY - b.PosY) < 1e-9 &&
           std::abs(a.PosZ - b.PosZ) < 1e-9 && std::abs(a.DirL - b.DirL) < 1e-9 &&
           std::abs(a.DirM - b.DirM) < 1e-9 && std::abs(a.DirN - b.DirN) < 1e-9;
}

// Enters the frame of the given surface with the standard oblique ray 10 ahead of it.
TraceRay entered(const LensSystem& lens, int surface) {
    TraceRay ray = obliqueRay(10);
    EnterSurfaceFrame(ray, lens, surface);
    return ray;
}

} // namespace

TEST(SurfaceFrame, UntiltedSurfaceIsOnlyDecentredWhateverItsOrder) {
    // The orders include values other than 0, 1 and 2; with both tilts zero, only the decentre may
    // act.
    for (float order : {0.f, 1.f, 2.f, 3.f, -7.f}) {
        const TraceRay ray = entered(tiltedSurface(2, 0, 0, order, 0.5f, -1.25f), 2);
        TraceRay expected = obliqueRay(10);
        // Decentring moves the frame, so the ray's coordinates shift by the negatives: x - 0.5 and
        // y + 1.25.
        expected.PosX -= 0.5;
        expected.PosY += 1.25;
        expectSameRay(ray, expected);
    }
}

TEST(SurfaceFrame, OrderZeroActsAsOrderOneOnEntryAndAfterReflection) {
    const LensSystem zero = tiltedSurface(1, 0.1, -0.2, 0, 0.3f, 0.4f);
    const LensSystem one = tiltedSurface(1, 0.1, -0.2, 1, 0.3f, 0.4f);
    expectSameRay(entered(zero, 1), entered(one, 1));
    TraceRay a = obliqueRay(0), b = obliqueRay(0);
    RotateAfterReflection(a, zero, 1);
    RotateAfterReflection(b, one, 1);
    expectSameRay(a, b);
    // Rules out the two orders agreeing only because neither of them did anything.
    EXPECT_FALSE(sameRay(a, obliqueRay(0)));
}

TEST(SurfaceFrame, OrdersOneAndTwoDifferUnlessOneTiltAndNoDecentre) {
    struct Case {
        double a, b;
        float dx, dy;
        bool differ;
    };
    // With two tilts, or one tilt plus a decentre, the order of the operations matters; a single
    // tilt with no decentre gives the same ray either way.
    for (Case c : {Case{0.1, 0.2, 0, 0, true}, Case{0.1, 0, 0, 0.5f, true}, Case{0, 0.2, 0.5f, 0, true},
                   Case{0.1, 0, 0, 0, false}, Case{0, -0.3, 0, 0, false}}) {
        const TraceRay one = entered(tiltedSurface(1, c.a, c.b, 1, c.dx, c.dy), 1);
        const TraceRay two = entered(tiltedSurface(1, c.a, c.b, 2, c.dx, c.dy), 1);
        EXPECT_EQ(!sameRay(one, two), c.differ) << c.a << " " << c.b << " " << c.dx << " " << c.dy;
    }
}

TEST(SurfaceFrame, UnknownOrderLeavesATiltedSurfaceUntransformed) {
    // A non-integer and a negative order are tried alongside 3.
    for (float order : {3.f, 1.5f, -1.f}) {
        const LensSystem lens = tiltedSurface(1, 0.1, 0.2, order, 0.5f, 0.5f);
        // With tolerance 0 the ray must be bit for bit the same: not even the decentre is applied.
        expectSameRay(entered(lens, 1), obliqueRay(10), 0);
        TraceRay ray = obliqueRay(0);
        RotateAfterReflection(ray, lens, 1);
        expectSameRay(ray, obliqueRay(0), 0);
    }
}

TEST(SurfaceFrame, TiltTurnsTheFrameAboutTheVertex) {
    // Tilt A of 0.2 rad on surface 1, with the vertex 10 ahead; tilt A acts in the y-z plane.
    const double a = 0.2, d = 10;
    const LensSystem lens = tiltedSurface(1, a, 0, 1, 0, 0);
    TraceRay ray;
    ray.DirN = 1;
    ray.Distance = d;
    EnterSurfaceFrame(ray, lens, 1);
    // The axial ray passes through the vertex and meets the turned frame at the angle a.
    EXPECT_NEAR(ray.PosY + (d - ray.PosZ) * ray.DirM / ray.DirN, 0, 1e-12);
    EXPECT_NEAR(ray.DirM, std::sin(a), 1e-15);
    EXPECT_NEAR(ray.DirN, std::cos(a), 1e-15);
}

// Behind a mirror tilted by a the frame's axis is turned by 2a: the reflected axial ray runs along it,
// and a ray arriving at angle t leaves at -t to it, whatever a is.
TEST(SurfaceFrame, TiltedMirrorTurnsTheNextFrameByTwiceItsTilt) {
    // Angles run up to 45 degrees, where the axis behind the mirror turns through 90.
    for (double a : {0.05, 0.3, std::numbers::pi / 4}) {
        for (int axis = 0; axis < 2; ++axis) {
            // Axis 0 uses tilt A, which acts on M; axis 1 uses tilt B, which acts on L.
            const LensSystem lens = tiltedSurface(1, axis == 0 ? a : 0, axis == 1 ? a : 0, 1, 0, 0);
            for (double t : {0.0, 0.02, -0.05}) {
                TraceRay ray;
                (axis == 0 ? ray.DirM : ray.DirL) = std::sin(t);
                ray.DirN = std::cos(t);
                ray.Distance = 25;
                ray.Radius = 0;
                ray.IndexBefore = 1;
                // Indices 1 then -1 make the plane a mirror.
                ray.IndexAfter = -1;
                // The sequence for each surface: enter its frame, trace it, then rotate into the
                // frame behind the mirror.
                EnterSurfaceFrame(ray, lens, 1);
                TraceSphere(ray, 1);
                RotateAfterReflection(ray, lens, 1);
                // The transverse cosine comes back negated and the axial one positive, as stored
                // directions behind a mirror are.
                EXPECT_NEAR(axis == 0 ? ray.DirM : ray.DirL, -std::sin(t), 1e-14) << a << " " << t;
                EXPECT_NEAR(axis == 0 ? ray.DirL : ray.DirM, 0, 1e-14);
                EXPECT_NEAR(ray.DirN, std::cos(t), 1e-14);
            }
        }
    }
}

TEST(SurfaceFrame, ImageFrameUsesTheElementAfterTheLastSurface) {
    // SurfaceCount is 3, so the image frame takes the decentre of element 4: x = 1.5 - 0.25 = 1.25
    // and y = -2 - 2 = -4.
    LensSystem lens = tiltedSurface(4, 0, 0, 0, 0.25f, 2);
    TraceRay ray = obliqueRay(5);
    EnterImageFrame(ray, lens);
    EXPECT_DOUBLE_EQ(ray.PosX, 1.25);
    EXPECT_DOUBLE_EQ(ray.PosY, -4);

    // With 125 surfaces the element after the last is 126, one past the range that the record test
    // shows for the tilt and decentre arrays.
    lens.SurfaceCount = 125;
    EXPECT_THROW(EnterImageFrame(ray, lens), IndexOutOfRangeError);
    EXPECT_THROW(EnterSurfaceFrame(ray, lens, -1), IndexOutOfRangeError);
}

// A ray that goes forward over a tilted mirror to the next surface and comes back over the same
// distances, leaving each frame it entered, is the ray it was: the backward legs of ghost paths
// retrace the forward frames exactly.
TEST(SurfaceFrame, LeavingTheFramesGoingBackUndoesEnteringThem) {
    struct Case {
        double a, b;
        float order, dx, dy;
    };
    // Orders 0 and 7 are included, because reversing must match whatever entering did, including
    // doing nothing.
    for (Case c : {Case{0, 0, 1, 0.3f, -0.4f}, Case{0.2, 0, 1, 0, 0}, Case{0, -0.3, 2, 0, 0},
                   Case{0.2, -0.3, 1, 0.3f, -0.4f}, Case{0.2, -0.3, 2, 0.3f, -0.4f},
                   Case{0.2, -0.3, 0, 0.3f, -0.4f}, Case{0.2, -0.3, 7, 0.3f, -0.4f}}) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.order);
        LensSystem lens = tiltedSurface(2, c.a, c.b, c.order, c.dx, c.dy);
        // Surface 3 gets its own tilts, decentre and order 2, so the return crosses two different
        // frames.
        lens.WorkTiltA[3] = -0.1;
        lens.WorkTiltB[3] = 0.05;
        lens.DecenterY[3] = 0.2f;
        lens.TiltOrder[3] = 2;
        const TraceRay start = obliqueRay(10);
        TraceRay ray = start;
        EnterSurfaceFrame(ray, lens, 2);
        // Shifting z by the gap places the ray relative to that vertex; the backward leg adds the
        // same amount back.
        ray.PosZ -= 10;
        RotateAfterReflection(ray, lens, 2);
        ray.Distance = 5;
        EnterSurfaceFrame(ray, lens, 3);
        ray.PosZ -= 5;

        // The backward leg uses negative distances and reverses the steps in the opposite order:
        // surface 3's frame, the rotation at 2, then surface 2's frame.
        ray.Distance = -5;
        LeaveSurfaceFrame(ray, lens, 3);
        UndoRotateAfterReflection(ray, lens, 2);
        ray.PosZ += 5;
        ray.Distance = -10;
        LeaveSurfaceFrame(ray, lens, 2);
        ray.PosZ += 10;
        expectSameRay(ray, start);
    }
}
