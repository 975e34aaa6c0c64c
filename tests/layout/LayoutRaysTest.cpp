/*
 * Tests TraceLayoutRay, which follows one ray from a start height through the design and returns
 * how it ended (Image, Stopped or Failed), the surface it ended at, and one point per surface
 * reached, each in that surface's own frame. placed() turns those points into layout coordinates
 * through the placement. Also covered: LayoutRayStopped on an obscuration screen and a rim, the
 * heights from FanStartHeights, and ChiefHeightOnSurface1, including its division by zero.
 */
#include "LayoutDesigns.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "base/Errors.h"
#include "layout/LayoutRays.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::layout;
using namespace orvex::layout_designs;

namespace {

// Converts a ray point from its surface's frame to layout coordinates. It needs a placement
// computed for the same lens and paraxial data as the trace.
LayoutPoint placed(const LayoutPlacement& p, const LayoutRayPoint& point) {
    return PlaceOnSurface(p, point.surface, point.local);
}

} // namespace

TEST(LayoutRay, FollowsTheFoldAndEndsOnTheImagePlane) {
    const LensSystem lens = foldMirror();
    const ParaxialData paraxial = paraxialWithImageAt(-30);
    const LayoutPlacement p = PlaceSurfaceVertices(lens, paraxial);
    // The last argument asks that apertures stop the ray. The ray starts at height 5.
    const LayoutRayPath path = TraceLayoutRay(lens, paraxial, {}, 5, true);
    ASSERT_EQ(path.end, RayEnd::Image);
    ASSERT_EQ(path.points.size(), 4u);
    // At height 5 the ray meets the 45 degree mirror at z = 100 - 5 = 95. It then runs along -Y to
    // surface 3 at -50 and to the image at -80.
    const LayoutPoint expected[] = {{0, 5, 0}, {0, 5, 95}, {0, -50, 95}, {0, -80, 95}};
    // A flat surface is a sphere of 1e11 mm: its slope at the mirror's rim moves the ray by 1e-8 mm.
    for (std::size_t k = 0; k < 4; ++k) {
        const LayoutPoint g = placed(p, path.points[k]);
        EXPECT_NEAR(g.x, expected[k].x, 1e-7) << k;
        EXPECT_NEAR(g.y, expected[k].y, 1e-7) << k;
        EXPECT_NEAR(g.z, expected[k].z, 1e-7) << k;
    }
}

TEST(LayoutRay, EveryRayOfTheReferenceTelescopesEndsOnTheirImagePlanes) {
    for (const char* name : {"Newtonian", "Cassegrain", "CookeTriplet"}) {
        auto ws = test::openReferenceDesign(name);
        const LensSystem& lens = ws->lens;
        const LayoutPlacement p = PlaceSurfaceVertices(lens, ws->paraxial);
        const int image = lens.SurfaceCount + 1;
        const LayoutPoint vertex{p.VertexX[image], p.VertexY[image], p.VertexZ[image]};
        // With 4 rays per side the fan has 9 heights from +BeamHalfDiam to -BeamHalfDiam,
        // including 0, so the axial case below is always reached.
        for (double y : FanStartHeights(0, lens.BeamHalfDiam, 4)) {
            const LayoutRayPath path = TraceLayoutRay(lens, ws->paraxial, {}, y, false);
            ASSERT_EQ(path.end, RayEnd::Image) << name << " " << y;
            const LayoutPoint end = placed(p, path.points.back());
            // On axis every ray meets the image plane close to its vertex: the paraxial focus.
            const double miss = std::hypot(end.x - vertex.x, end.y - vertex.y, end.z - vertex.z);
            // Rays off the axis may land up to 0.05 mm from the vertex, while the axial ray must
            // hit it within 1e-9.
            EXPECT_LT(miss, 0.05) << name << " " << y;
            if (y == 0) {
                EXPECT_LT(miss, 1e-9) << name;
            }
        }
    }
}

TEST(LayoutRay, StopsAtAnApertureOnlyWhenAskedAndEndsWhereItMisses) {
    LensSystem lens = emptyDesign(5);
    addSurface(lens, 0, 10, 3);
    addSurface(lens, 6, 5, 5.9, 1.5);
    addSurface(lens, 0, 0, 10);
    const ParaxialData paraxial = paraxialWithImageAt(20);

    // The ray at height 4 is above the rim of 3 given to surface 1. It is stopped there only
    // because stopping was asked for, and it keeps only the point on surface 1.
    const LayoutRayPath stopped = TraceLayoutRay(lens, paraxial, {}, 4, true);
    EXPECT_EQ(stopped.end, RayEnd::Stopped);
    EXPECT_EQ(stopped.endSurface, 1);
    EXPECT_EQ(stopped.points.size(), 1u);
    const LayoutRayPath through = TraceLayoutRay(lens, paraxial, {}, 4, false);
    EXPECT_EQ(through.end, RayEnd::Image);
    // Without stopping, the ray reaches surfaces 1 to 3 and the image: 4 points.
    EXPECT_EQ(through.points.size(), 4u);

    // Above the sphere's radius the ray cannot meet surface 2: it ends after surface 1, without an error.
    const LayoutRayPath missed = TraceLayoutRay(lens, paraxial, {}, 6.5, false);
    EXPECT_EQ(missed.end, RayEnd::Failed);
    EXPECT_EQ(missed.endSurface, 2);
    ASSERT_EQ(missed.points.size(), 1u);
    EXPECT_EQ(missed.points[0].surface, 1);
}

TEST(LayoutRay, ObscurationScreenStopsOnItsRingAndPassesItsHole) {
    LensSystem lens = emptyDesign(10);
    addSurface(lens, 0, 10, 8, 1, surface_type::ObsScreen);
    lens.ObsInner[1] = 2; // a radius
    addSurface(lens, 0, 0, 20);
    struct Case {
        double y;
        bool stopped;
    };
    // The screen blocks the ring from radius 2 out to 8. The hole edge at 2 and the outer edge at
    // 8 both pass, and so does anything beyond 8.
    for (const Case c :
         {Case{0, false}, Case{2, false}, Case{2.5, true}, Case{7.9, true}, Case{8, false}, Case{9, false}})
        EXPECT_EQ(LayoutRayStopped(lens, 1, 0, c.y), c.stopped) << c.y;
    // Surface 2's rim is 20: hypot(12, 16) is exactly 20 and passes, while hypot(12, 16.1), about
    // 20.08, is stopped.
    EXPECT_TRUE(LayoutRayStopped(lens, 2, 12, 16.1));
    EXPECT_FALSE(LayoutRayStopped(lens, 2, 12, 16)); // exactly on the rim passes
}

TEST(LayoutRay, FanHeightsAndChiefRayHeight) {
    EXPECT_TRUE(FanStartHeights(0, 5, 0).empty());
    // FanStartHeights(centre, half, n) gives 2n + 1 heights from centre + half down to centre -
    // half in steps of half / n, and none for n = 0. For example, (1, 5, 2) steps by 2.5 from 6 to
    // -4.
    EXPECT_EQ(FanStartHeights(0, 5, 1), (std::vector<double>{5, 0, -5}));
    EXPECT_EQ(FanStartHeights(1, 5, 2), (std::vector<double>{6, 3.5, 1, -1.5, -4}));

    LensSystem lens = emptyDesign(5);
    addSurface(lens, 0, 0, 10);
    const ParaxialData paraxial = paraxialWithImageAt(0, 20);
    // With ObjectDistance not yet set, the field is taken as an angle: 0.1 rad through a pupil 20
    // before surface 1 gives 20 * tan(0.1).
    EXPECT_NEAR(ChiefHeightOnSurface1(lens, paraxial, {0.1, 0}), 20 * std::tan(0.1), 1e-12);
    lens.ObjectDistance = 100;
    // From the object point at height 10, 100 before surface 1, through the pupil centre 20 before it.
    EXPECT_NEAR(ChiefHeightOnSurface1(lens, paraxial, {0, 10}), -2.5, 1e-12);
    lens.ObjectDistance = 20;
    // With the object at the pupil, the chief ray's slope has a zero denominator, and the call
    // throws DivisionByZeroError.
    EXPECT_THROW(ChiefHeightOnSurface1(lens, paraxial, {0, 10}), DivisionByZeroError);
}
