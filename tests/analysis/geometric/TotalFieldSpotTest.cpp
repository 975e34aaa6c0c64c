#include "analysis/geometric/TotalFieldSpot.h"
#include "analysis/geometric/StandardSpot.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"

#include "EnergyDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace orvex;
using namespace orvex::energy_designs;

namespace {

TotalFieldSpotResult mosaicOf(const LensSystem& lens, const ParaxialData& paraxial,
                              TotalFieldSpotSettings settings = {}) {
    SilentProgress progress;
    return computeTotalFieldSpot(lens, paraxial, settings, progress);
}

double largestOffset(const TotalFieldCell& cell) {
    double largest = 0;
    for (const PlotPoint& p : cell.points)
        largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
    return largest;
}

} // namespace

TEST(TotalFieldSpot, GridCoversTheFieldLikeTheFieldItself) {
    EXPECT_EQ(totalFieldColumnFactor(0), -1);
    EXPECT_EQ(totalFieldColumnFactor(3), 0.7);
    EXPECT_EQ(totalFieldRowFactor(0), 1);
    EXPECT_EQ(totalFieldRowFactor(4), -1);
    EXPECT_THROW(totalFieldRowFactor(5), IndexOutOfRangeError);

    LensSystem lens = paraboloid();
    lens.FieldY4 = 1;
    lens.FieldX4 = -2;
    // The larger entry of the lens data window picks the field, taken from the record with its sign.
    EXPECT_NEAR(totalFieldHalfWidth(lens, 1, 0), 0.7071 * 3.14159265358979 / 180, 1e-15);
    EXPECT_NEAR(totalFieldHalfWidth(lens, 1, -2), -2 * 0.7071 * 3.14159265358979 / 180, 1e-15);
    EXPECT_NEAR(totalFieldHalfWidth(lens, 2, -2), 0.7071 * 3.14159265358979 / 180, 1e-15);
    lens.ObjectDistance = 100;
    lens.ObjectHeight = 10;
    EXPECT_NEAR(totalFieldHalfWidth(lens, 1, -2), 7.071, 1e-12);

    EXPECT_EQ(totalFieldLabel(true, 10, -7.071, 0), "Xfield  -7.07   Yfield  0.00");
    const double A = 0.7071 * 3.14159265358979 / 180;
    EXPECT_EQ(totalFieldLabel(false, 0, -A, A), "Xfield -0.71   Yfield 0.71");
    EXPECT_EQ(totalFieldLabel(false, 10, -A, 0), "Xfield -0.707   Yfield 0.000");
}

// A paraboloid images the axis point perfectly; with a full field of 0 every cell shows that same point,
// and the labels read 0.
TEST(TotalFieldSpot, ZeroFieldShowsTheSameSpotInEveryCell) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraxialOf(lens);
    const TotalFieldSpotResult result = mosaicOf(lens, paraxial);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_EQ(result.scaleText, "0.380");
    EXPECT_EQ(result.failedCell, -1);
    const std::size_t rays = result.cells[0].points.size();
    EXPECT_GT(rays, 500u); // both halves of the "558" pupil
    for (int k = 0; k < kTotalFieldCells; ++k) {
        const TotalFieldCell& cell = result.cells[static_cast<std::size_t>(k)];
        EXPECT_EQ(cell.points.size(), rays);
        EXPECT_LT(largestOffset(cell), 1e-6);
        EXPECT_EQ(cell.label, k == 10 ? "Xfield 0.000   Yfield 0.000" : "Xfield 0.00   Yfield 0.00");
    }
}

// Off axis the paraboloid shows coma growing with the field in every direction alike, and the zoom
// scales the dots, the Airy circle and the bar's length.
TEST(TotalFieldSpot, SpotsGrowTowardsTheCornersAndFollowTheZoom) {
    LensSystem lens = paraboloid();
    lens.FieldY4 = 0.5;
    const ParaxialData paraxial = paraxialOf(lens);
    TotalFieldSpotSettings settings;
    settings.fullFieldYEntry = 0.5;
    const TotalFieldSpotResult one = mosaicOf(lens, paraxial, settings);
    ASSERT_TRUE(one.valid);
    const double axis = largestOffset(one.cells[kTotalFieldAxisCell]);
    const double top = largestOffset(one.cells[2]);
    const double right = largestOffset(one.cells[14]);
    EXPECT_LT(axis, 1e-6);
    EXPECT_GT(top, 1);
    EXPECT_NEAR(right, top, 1e-6 * top);
    EXPECT_GT(largestOffset(one.cells[0]), top);
    EXPECT_NEAR(largestOffset(one.cells[7]), largestOffset(one.cells[17]), 1e-6 * top);

    settings.zoom = -2;
    const TotalFieldSpotResult two = mosaicOf(lens, paraxial, settings);
    EXPECT_EQ(two.scaleText, "0.190");
    EXPECT_NEAR(two.airyRadiusUnits, 2 * one.airyRadiusUnits, 1e-9);
    EXPECT_NEAR(largestOffset(two.cells[2]), 2 * top, 1e-6 * top);
    settings.zoom = 0;
    EXPECT_TRUE(mosaicOf(lens, paraxial, settings).zoomReset);
}

TEST(TotalFieldSpot, WavelengthsAreDrawnFromTheFirstOnesReference) {
    LensSystem lens = paraboloid();
    test_designs::addWavelength(lens, 2, 0.4861f, 0xFF0000);
    const ParaxialData paraxial = paraxialOf(lens);
    TotalFieldSpotSettings settings;
    settings.wavelengths = {false, true, false, false, false, false};
    const TotalFieldSpotResult second = mosaicOf(lens, paraxial, settings);
    ASSERT_TRUE(second.valid);
    EXPECT_EQ(second.cells[3].points.front().colour, 0xFF0000);
    settings.wavelengths = {false, false, false, false, false, false};
    const TotalFieldSpotResult none = mosaicOf(lens, paraxial, settings);
    ASSERT_TRUE(none.valid);
    for (const TotalFieldCell& cell : none.cells) {
        EXPECT_TRUE(cell.points.empty());
        EXPECT_FALSE(cell.label.empty());
    }
}

// A ray stopped at the flat surface that then misses the sphere is dropped; unstopped, the same ray ends
// the run at the first cell with the short message, the later cells left empty.
TEST(TotalFieldSpot, StoppedRayThatMissesIsDroppedAndAnUnstoppedMissFails) {
    const ParaxialData paraxial = imagePlaneAt(10);
    const TotalFieldSpotResult stopped = mosaicOf(stopThenSphere(5), paraxial);
    ASSERT_TRUE(stopped.valid) << stopped.status;
    EXPECT_FALSE(stopped.cells[24].points.empty());

    const TotalFieldSpotResult failed = mosaicOf(stopThenSphere(20), paraxial);
    EXPECT_FALSE(failed.valid);
    EXPECT_EQ(failed.status, kSpotCheckDataText);
    EXPECT_EQ(failed.failedCell, 0);
    EXPECT_FALSE(failed.cells[0].label.empty());
    EXPECT_TRUE(failed.cells[0].points.empty());
    EXPECT_TRUE(failed.cells[1].label.empty());
}

// A finite object point off the Y-Z plane sends its rays from its own X: through a plain window the
// chief ray from (x0, y0) at distance d lands at -(x0, y0) L / d behind it.
TEST(TotalFieldSpot, FiniteObjectRaysStartFromBothCoordinates) {
    LensSystem lens = stopThenSphere(20);
    lens.SurfaceCount = 1;
    lens.ObjectDistance = 100;
    TraceSettings settings;
    settings.objectXMm = 4;
    settings.objectHeightMm = -2;
    settings.imageDistanceMm = 50;
    TraceRay ray;
    TraceThroughSystem(ray, lens, lens.IndexWL1, settings, 0.0, 0.0);
    EXPECT_NEAR(ray.PosX, -2.0, 1e-12);
    EXPECT_NEAR(ray.PosY, 1.0, 1e-12);
    EXPECT_NEAR(ray.ObjectPath, std::sqrt(100.0 * 100 + 16 + 4), 1e-12);

    lens.ObjectHeight = 10;
    const TotalFieldSpotResult result = mosaicOf(lens, imagePlaneAt(50));
    ASSERT_TRUE(result.valid);
    EXPECT_EQ(result.cells[4].label, "Xfield  7.07   Yfield  7.07");
}
