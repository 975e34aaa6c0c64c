#include "analysis/geometric/GhostPath.h"
#include "AberrationDesigns.h"
#include "GeometricDesigns.h"
#include "analysis/geometric/GhostTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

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

// Two air-spaced flat surfaces: the first turned about Y by tiltB, the second decentred in X by dx.
LensSystem turnedAboutY(double tiltB, float dx) {
    LensSystem lens;
    lens.WLCount = 1;
    lens.IndexWL1[0] = 1;
    addSurface(lens, 0, 100, 10);
    addSurface(lens, 0, 0, 10);
    lens.WorkTiltB[1] = tiltB;
    lens.DecenterX[2] = dx;
    lens.BeamHalfDiam = 5;
    return lens;
}

} // namespace

// The section is placed as the 2D layout places a design: the image plane at the actual back focal
// length and the vertex behind it on it; a turn about Y shortens the axial step to t cos b and moves a
// decentre in X along the axis by -dx sin b; a 45 degree diagonal sends the image plane off to the side.
TEST(GhostSectionPlacement, VerticesFollowTheTiltsAndDecentres) {
    const auto plate = MakeGhostSystem(tiltedPlate(0), 20, 50);
    const GhostSection straight = PlaceGhostSection(*plate);
    const double expectedZ[] = {0, 0, 10, 15, 65, 65};
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(straight.placement.VertexZ[k], expectedZ[k], 1e-12) << k;
    EXPECT_NEAR(straight.maxZ, 65, 1e-12);
    EXPECT_NEAR(straight.top, 50, 1e-12);
    EXPECT_NEAR(straight.bottom, -50, 1e-12);

    const double b = 10 * kDegree;
    const auto turned = MakeGhostSystem(turnedAboutY(b, 3), 20, 40);
    const GhostSection sideways = PlaceGhostSection(*turned);
    EXPECT_NEAR(sideways.placement.VertexZ[2], 100 * std::cos(b) - 3 * std::sin(b), 1e-9);
    EXPECT_NEAR(sideways.placement.VertexZ[3] - sideways.placement.VertexZ[2], 40 * std::cos(b), 1e-9);

    const auto ws = test::referenceDesign("Newtonian");
    const auto newtonian = MakeGhostSystem(ws->lens, 10, ws->paraxial.Bfl);
    const GhostSection folded = PlaceGhostSection(*newtonian);
    EXPECT_NEAR(folded.placement.VertexZ[2], 828, 1e-9);
    EXPECT_NEAR(folded.placement.VertexZ[3], 28, 1e-9);
    EXPECT_NEAR(folded.placement.VertexZ[4], 28, 1e-6);
    EXPECT_NEAR(std::fabs(folded.placement.VertexY[4]), ws->paraxial.Bfl, 1e-6);
    EXPECT_NEAR(folded.placement.VertexY[5], folded.placement.VertexY[4], 1e-12);
}

// The fan crosses the plane of surface 1 from the chief ray's height + b down to - b in steps of b / 6;
// an untilted plate on the axis leaves every ray at its height, and a ray beyond a semi-diameter ends
// there, exactly at it and without tolerance.
TEST(GhostPathFan, StartsAcrossTheBeamAndEndsWhereASurfaceStopsIt) {
    struct Case {
        double firstSemiDiam;
        int landed;
    };
    for (Case c : {Case{20, 13}, Case{5, 13}, Case{3.4, 9}}) {
        LensSystem lens = tiltedPlate(0);
        lens.SemiDiam[1] = c.firstSemiDiam;
        const auto ghost = MakeGhostSystem(lens, 20, 50);
        const std::vector<GhostPathRay> fan =
            TraceGhostPathFan(*ghost, ParaxialData{}, PlaceGhostSection(*ghost), 0, 0, 20);
        ASSERT_EQ(fan.size(), 13u);
        int landed = 0;
        for (std::size_t r = 0; r < fan.size(); ++r) {
            const double y0 = 5 - static_cast<double>(r) * 5 / 6;
            const GhostPathRay& ray = fan[r];
            EXPECT_NEAR(ray.points.front().y, y0, 1e-9);
            if (!ray.landed) {
                EXPECT_EQ(ray.points.size(), 2u); // the start and surface 1
                continue;
            }
            ++landed;
            EXPECT_NEAR(ray.points.back().y, y0, 1e-9);
            EXPECT_NEAR(ray.points.back().z, 65, 1e-9);
        }
        EXPECT_EQ(landed, c.landed) << c.firstSemiDiam;
    }
}

// Glass elements are closed as in the 2D layout: a singlet of equal semi-diameters gets a line from rim
// to rim at the top and the bottom; a surface whose semi-diameter exceeds its radius ends the drawing
// with a note and no rays.
TEST(GhostSectionDrawing, ClosesTheElementsAndStopsAtASurfaceItCannotDraw) {
    LensSystem lens = geometric_designs::bk7Singlet(4);
    const auto ghost = MakeGhostSystem(lens, 5, 96.7);
    const GhostSection section = PlaceGhostSection(*ghost);
    const GhostPathPicture drawn = DrawGhostSection(*ghost, ParaxialData{}, section, 0, 0, 20);
    ASSERT_TRUE(drawn.complete);
    EXPECT_TRUE(drawn.picture.notes.empty());
    const double R = lens.Radius[1];
    const double sag = R - std::sqrt(R * R - 15 * 15);
    auto hasRimLine = [&](double y) {
        return std::any_of(drawn.picture.items.begin(), drawn.picture.items.end(), [&](const auto& item) {
            const auto* line = std::get_if<layout::PictureLine>(&item);
            return line && line->colour == layout::rgbRef(0, 0, 255) && std::fabs(line->y1 - y) < 1e-9 &&
                   std::fabs(line->y2 - y) < 1e-9 &&
                   std::fabs(std::fabs(line->x2 - line->x1) - (4 - 2 * sag)) < 1e-9;
        });
    };
    EXPECT_TRUE(hasRimLine(15));
    EXPECT_TRUE(hasRimLine(-15));
    const auto rays =
        std::count_if(drawn.picture.items.begin(), drawn.picture.items.end(), [](const auto& item) {
            const auto* line = std::get_if<layout::PictureLine>(&item);
            return line && line->colour == layout::rgbRef(200, 0, 0);
        });
    EXPECT_GT(rays, 13);

    ghost->SemiDiam[2] = 2 * std::fabs(ghost->Radius[2]);
    const GhostPathPicture stopped = DrawGhostSection(*ghost, ParaxialData{}, section, 0, 0, 20);
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(stopped.picture.notes,
              std::vector<std::string>{"Surface 2 not drawn: its semi-diameter is larger than its radius"});
    EXPECT_TRUE(
        std::none_of(stopped.picture.items.begin(), stopped.picture.items.end(), [](const auto& item) {
            const auto* line = std::get_if<layout::PictureLine>(&item);
            return line && line->colour == layout::rgbRef(200, 0, 0);
        }));
}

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
