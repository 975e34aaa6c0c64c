/*
 * Tests the footprint of the entrance beam on a chosen surface. FootprintGrid lays out the beam
 * samples, and computeFootprint traces them through the design to that surface. Each ray that
 * arrives gets a dot marked passed, stopped at this surface or stopped before it. The tests check
 * the counts, the vignetting text and which surface or field choices are refused. Most cases use
 * two flat windows in air, where the radius of a dot tells its fate.
 */
#include "LayoutDesigns.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "base/NumberText.h"
#include "layout/Footprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace orvex;
using namespace orvex::layout;
using namespace orvex::layout_designs;

namespace {

// The radius as the aperture test takes it.
double radiusOf(const FootprintDot& d) {
    // The tests compare this radius with the surface semi-diameters to predict each dot's fate.
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Dots only exist for rays that reached the surface, so rays that missed a surface are not counted
// here.
std::size_t countFate(const FootprintResult& r, FootprintFate fate) {
    return static_cast<std::size_t>(std::count_if(r.dots.begin(), r.dots.end(),
                                                  [fate](const FootprintDot& d) { return d.fate == fate; }));
}

// Two flat windows in air, the beam filling the first; the stop on surface 1.
LensSystem twoWindows(double sd1, double sd2) {
    LensSystem lens = emptyDesign(10);
    addSurface(lens, 0, 20, sd1);
    addSurface(lens, 0, 0, sd2);
    // Field 1 is on axis and field 2 is 5 high; the finite-object test relies on this height.
    lens.FieldY1 = 0;
    lens.FieldY2 = 5;
    return lens;
}

} // namespace

TEST(Footprint, GridCountsOfTheEntranceBeam) {
    struct Case {
        double h0;
        std::size_t samples;
    };
    // The grid is the centre plus the listed samples: 1961 + 1 = 1962, the traced count used
    // throughout.
    for (const Case c : {Case{50, 1961}, Case{12.7, 1961}, Case{101.6, 1952}}) {
        const std::vector<BeamSample> grid = FootprintGrid(c.h0);
        EXPECT_EQ(grid.size(), c.samples + 1) << c.h0;
        EXPECT_EQ(grid[0].x, 0);
        EXPECT_EQ(grid[0].y, 0);
        EXPECT_NEAR(grid[1].y, c.h0, 1e-12); // the top row first
    }
    // A beam of height zero still traces its centre ray.
    EXPECT_EQ(FootprintGrid(0).size(), 1u);
    // A beam beyond single precision (1E+39 read from a file) or far beyond it: the centre alone, at
    // once, where the row loop ran for ever.
    for (const double h0 : {1e39, -1e39, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(FootprintGrid(h0).size(), 1u) << h0;
}

TEST(Footprint, NothingStoppedShowsOnlyPassedDotsFillingTheApertureToItsRim) {
    const LensSystem lens = twoWindows(10, 20);
    // The semi-diameter of surface 1 equals the beam half-diameter of 10, so every ray passes and
    // the outermost dots sit on the rim.
    const FootprintResult r = computeFootprint(lens, paraxialWithImageAt(100), 1, 1);
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_EQ(r.tracedCount, 1962);
    EXPECT_EQ(r.passedCount, 1962);
    EXPECT_EQ(r.vignettingText, "0.00");
    EXPECT_EQ(countFate(r, FootprintFate::Passed), 1962u);
    double reach = 0;
    for (const FootprintDot& d : r.dots)
        reach = std::max(reach, std::hypot(d.x, d.y));
    EXPECT_NEAR(reach, 10, 1e-6);
}

TEST(Footprint, StoppedRaysAreColouredByWhereTheyWereStopped) {
    // Surface 1 clips the beam to 8 of its 10 mm; surface 2 clips it to 6.
    const LensSystem lens = twoWindows(7.9, 5.9);
    const ParaxialData paraxial = paraxialWithImageAt(100);
    const FootprintResult atFirst = computeFootprint(lens, paraxial, 1, 1);
    const FootprintResult atSecond = computeFootprint(lens, paraxial, 2, 1);
    for (const FootprintDot& d : atSecond.dots) {
        const double r = radiusOf(d);
        // Every ray past surface 1's limit is also past surface 2's, so none is expected to be
        // StoppedBefore.
        const FootprintFate expected = r > 6 ? FootprintFate::StoppedHere : FootprintFate::Passed;
        EXPECT_EQ(d.fate, expected) << r; // a ray stopped at both surfaces is dark grey
    }
    // Surface 1 has no earlier surface, so StoppedBefore cannot occur there.
    EXPECT_EQ(countFate(atFirst, FootprintFate::StoppedBefore), 0u);
    EXPECT_GT(countFate(atFirst, FootprintFate::StoppedHere), 0u);
    // Every traced ray counts as either vignetted or passed.
    EXPECT_EQ(atFirst.vignettedCount + atFirst.passedCount, 1962);

    // A smaller first surface stops rays that the second would pass: light grey on surface 2.
    const LensSystem narrowFirst = twoWindows(5.9, 7.9);
    const FootprintResult later = computeFootprint(narrowFirst, paraxial, 2, 1);
    for (const FootprintDot& d : later.dots) {
        const double r = radiusOf(d);
        const FootprintFate expected = r > 8   ? FootprintFate::StoppedHere
                                       : r > 6 ? FootprintFate::StoppedBefore
                                               : FootprintFate::Passed;
        EXPECT_EQ(d.fate, expected) << r;
    }
    // The text is the vignetted share of traced rays as a percentage in float, to two decimals.
    EXPECT_EQ(later.vignettingText,
              numtext::fixedText(100.0f * float(later.vignettedCount) / float(later.tracedCount), 2));
}

TEST(Footprint, ObscurationScreenStopsItsRingAndPassesItsHole) {
    LensSystem lens = twoWindows(10, 20);
    // The screen stops only the ring between ObsInner 2 and SemiDiam 4; its hole and the region
    // outside 4 pass.
    lens.SurfaceType[1] = surface_type::ObsScreen;
    lens.SemiDiam[1] = 4;
    lens.ObsInner[1] = 2;
    const FootprintResult r = computeFootprint(lens, paraxialWithImageAt(100), 1, 1);
    for (const FootprintDot& d : r.dots) {
        const double radius = radiusOf(d);
        EXPECT_EQ(d.fate, radius > 2 && radius < 4 ? FootprintFate::StoppedHere : FootprintFate::Passed)
            << radius;
    }
}

TEST(Footprint, ChiefRayCrossesTheStopAtItsCentre) {
    for (const char* name : {"CookeTriplet", "Cassegrain", "Newtonian"}) {
        // dots[0] is the centre ray of the grid, taken as the chief ray. In each design and field
        // 1 to 4 it must cross the stop within 5% of the stop's semi-diameter.
        auto ws = test::openReferenceDesign(name);
        const int stop = ws->lens.Stop;
        const double sd = ws->lens.SemiDiam[stop];
        for (int field = 1; field <= 4; ++field) {
            const FootprintResult r = computeFootprint(ws->lens, ws->paraxial, stop, field);
            ASSERT_TRUE(r.valid) << name;
            EXPECT_LT(std::hypot(r.dots[0].x, r.dots[0].y), 0.05 * sd) << name << " field " << field;
        }
    }
    // Away from the stop the full-field chief ray is far off the centre.
    auto ws = test::openReferenceDesign("CookeTriplet");
    const FootprintResult first = computeFootprint(ws->lens, ws->paraxial, 1, 4);
    // On the triplet's first surface the full-field chief ray lies beyond 40% of that surface's
    // semi-diameter.
    EXPECT_GT(std::fabs(first.dots[0].y), 0.4 * ws->lens.SemiDiam[1]);
}

TEST(Footprint, FiniteObjectFieldStartsAtTheObjectHeight) {
    LensSystem lens = twoWindows(10, 20);
    lens.ObjectDistance = 100;
    const FootprintResult r = computeFootprint(lens, paraxialWithImageAt(100), 2, 2);
    ASSERT_TRUE(r.valid);
    // The centre ray runs from the object point at height 5 through the middle of surface 1.
    EXPECT_NEAR(r.dots[0].x, 0, 1e-12);
    // The ray starts 100 mm before surface 1 at height 5 and crosses the axis there. It has fallen
    // 5 × 20 / 100 = 1 by surface 2, 20 mm on.
    EXPECT_NEAR(r.dots[0].y, -5.0 * 20 / 100, 1e-9);
}

TEST(Footprint, RaysThatMissASurfaceCountAsStoppedAndBadChoicesAreRefused) {
    LensSystem lens = emptyDesign(10);
    // The beam half-diameter of 10 exceeds this surface's radius of 8, so outer rays cannot meet
    // the sphere.
    addSurface(lens, 8, 5, 9, 1.5);
    addSurface(lens, 0, 0, 20);
    const FootprintResult r = computeFootprint(lens, paraxialWithImageAt(20), 2, 1);
    ASSERT_TRUE(r.valid);
    EXPECT_GT(r.failedCount, 0);
    EXPECT_EQ(r.tracedCount, 1962);
    // Rays that miss still count as traced and vignetted but leave no dot.
    EXPECT_EQ(r.passedCount + r.vignettedCount, 1962);
    EXPECT_EQ(r.dots.size(), static_cast<std::size_t>(1962 - r.failedCount));

    struct Case {
        int surface;
        int field;
        const char* status;
    };
    // This design has two surfaces and two fields, and surface 2 has semi-diameter 0. Surfaces 0
    // and 3 and field 5 are out of range, and surface 2 has no aperture.
    LensSystem noAperture = twoWindows(10, 0);
    for (const Case c : {Case{0, 1, "Invalid Surface Number!"}, Case{3, 1, "Invalid Surface Number!"},
                         Case{2, 1, "Surface 2 has no semi-diameter"}, Case{1, 5, "Invalid Field Number!"}}) {
        const FootprintResult refused =
            computeFootprint(noAperture, paraxialWithImageAt(20), c.surface, c.field);
        EXPECT_FALSE(refused.valid);
        EXPECT_EQ(refused.status, c.status);
    }
}
