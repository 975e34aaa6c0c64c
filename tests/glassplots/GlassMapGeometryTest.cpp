/*
 * Tests the geometry of the nd–Vd map and the partial-dispersion map: their views, their
 * eleven-line grids, the zoom windows and the readout points. The views take their limits in the
 * order given, so the default Vd axis runs from 100 on the left to 0 on the right. The zoom views
 * use fixed half-widths around a chosen point.
 */
#include "GlassPlotFixtures.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"
#include "glassplots/NdVdMap.h"
#include "glassplots/PartialDispersionMap.h"

#include <gtest/gtest.h>

namespace orvex::glassplots {
namespace {

TEST(NdVdMap, DefaultGridIsLabelledAlongTheBottomAndNearTheRightEdge) {
    // The default view equals the limits with no padding.
    const NdVdLimits limits;
    const PlotView view = ndVdView(limits);
    EXPECT_DOUBLE_EQ(view.left, 100);
    EXPECT_DOUBLE_EQ(view.right, 0);
    EXPECT_DOUBLE_EQ(view.top, 2.5);
    EXPECT_DOUBLE_EQ(view.bottom, 1.15);

    // The nd step is (2.5 − 1.15) / 10 = 0.135, so the labels read 2.50000, 2.36500 and so on down
    // to 1.15000. Vd labels step by 10.
    const PlotGrid grid = ndVdGrid(limits);
    ASSERT_EQ(grid.size(), 11u);
    EXPECT_EQ(grid[0].xLabel.text, "100.0");
    EXPECT_EQ(grid[1].xLabel.text, "90.0");
    EXPECT_EQ(grid[10].xLabel.text, "0.0");
    EXPECT_EQ(grid[0].yLabel.text, "2.50000");
    EXPECT_EQ(grid[1].yLabel.text, "2.36500");
    EXPECT_EQ(grid[10].yLabel.text, "1.15000");
    // The Vd labels stand on a row just above the bottom edge, the nd labels half a step inside the right
    // edge.
    EXPECT_NEAR(grid[3].xLabel.x, 70, 1e-12);
    // The Vd labels sit at the bottom plus 0.3 of an nd step: 1.15 + 0.0405.
    EXPECT_NEAR(grid[3].xLabel.y, 1.15 + 0.3 * 0.135, 1e-12);
    // The right edge is Vd 0 and a Vd step is 10, so half a step inside puts the nd labels at 5.
    EXPECT_NEAR(grid[3].yLabel.x, 5, 1e-12);
    // Label 3 counts down from the top: 2.5 − 3 × 0.135 = 2.095.
    EXPECT_NEAR(grid[3].yLabel.y, 2.095, 1e-12);
    // Line 4 of each family.
    EXPECT_NEAR(grid[4].horizontal.y1, 1.69, 1e-12);
    EXPECT_DOUBLE_EQ(grid[4].horizontal.x1, 100);
    EXPECT_DOUBLE_EQ(grid[4].horizontal.x2, 0);
    EXPECT_NEAR(grid[4].vertical.x1, 40, 1e-12);
    EXPECT_DOUBLE_EQ(grid[4].vertical.y1, 2.5);
    EXPECT_DOUBLE_EQ(grid[4].vertical.y2, 1.15);
}

TEST(NdVdMap, LimitsInReverseOrderMirrorTheAxis) {
    // Reversed Vd limits give a view that runs 20 to 80, and the first label follows.
    const PlotView view = ndVdView({20, 80, 2.5, 1.15});
    EXPECT_DOUBLE_EQ(view.left, 20);
    EXPECT_DOUBLE_EQ(view.right, 80);
    EXPECT_EQ(ndVdGrid({20, 80, 2.5, 1.15})[0].xLabel.text, "20.0");
}

TEST(NdVdMap, EqualLimitsOfAnAxisAreAFault) {
    // Equal Vd limits, or equal nd limits, leave a span of zero.
    EXPECT_THROW(ndVdView({50, 50, 2.5, 1.15}), DivisionByZeroError);
    EXPECT_THROW(ndVdView({100, 0, 0, 0}), DivisionByZeroError);
}

TEST(NdVdMap, ZoomShowsTwentyInVdAndAHundredAndThirtySixThousandthsInNd) {
    // The zoom spans Vd 60 ± 10 and nd 1.6 ± 0.068.
    const PlotView view = ndVdZoomView(60, 1.6);
    EXPECT_DOUBLE_EQ(view.left, 70);
    EXPECT_DOUBLE_EQ(view.right, 50);
    EXPECT_NEAR(view.top, 1.668, 1e-12);
    EXPECT_NEAR(view.bottom, 1.532, 1e-12);

    // The zoom grid does not depend on the centre; its labels are padded with spaces.
    const PlotGrid grid = ndVdZoomGrid();
    EXPECT_EQ(grid[1].xLabel.text, " 90 ");
    EXPECT_EQ(grid[3].yLabel.text, " 1.7 ");
    EXPECT_DOUBLE_EQ(grid[3].yLabel.x, 13);
    EXPECT_NEAR(grid[3].yLabel.y, 1.72, 1e-12);
}

TEST(NdVdMap, ReadoutRoundsVdToTwoAndNdToThreeDecimalsAndNamesHangRightOfThePoint) {
    MapGlass glass;
    glass.name = "N-BK7";
    glass.Vd = 64.1666f;
    glass.nd = 1.51680f;
    const ReadoutPoint point = ndVdReadoutPoint(glass);
    EXPECT_FLOAT_EQ(point.x, 64.17f);
    EXPECT_FLOAT_EQ(point.y, 1.517f);
    const PlotText name = ndVdZoomName(glass);
    // The name is placed at Vd − 0.01. On an axis that runs right to left, that puts it just right
    // of the point: 64.1666 − 0.01 = 64.1566.
    EXPECT_NEAR(name.x, 64.1566, 1e-5);
    EXPECT_EQ(name.text, "N-BK7");
}

// The partial-dispersion map has one fixed view, Vd 100 to 15 and Pfe 0.485 to 0.448. Its grid
// labels Vd in tens and Pfe in hundredths. The y labels stand at x 18, 0.001 above their lines.
TEST(PartialDispersionMap, FixedViewAndGridAtEveryScale) {
    const PlotView view = pfeView();
    EXPECT_DOUBLE_EQ(view.left, 100);
    EXPECT_DOUBLE_EQ(view.right, 15);
    EXPECT_DOUBLE_EQ(view.top, 0.485);
    EXPECT_DOUBLE_EQ(view.bottom, 0.448);
    const PlotGrid grid = pfeGrid();
    EXPECT_EQ(grid[0].xLabel.text, " 100 ");
    EXPECT_EQ(grid[8].xLabel.text, " 20 ");
    EXPECT_EQ(grid[0].yLabel.text, " .45 ");
    EXPECT_EQ(grid[3].yLabel.text, " .48 ");
    EXPECT_DOUBLE_EQ(grid[3].yLabel.x, 18);
    EXPECT_NEAR(grid[3].yLabel.y, 0.481, 1e-12);

    // The zoom spans Vd 50 ± 10 and a fixed Pfe height of 0.0074.
    const PlotView zoom = pfeZoomView(50, 0.46);
    EXPECT_DOUBLE_EQ(zoom.left, 60);
    EXPECT_DOUBLE_EQ(zoom.right, 40);
    EXPECT_NEAR(zoom.top - zoom.bottom, 0.0074, 1e-12);
}

// Only Vd is rounded for the readout; Pfe is passed through as stored.
TEST(PartialDispersionMap, ReadoutKeepsPfeUnrounded) {
    MapGlass glass;
    glass.Vd = 64.1666f;
    glass.Pfe = 0.453712f;
    const ReadoutPoint point = pfeReadoutPoint(glass);
    EXPECT_FLOAT_EQ(point.x, 64.17f);
    EXPECT_FLOAT_EQ(point.y, 0.453712f);
}

} // namespace
} // namespace orvex::glassplots
