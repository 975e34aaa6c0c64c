#include "analysis/geometric/GhostPath.h"
#include "GeometricDesigns.h"
#include "analysis/geometric/GhostTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvex::analysis {
namespace {

using geometric_designs::addSurface;

constexpr double kDegree = std::numbers::pi / 180;

// A plate of index 1.5, 10 mm thick, tilted about X by tiltA, then 5 mm of air to a dummy surface that
// turns the axis back, 50 mm before the image; a beam of 5 mm half-diameter on the axis.
LensSystem tiltedPlate(double tiltA) {
    LensSystem lens;
    lens.WLCount = 1;
    lens.IndexWL1[0] = 1;
    addSurface(lens, 0, 10, 20);
    lens.IndexWL1[1] = 1.5;
    addSurface(lens, 0, 5, 20);
    addSurface(lens, 0, 0, 50);
    lens.WorkTiltA[1] = tiltA;
    lens.WorkTiltA[3] = -tiltA;
    lens.BeamHalfDiam = 5;
    return lens;
}

} // namespace

// The fan's rays of the plate's internal ghost leave the restoring surface parallel to the axis, as the
// beam does; going back inside the plate they once turned by the plate's tilt a second time.
TEST(GhostPathFan, GhostOfATiltedPlateLeavesParallelToTheAxis) {
    const auto ghost = MakeGhostSystem(tiltedPlate(5 * kDegree), 20, 50);
    const GhostSection section = PlaceGhostSection(*ghost);
    const std::vector<GhostPathRay> fan = TraceGhostPathFan(*ghost, ParaxialData{}, section, 2, 1, 20);
    ASSERT_EQ(fan.size(), 13u);
    for (const GhostPathRay& ray : fan) {
        ASSERT_TRUE(ray.landed);
        // Start, 1, 2 forward, 1 back, 2, 3, the image plane and its point behind it.
        ASSERT_EQ(ray.points.size(), 8u);
        const SectionPoint& dummy = ray.points[5];
        const SectionPoint& image = ray.points[6];
        EXPECT_NEAR(image.z - dummy.z, 50, 1e-9);
        EXPECT_NEAR(image.y, dummy.y, 1e-9);
    }
}

} // namespace orvex::analysis
