#include "LayoutDesigns.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "layout/Layout2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace orvex;
using namespace orvex::layout;
using namespace orvex::layout_designs;

namespace {

constexpr std::int32_t kGreen = rgbRef(0, 200, 0);
constexpr std::int32_t kRed = rgbRef(200, 0, 0);
constexpr std::int32_t kBlue = rgbRef(0, 0, 255);
constexpr std::int32_t kGrey = rgbRef(100, 100, 100);

std::vector<PictureLine> linesOf(const LayoutPicture& picture, std::int32_t colour) {
    std::vector<PictureLine> lines;
    for (const PictureItem& item : picture.items)
        if (const auto* line = std::get_if<PictureLine>(&item); line && line->colour == colour)
            lines.push_back(*line);
    return lines;
}

bool hasLine(const std::vector<PictureLine>& lines, double x1, double y1, double x2, double y2) {
    return std::any_of(lines.begin(), lines.end(), [&](const PictureLine& l) {
        return std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9 &&
               std::fabs(l.y2 - y2) < 1e-9;
    });
}

Layout2DSettings wholeDesign(const LensSystem& lens) {
    Layout2DSettings s;
    s.lastSurface = lens.SurfaceCount + 1;
    return s;
}

LayoutPicture draw(const LensSystem& lens, const ParaxialData& paraxial, const Layout2DSettings& s) {
    const Layout2DFit fit = FitLayoutView(lens, paraxial, s);
    EXPECT_TRUE(fit.valid) << fit.status;
    return DrawLayout(lens, paraxial, fit, s);
}

} // namespace

TEST(Layout2D, RangeChecksInTheirOrder) {
    struct Case {
        int first;
        int last;
        const char* message;
    };
    const Case cases[] = {
        {1, 7, ""},
        {0, 7, ""},
        {3, 2, "First Surface Number can't be higher than Second Surface!"},
        {-1, 7, "Invalid Surface Number!"},
        {8, 7, "Invalid Surface Number!"},
        {1, 8, "Invalid Surface Number!"},
        {9, -1, "Invalid Surface Number!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLayoutRange(c.first, c.last, 6), c.message) << c.first << " " << c.last;
}

TEST(Layout2D, FittedViewIsTwiceAsWideAsHighAroundALongOrATallSystem) {
    auto doublet = test::openReferenceDesign("AchromaticDoublet");
    const Layout2DFit fit = FitLayoutView(doublet->lens, doublet->paraxial, wholeDesign(doublet->lens));
    ASSERT_TRUE(fit.valid);
    const double L = 8.5 + doublet->paraxial.Bfl;
    EXPECT_NEAR(fit.trackLength, L, 1e-9);
    EXPECT_NEAR(fit.view.left, -0.1 * L, 1e-9);
    EXPECT_NEAR(fit.view.right, 1.1 * L, 1e-9);
    EXPECT_NEAR(fit.view.top, 0.3 * L, 1e-9);
    EXPECT_NEAR(fit.view.width(), 2 * fit.view.height(), 1e-9);

    // The triplet's image, 18.2 mm high, is taller than a quarter of its length: 4.8 H by 2.4 H.
    auto ws = test::openReferenceDesign("CookeTriplet");
    const double H = ws->paraxial.ImageHeight;
    const Layout2DFit tall = FitLayoutView(ws->lens, ws->paraxial, wholeDesign(ws->lens));
    EXPECT_NEAR(tall.view.left, -0.4 * H, 1e-6);
    EXPECT_NEAR(tall.view.right, 4.4 * H, 1e-6);
    EXPECT_NEAR(tall.view.top, 1.2 * H, 1e-6);
    // Without the image plane the semi-diameters set the height.
    Layout2DSettings s = wholeDesign(ws->lens);
    s.lastSurface = 6;
    const Layout2DFit lenses = FitLayoutView(ws->lens, ws->paraxial, s);
    EXPECT_NEAR(lenses.view.top, 1.2 * 7.2, 1e-9);
}

TEST(Layout2D, FromSurfaceZeroAFiniteObjectWidensTheViewAndStartsEveryRayAtItsObjectPoint) {
    LensSystem lens = emptyDesign(4);
    addSurface(lens, 50, 4, 10, 1.5);
    addSurface(lens, -50, 0, 10);
    lens.ObjectDistance = 200;
    lens.ObjectHeight = 8;
    const ParaxialData paraxial = paraxialWithImageAt(60, 0, -3);
    Layout2DSettings s = wholeDesign(lens);
    s.firstSurface = 0;
    s.rayHalfCount = 1;
    const Layout2DFit fit = FitLayoutView(lens, paraxial, s);
    EXPECT_NEAR(fit.trackLength, 264, 1e-9);
    EXPECT_NEAR(fit.minVertexZ, -200, 1e-9);
    const LayoutPicture picture = DrawLayout(lens, paraxial, fit, s);
    const auto green = linesOf(picture, kGreen);
    const auto red = linesOf(picture, kRed);
    ASSERT_FALSE(green.empty());
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(green.front().x1, -200);
    EXPECT_EQ(green.front().y1, 0);
    EXPECT_EQ(red.front().x1, -200);
    EXPECT_EQ(red.front().y1, 8);
}

TEST(Layout2D, FansFollowTheRaySliderTheFieldSliderAndBothHalfFields) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    Layout2DSettings s = wholeDesign(ws->lens);
    s.plotVignetted = true;
    s.rayHalfCount = 0;
    const LayoutPicture none = draw(ws->lens, ws->paraxial, s);
    EXPECT_TRUE(linesOf(none, kGreen).empty());
    EXPECT_TRUE(linesOf(none, kRed).empty());
    EXPECT_FALSE(linesOf(none, kBlue).empty()); // the surfaces are still drawn

    s.rayHalfCount = 2;
    s.fieldStep = 20; // the field fan falls on the axis fan
    const LayoutPicture onAxis = draw(ws->lens, ws->paraxial, s);
    const auto green = linesOf(onAxis, kGreen);
    const auto red = linesOf(onAxis, kRed);
    ASSERT_EQ(green.size(), red.size());
    for (std::size_t k = 0; k < green.size(); ++k) {
        EXPECT_NEAR(red[k].y1, green[k].y1, 1e-9);
        EXPECT_NEAR(red[k].y2, green[k].y2, 1e-9);
    }
    // Five rays, each from the left edge through six surfaces to the image: seven segments.
    EXPECT_EQ(green.size(), 5u * 7u);
    EXPECT_EQ(linesOf(onAxis, kGrey).size(), 10u);

    s.fieldStep = 0;
    s.bothHalfFields = true;
    const auto both = linesOf(draw(ws->lens, ws->paraxial, s), kRed);
    ASSERT_EQ(both.size(), 2u * 5u * 7u);
    // Ray r of the field fan mirrors ray 4 - r of the other half-field.
    for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t k = 0; k < 7; ++k) {
            const PictureLine& line = both[r * 7 + k];
            const PictureLine& mirrored = both[35 + (4 - r) * 7 + k];
            EXPECT_NEAR(line.x2, mirrored.x2, 1e-9);
            EXPECT_NEAR(line.y2, -mirrored.y2, 1e-9);
        }
}

TEST(Layout2D, UnlessAskedVignettedRaysEndAtTheSurfaceThatStopsThem) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    Layout2DSettings s = wholeDesign(ws->lens);
    s.rayHalfCount = 2;
    ws->lens.SemiDiam[3] = 3; // the stop now clips the outer rays of the axis fan
    const auto clipped = linesOf(draw(ws->lens, ws->paraxial, s), kGreen);
    // Two outer rays end on surface 3 (three segments), three go on to the image (seven).
    EXPECT_EQ(clipped.size(), 2u * 3u + 3u * 7u);
    s.plotVignetted = true;
    EXPECT_EQ(linesOf(draw(ws->lens, ws->paraxial, s), kGreen).size(), 5u * 7u);
}

TEST(Layout2D, DummySurfaceIsSkippedByRaysAndDrawnOnlyOnRequest) {
    LensSystem lens = emptyDesign(4);
    addSurface(lens, 0, 10, 10, 1.5);
    addSurface(lens, 0, 10, 10, 1.5); // decentred inside the glass: only a change of frame
    lens.DecenterY[2] = 1;
    lens.DecenterY[3] = -1;
    addSurface(lens, 0, 0, 10);
    ASSERT_TRUE(IsDummySurface(lens, 2));
    ASSERT_FALSE(IsDummySurface(lens, 3));
    const ParaxialData paraxial = paraxialWithImageAt(10);
    Layout2DSettings s = wholeDesign(lens);
    s.rayHalfCount = 1;
    const LayoutPicture picture = draw(lens, paraxial, s);
    // Three rays of three segments: to surface 1, straight on to surface 3, to the image.
    const auto green = linesOf(picture, kGreen);
    ASSERT_EQ(green.size(), 9u);
    EXPECT_NEAR(green[1].x1, 0, 1e-9);
    EXPECT_NEAR(green[1].x2, 20, 1e-9);
    // Without the dummy the element has no edges: they would join surfaces that are not drawn.
    EXPECT_EQ(linesOf(picture, kBlue).size(), 2u * 200u);
    s.plotDummy = true;
    const LayoutPicture withDummy = draw(lens, paraxial, s);
    EXPECT_EQ(linesOf(withDummy, kBlue).size(), 3u * 200u + 8u);
    EXPECT_EQ(linesOf(withDummy, kGreen).size(), 9u);
}

TEST(Layout2D, CementedElementWithASmallerMiddleSurfaceGetsBothEdgesAtTheRightHeights) {
    LensSystem lens = emptyDesign(4);
    addSurface(lens, 0, 5, 10, 1.5);
    addSurface(lens, 0, 3, 8, 1.6);
    addSurface(lens, 0, 0, 10);
    const ParaxialData paraxial = paraxialWithImageAt(50);
    Layout2DSettings s = wholeDesign(lens);
    s.rayHalfCount = 0;
    const auto blue = linesOf(draw(lens, paraxial, s), kBlue);
    ASSERT_EQ(blue.size(), 3u * 200u + 8u);
    // First element: a step at surface 2 out to 10, then to the rim of surface 1.
    EXPECT_TRUE(hasLine(blue, 5, 8, 5, 10));
    EXPECT_TRUE(hasLine(blue, 5, 10, 0, 10));
    EXPECT_TRUE(hasLine(blue, 5, -8, 5, -10));
    EXPECT_TRUE(hasLine(blue, 5, -10, 0, -10));
    // Second element: from the rim of surface 3 to the step at surface 2, then in to its rim.
    EXPECT_TRUE(hasLine(blue, 8, 10, 5, 10));
    EXPECT_TRUE(hasLine(blue, 5, 10, 5, 8));
    EXPECT_TRUE(hasLine(blue, 8, -10, 5, -10));
    EXPECT_TRUE(hasLine(blue, 5, -10, 5, -8));
}

TEST(Layout2D, ObscurationScreenIsRedOutsideItsHoleAndWhiteInside) {
    LensSystem lens = emptyDesign(10);
    addSurface(lens, 0, 10, 8, 1, surface_type::ObsScreen);
    lens.ObsInner[1] = 2;
    addSurface(lens, 0, 0, 20);
    Layout2DSettings s = wholeDesign(lens);
    s.rayHalfCount = 0;
    const LayoutPicture picture = draw(lens, paraxialWithImageAt(10), s);
    const auto red = linesOf(picture, rgbRef(255, 0, 0));
    const auto white = linesOf(picture, rgbRef(255, 255, 255));
    // 2 of the 8 mm are open: 50 of the 200 steps end inside the hole.
    EXPECT_EQ(white.size(), 49u);
    EXPECT_EQ(red.size(), 151u);
    EXPECT_EQ(red.front().width, 2);
}

TEST(Layout2D, WhatCannotBeDrawnIsLeftOutWithANoteAndTheRestIsDrawn) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    ws->lens.SemiDiam[3] = 30; // beyond the radius of -22.2
    Layout2DSettings s = wholeDesign(ws->lens);
    s.plotVignetted = true;
    s.rayHalfCount = 2;
    ws->lens.BeamHalfDiam = 12; // the outer rays miss a surface
    const LayoutPicture picture = draw(ws->lens, ws->paraxial, s);
    ASSERT_TRUE(picture.valid);
    ASSERT_EQ(picture.notes.size(), 2u);
    EXPECT_NE(picture.notes[0].find("miss"), std::string::npos) << picture.notes[0];
    EXPECT_EQ(picture.notes[1], "Surface 3 not drawn: its semi-diameter is larger than its radius");
    EXPECT_EQ(linesOf(picture, kBlue).size(), 5u * 200u + 8u); // the other surfaces, two elements closed
    EXPECT_FALSE(linesOf(picture, kGreen).empty());

    s.firstSurface = 5;
    s.lastSurface = 2;
    const Layout2DFit fit = FitLayoutView(ws->lens, ws->paraxial, s);
    EXPECT_FALSE(fit.valid);
    EXPECT_EQ(fit.status, "First Surface Number can't be higher than Second Surface!");
    EXPECT_FALSE(DrawLayout(ws->lens, ws->paraxial, fit, s).valid);
}
