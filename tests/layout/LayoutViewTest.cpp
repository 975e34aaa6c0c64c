/*
 * Tests the view helpers against one view: ZoomToRectangle turns a mouse drag into a view twice as
 * wide as high or refuses it, ZoomOut enlarges and shifts the view, and ScaleBarOf places a
 * labelled bar.
 */
#include "layout/LayoutView.h"

#include <gtest/gtest.h>

using namespace orvex::layout;

namespace {

// Left -10, top 30, right 110, bottom -30: a view 120 wide and 60 high, with y growing upward.
const LayoutView kView{-10, 30, 110, -30};

} // namespace

TEST(LayoutView, ADragNarrowerThanAThirtiethOfTheViewOrAClickLeavesTheView) {
    EXPECT_FALSE(ZoomToRectangle(kView, DragRectangle(0, 0, 0, 0)));
    // A drag is refused when its width is under 120 / 30 = 4, however tall it is. A width of
    // exactly 4 is accepted.
    EXPECT_FALSE(ZoomToRectangle(kView, DragRectangle(0, 0, 3.9, -20)));
    EXPECT_TRUE(ZoomToRectangle(kView, DragRectangle(0, 0, 4, -1)));
}

TEST(LayoutView, ADragBecomesAViewTwiceAsWideAsHigh) {
    struct Case {
        double x, y;
        LayoutView expected;
    };
    // A 40 by 5 drag keeps its width and grows to 20 high. A 10 by 20 drag keeps its height and
    // grows to 40 wide. All three cases give the same view.
    const Case cases[] = {
        {40, -5, {0, 0, 40, -20}},  // flatter than 2:1: as wide as the drag
        {10, -20, {0, 0, 40, -20}}, // taller: as high as the drag
        {-40, 5, {0, 0, 40, -20}},  // up and to the left: the rectangle as shown, never a mirrored view
    };
    for (const Case& c : cases) {
        const auto view = ZoomToRectangle(kView, DragRectangle(0, 0, c.x, c.y));
        ASSERT_TRUE(view) << c.x;
        EXPECT_DOUBLE_EQ(view->left, c.expected.left);
        EXPECT_DOUBLE_EQ(view->top, c.expected.top);
        EXPECT_DOUBLE_EQ(view->right, c.expected.right);
        EXPECT_DOUBLE_EQ(view->bottom, c.expected.bottom);
    }
}

TEST(LayoutView, ZoomOutGrowsTheViewBy121PercentAndMovesItsCentre) {
    const LayoutView out = ZoomOut(kView);
    EXPECT_NEAR(out.width(), 1.21 * kView.width(), 1e-9);
    EXPECT_NEAR(out.height(), 1.21 * kView.height(), 1e-9);
    // The centre at (50, 0) moves by width / 200 = 0.6 right and height / 200 = 0.3 down.
    EXPECT_NEAR((out.left + out.right) / 2, 50 + kView.width() / 200, 1e-9);
    EXPECT_NEAR((out.top + out.bottom) / 2, 0 - kView.height() / 200, 1e-9);
}

TEST(LayoutView, ScaleBarSpansATenthOfTheViewWidth) {
    const LayoutScaleBar bar = ScaleBarOf(kView);
    // The bar is 12 long, a tenth of 120. It starts 6 in from the left edge and sits 2 below the
    // top, and its length is labelled with three decimals.
    EXPECT_DOUBLE_EQ(bar.x1, -4);
    EXPECT_DOUBLE_EQ(bar.x2, 8);
    EXPECT_DOUBLE_EQ(bar.y, 28);
    EXPECT_EQ(bar.text, "12.000");
}
