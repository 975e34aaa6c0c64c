/*
 * Tests TraceThroughSystem, which carries a ray from a point on the entrance pupil plane through
 * the lens surfaces and, when asked, on to the image distance. It also tests TraceChiefRay and the
 * vignetting checks. Small systems are built with addSurface, and results are checked against
 * closed forms and against the separate meridional trace. An optional callback receives the ray at
 * each surface; VignettingTest is such a callback, counting blocked surfaces into a PupilRaySet
 * that TallyVignetting then sorts.
 */
#include "core/RealRayLoop.h"
#include "base/Errors.h"
#include "core/MeridionalTrace.h"
#include "core/Vignetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace orvex;

namespace {

// Appends a surface after the current last one. IndexWL1[i] is the index after surface i, and the
// callers set IndexWL1[0] for object space.
void addSurface(LensSystem& lens, double radius, double thickness, double index,
                float type = surface_type::Sphere, double semiDiam = 50) {
    const int i = ++lens.SurfaceCount;
    lens.Radius[i] = radius;
    lens.Thickness[i] = thickness;
    lens.IndexWL1[i] = index;
    lens.SurfaceType[i] = type;
    lens.SemiDiam[i] = semiDiam;
    lens.TiltOrder[i] = 1;
}

LensSystem paraboloidMirror() {
    LensSystem lens;
    // Index −1 after the surface makes it a mirror, so its image distance is passed as −100.
    addSurface(lens, -200, 0, -1, surface_type::Conic);
    lens.Conic[1] = -1;
    lens.IndexWL1[0] = 1;
    return lens;
}

LensSystem singlet() {
    LensSystem lens;
    addSurface(lens, 50, 5, 1.5168);
    addSurface(lens, -50, 0, 1);
    lens.IndexWL1[0] = 1;
    return lens;
}

TraceSettings toImage(double distance) {
    TraceSettings settings;
    settings.imageDistanceMm = distance;
    return settings;
}

} // namespace

TEST(RealRayLoop, ParaboloidMirrorFocusesTheWholeBeamAtHalfItsRadius) {
    const LensSystem lens = paraboloidMirror();
    // The pairs are points on the entrance pupil plane. All four, including the off-axis ones,
    // must land on the axis.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 30.0}, {20.0, -25.0}, {-40.0, 10.0}}) {
        TraceRay ray;
        TraceThroughSystem(ray, lens, lens.IndexWL1, toImage(-100), x, y);
        EXPECT_NEAR(ray.PosX, 0, 1e-9);
        EXPECT_NEAR(ray.PosY, 0, 1e-9);
        EXPECT_GT(ray.DirN, 0);
    }
}

// The meridional and skew traces are independent: a skew ray must cross the axis where the Q-U ray does.
TEST(RealRayLoop, SkewRayCrossesTheAxisWhereTheMeridionalRayDoes) {
    const LensSystem lens = singlet();
    for (double h : {0.01, 5.0, 12.0}) {
        TraceRay mer;
        mer.MerQ = h;
        for (int i = 1; i <= lens.SurfaceCount; ++i) {
            mer.Radius = lens.Radius[i];
            mer.Distance = lens.Thickness[i];
            // Surface 1 has air in front of it, and each later surface takes the index after the
            // previous one.
            mer.IndexBefore = i == 1 ? 1 : lens.IndexWL1[i - 1];
            mer.IndexAfter = lens.IndexWL1[i];
            TraceMeridionalSphere(mer, i);
        }
        // The last thickness is 0, so the crossing is measured from the last vertex, the same
        // place the image distance starts.
        const double crossing = -mer.MerQAfter / std::sin(mer.MerUAfter);
        TraceRay ray;
        TraceThroughSystem(ray, lens, lens.IndexWL1, toImage(crossing), 0.0, h);
        EXPECT_NEAR(ray.PosY, 0, 1e-9) << h;
    }
}

TEST(RealRayLoop, RaysStartOnTheEntrancePupilPlane) {
    LensSystem lens;
    addSurface(lens, kFlatRadius, 0, 1);
    const double angle = 0.1;
    for (double E : {0.0, 10.0, -4.0}) {
        // With E = 10, the ray rises from 2 by 10 tan 0.1 ≈ 1.003 before reaching the surface,
        // then by 30 tan 0.1 more on the way to the image.
        TraceSettings settings = toImage(30);
        settings.entrancePupilMm = E;
        settings.beamM = std::sin(angle);
        settings.beamN = std::cos(angle);
        std::vector<double> heights;
        TraceRay ray;
        TraceThroughSystem(ray, lens, lens.IndexWL1, settings, 0.5, 2.0,
                           [&](int, const TraceRay& r) { heights.push_back(r.PosY); });
        ASSERT_EQ(heights.size(), 1u);
        EXPECT_NEAR(heights[0], 2 + E * std::tan(angle), 1e-6) << E;
        EXPECT_NEAR(ray.PosY, 2 + (E + 30) * std::tan(angle), 1e-6) << E;
        EXPECT_NEAR(ray.PosX, 0.5, 1e-12);
    }
}

TEST(RealRayLoop, FiniteObjectRaysLeaveTheObjectPoint) {
    LensSystem lens;
    addSurface(lens, kFlatRadius, 0, 1);
    lens.ObjectDistance = 100;
    TraceSettings settings = toImage(100);
    settings.objectHeightMm = 5;
    // Object distance 100 with the pupil at 20 puts the object point 80 before the pupil plane.
    // The path from it to (1, 0) has length √(1 + 25 + 6400).
    settings.entrancePupilMm = 20;
    TraceRay ray;
    TraceThroughSystem(ray, lens, lens.IndexWL1, settings, 1.0, 0.0);
    const double P = std::sqrt(1 + 25 + 80 * 80);
    EXPECT_NEAR(ray.ObjectPath, P, 1e-12);
    // From the object point at 80 mm before the pupil plane, through (1, 0) on it, then 120 mm further.
    EXPECT_NEAR(ray.PosY, -5 * 120 / 80.0, 1e-9);
    // Over the further 120, x grows by 120/80 = 1.5 and y falls by 5 × 120/80, ending at 2.5 and
    // −7.5.
    EXPECT_NEAR(ray.PosX, 1 + 120 / 80.0, 1e-9);
}

// Behind a 45 degree fold the frames follow the reflected beam: parallel rays stay parallel to the axis.
TEST(RealRayLoop, FoldMirrorFramesFollowTheReflectedBeam) {
    LensSystem lens;
    addSurface(lens, kFlatRadius, -50, -1);
    lens.WorkTiltA[1] = std::numbers::pi / 4;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.5, 1.0}, {-2.0, -3.0}}) {
        TraceRay ray;
        TraceThroughSystem(ray, lens, lens.IndexWL1, toImage(-50), x, y);
        // The flat radius held by the design is a sphere of curvature 1e-11: near, not exactly, plane.
        EXPECT_NEAR(ray.DirL, 0, 1e-10);
        EXPECT_NEAR(ray.DirM, 0, 1e-10);
        EXPECT_NEAR(ray.DirN, 1, 1e-10);
        // Behind the fold the test pins only the size of y, and x unchanged.
        EXPECT_NEAR(std::abs(ray.PosY), std::abs(y), 1e-8);
        EXPECT_NEAR(ray.PosX, x, 1e-8);
    }
}

// Only the image step reads wavelength 1's array: with its last element 0 (a fault) only that step fails.
TEST(RealRayLoop, ImageStepTakesItsIndexFromWavelengthOne) {
    LensSystem lens = singlet();
    // The copy is taken before the fault, so the surfaces trace with good indices while
    // lens.IndexWL1 holds the 0.
    const SurfaceIndices traced = lens.IndexWL1;
    lens.IndexWL1[2] = 0;
    TraceRay ray;
    TraceSettings lastSurface = toImage(40);
    lastSurface.traceToImage = false;
    EXPECT_NO_THROW(TraceThroughSystem(ray, lens, traced, lastSurface, 0.0, 1.0));
    EXPECT_THROW(TraceThroughSystem(ray, lens, traced, toImage(40), 0.0, 1.0), DivisionByZeroError);
}

TEST(RealRayLoop, SinglePrecisionIndexArraysTraceToo) {
    const LensSystem lens = singlet();
    // A float copy of the indices. It traces to within 1e-5 of the double result but not
    // identically, which shows the float values are the ones used.
    BoundedArray<float, 0, 102> single;
    for (int i = 0; i <= 2; ++i)
        single[i] = static_cast<float>(lens.IndexWL1[i]);
    TraceRay a, b;
    TraceThroughSystem(a, lens, lens.IndexWL1, toImage(40), 0.0, 8.0);
    TraceThroughSystem(b, lens, single, toImage(40), 0.0, 8.0);
    EXPECT_NEAR(a.PosY, b.PosY, 1e-5);
    EXPECT_NE(a.PosY, b.PosY);
}

TEST(RealRayLoop, FailingRayReportsItsSurface) {
    LensSystem lens;
    // After surface 1 the ray is still about 15 high, above radius 10 of surface 2, so the miss is
    // reported there.
    addSurface(lens, 100, 10, 1.5);
    addSurface(lens, -10, 0, 1);
    TraceRay ray;
    try {
        TraceThroughSystem(ray, lens, lens.IndexWL1, toImage(50), 0.0, 15.0);
        FAIL() << "no error";
    } catch (const RayMissError& e) {
        EXPECT_EQ(e.surface(), 2);
    }
}

TEST(RealRayLoop, SurfaceOfAnUnknownTypeIsSkipped) {
    LensSystem lens;
    // Type 7 matches no surface type, so the ray passes unchanged: the callback still sees height
    // 15, and the ray ends at 15.
    addSurface(lens, 10, 0, 1.5, 7);
    TraceRay ray;
    std::vector<double> heights;
    TraceThroughSystem(ray, lens, lens.IndexWL1, toImage(20), 0.0, 15.0,
                       [&](int, const TraceRay& r) { heights.push_back(r.PosY); });
    EXPECT_EQ(heights, std::vector<double>{15.0});
    EXPECT_NEAR(ray.PosY, 15, 1e-12);
}

TEST(ChiefRay, EndsOnTheParaxialImagePlane) {
    LensSystem lens = singlet();
    ParaxialData paraxial;
    // On axis (BeamN 1, BeamM 0) the chief ray ends at the origin after the back focal length.
    paraxial.BeamN = 1;
    paraxial.Bfl = 47;
    TraceRay onAxis = TraceChiefRay(lens, paraxial);
    EXPECT_DOUBLE_EQ(onAxis.PosX, 0);
    EXPECT_DOUBLE_EQ(onAxis.PosY, 0);

    LensSystem window;
    addSurface(window, kFlatRadius, 0, 1);
    const double angle = 0.05;
    paraxial.BeamM = std::sin(angle);
    paraxial.BeamN = std::cos(angle);
    paraxial.EntrancePupil = 20;
    paraxial.Bfl = 100;
    const TraceRay chief = TraceChiefRay(window, paraxial);
    // The chief ray starts at the pupil centre and travels E + Bfl = 120 at the beam angle.
    EXPECT_NEAR(chief.PosY, 120 * std::tan(angle), 1e-6);
    EXPECT_NEAR(chief.PosX, 0, 1e-15);
}

TEST(Vignetting, StandardTestHasAMarginAndScreensBlockTheirAnnulus) {
    LensSystem lens;
    addSurface(lens, kFlatRadius, 0, 1, surface_type::Sphere, 10);
    addSurface(lens, kFlatRadius, 0, 1, surface_type::ObsScreen, 10);
    lens.ObsInner[2] = 3;
    addSurface(lens, kFlatRadius, 0, 1, 5, 1);
    struct Case {
        int surface;
        double r;
        bool blocked;
    };
    for (Case c :
         {Case{1, 9, false}, Case{1, 10.05, false}, Case{1, 10.2, true}, Case{2, 2, false}, Case{2, 3, false},
          Case{2, 5, true}, Case{2, 10, false}, Case{2, 11, false}, Case{3, 20, false}}) {
        TraceRay ray;
        ray.PosX = 0.6 * c.r;
        ray.PosY = 0.8 * c.r;
        EXPECT_EQ(IsVignetted(lens, c.surface, ray), c.blocked) << c.surface << " " << c.r;
    }
    TraceRay ray;
    ray.PosY = 10.05;
    // With a margin of 0.0, 10.05 is blocked.
    EXPECT_TRUE(IsVignetted(lens, 1, ray, 0.0));
}

TEST(Vignetting, LoopCountsHitsAndTalliesRaysThatStillReachTheImage) {
    LensSystem lens;
    // A screen with inner 2 and semi-diameter 20, followed 10 later by a surface of semi-diameter
    // 4.
    addSurface(lens, kFlatRadius, 10, 1, surface_type::ObsScreen, 20);
    lens.ObsInner[1] = 2;
    addSurface(lens, kFlatRadius, 0, 1, surface_type::Sphere, 4);
    auto set = std::make_unique<PupilRaySet>();
    struct Case {
        double y;
        float hits;
    };
    // Heights 0 and 1.5 pass both surfaces, 3 is blocked by the screen only, and 5 is blocked by
    // both.
    for (Case c : {Case{0, 0}, Case{1.5, 0}, Case{3, 1}, Case{5, 2}}) {
        // VignetteHits is reset for each ray because the callback only adds to it.
        set->VignetteHits = 0;
        TraceRay ray;
        TraceThroughSystem(ray, lens, lens.IndexWL1, toImage(5), 0.0, c.y, VignettingTest{lens, *set});
        EXPECT_EQ(set->VignetteHits, c.hits) << c.y;
        // A blocked ray is still traced to the image, and through these flat surfaces its height
        // is unchanged.
        EXPECT_NEAR(ray.PosY, c.y, 1e-12);
        // The two rays with no hits are tallied as passed and the two with hits as vignetted.
        TallyVignetting(*set);
    }
    EXPECT_EQ(set->PassedCount, 2);
    EXPECT_EQ(set->VignettedCount, 2);
}
