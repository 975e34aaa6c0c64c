/*
 * Tests the primitives drawn over spot diagrams: the scale bar and its label, Airy disk circles,
 * ruled reference boxes and arc-second circles, in the standard, multi and matrix layouts. Item
 * numbers choose the overlay, and a scale in millimetres per picture unit sizes it. mmPerUnit
 * reproduces the engine's plot scale, 1/|zoom|/500. airy builds the paraxial data that supplies
 * the Airy radius and focal length. ofKind keeps the primitives of one kind in drawing order, so
 * an index picks a given box, circle or line.
 */
#include "analysis/geometric/SpotOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace orvex;
using namespace orvex::spot_overlay;
using Kind = Primitive::Kind;

namespace {

// Passed as the colour argument to check that it reaches the boxes and circles.
constexpr std::int32_t kWhite = 0xFFFFFF;

ParaxialData airy(double radius, double efl = 500) {
    ParaxialData paraxial;
    paraxial.AiryRadius = radius;
    paraxial.Efl = efl;
    return paraxial;
}

float mmPerUnit(double zoom) {
    return static_cast<float>(1 / std::abs(zoom) / 500);
}

std::vector<Primitive> ofKind(const std::vector<Primitive>& all, Kind kind) {
    std::vector<Primitive> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const Primitive& p) { return p.kind == kind; });
    return out;
}

} // namespace

TEST(SpotOverlay, BarShowsTheLengthOfOneHundredUnitsAndShrinksWithZoom) {
    struct Case {
        double zoom;
        const char* text;
    };
    // The bar is 100 units long, from -370 to 270, so its label is 100 · mmPerUnit. At zoom 1 that
    // is 100/500 = 0.2 mm, at ±2 it is 0.1, and at 0.5 it is 0.4. A negative zoom acts like a
    // positive one.
    for (const Case c : {Case{1, "0.200"}, Case{2, "0.100"}, Case{-2, "0.100"}, Case{0.5, "0.400"}}) {
        SCOPED_TRACE(c.zoom);
        const auto standard = standardOverlay(0, airy(0.006), mmPerUnit(c.zoom), 0);
        const auto texts = ofKind(standard, Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].x1, -340);
        EXPECT_EQ(texts[0].y1, 70);
        const auto lines = ofKind(standard, Kind::Line);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].x1, -370);
        EXPECT_EQ(lines[0].x2, -270);
        EXPECT_EQ(lines[0].y1, 71);
        EXPECT_EQ(lines[0].width, 2);

        const auto multi = ofKind(multiOverlay(0, airy(0.006), mmPerUnit(c.zoom), 0), Kind::Text);
        ASSERT_EQ(multi.size(), 1u);
        EXPECT_EQ(multi[0].text, c.text);
        EXPECT_EQ(multi[0].x1, 55);

        // The matrix overlay takes the scale directly, so the same 1/(500 |zoom|) is passed in.
        const double matrixScale = 1 / (500 * std::abs(c.zoom));
        const auto matrix = ofKind(matrixOverlay(0, airy(0.006), matrixScale, 0, 3, {}, {}), Kind::Text);
        ASSERT_EQ(matrix.size(), 1u);
        EXPECT_EQ(matrix[0].text, c.text);
    }
}

TEST(SpotOverlay, AiryDiskIsACircleOfTheAiryRadiusInPictureUnitsWithItsDiameterAsLabel) {
    const ParaxialData paraxial = airy(0.0061);
    // Item 5 draws the Airy disk. At 1/500 mm per unit a radius of 0.0061 becomes 3.05 units,
    // drawn in four positions from -300 to 300 at height 150. The label gives the diameter,
    // 0.0122.
    const auto standard = standardOverlay(5, paraxial, mmPerUnit(1), 0);
    const auto circles = ofKind(standard, Kind::Circle);
    ASSERT_EQ(circles.size(), 4u);
    for (const Primitive& c : circles) {
        EXPECT_NEAR(c.radius, 3.05, 1e-6);
        EXPECT_EQ(c.y1, 150);
    }
    EXPECT_EQ(circles[0].x1, -300);
    EXPECT_EQ(circles[3].x1, 300);
    const auto label = ofKind(standard, Kind::Text);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].text, "AIRY Diam. 0.0122");
    EXPECT_EQ(label[0].x1, -380);
    EXPECT_EQ(label[0].y1, 0);
    // The circles sit in grey ruled boxes.
    const auto boxes = ofKind(standard, Kind::Box);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].colour, kRulingGrey);
    // Each of the four boxes carries 18 ruling lines.
    EXPECT_EQ(ofKind(standard, Kind::Line).size(), 4u * 18u);

    // The multi layout draws 20 circles. At zoom 2 the scale halves, so the radius doubles to 6.1
    // units.
    const auto multi = multiOverlay(5, paraxial, mmPerUnit(2), kWhite);
    const auto multiCircles = ofKind(multi, Kind::Circle);
    ASSERT_EQ(multiCircles.size(), 20u);
    EXPECT_NEAR(multiCircles[0].radius, 6.1, 1e-6);
    EXPECT_EQ(multiCircles[0].colour, kWhite);
    const auto multiLabel = ofKind(multi, Kind::Text);
    ASSERT_EQ(multiLabel.size(), 1u);
    EXPECT_EQ(multiLabel[0].text, "AIRY Diam. 0.0122");
    EXPECT_EQ(multiLabel[0].x1, 0);
    EXPECT_EQ(multiLabel[0].y1, -70);
}

TEST(SpotOverlay, BoxesAreRuledTenByTenInTheStandardDiagramAndPlainInTheMulti) {
    const auto standard = standardOverlay(1, airy(0.006), mmPerUnit(1), kWhite);
    const auto boxes = ofKind(standard, Kind::Box);
    ASSERT_EQ(boxes.size(), 4u);
    // Item 1 draws a 10-micron box: 0.01 mm / 0.002 mm per unit = 5 units wide, from -302.5 to
    // -297.5.
    EXPECT_NEAR(boxes[0].x1, -302.5, 1e-6);
    EXPECT_NEAR(boxes[0].x2, -297.5, 1e-6);
    EXPECT_NEAR(boxes[0].y2, 152.5, 1e-6);
    EXPECT_EQ(boxes[0].colour, kWhite);
    const auto lines = ofKind(standard, Kind::Line);
    // Four boxes with 18 lines each give 72: nine vertical and nine horizontal lines rule each box
    // ten by ten.
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0].colour, kRulingGrey);
    EXPECT_NEAR(lines[0].x1, -300 - 2.0, 1e-6); // first ruling 4/5 of the half side left of the centre
    EXPECT_EQ(ofKind(standard, Kind::Text)[0].text, "Scale: 10 microns ");

    const auto multi = multiOverlay(1, airy(0.006), mmPerUnit(1), 0);
    EXPECT_EQ(ofKind(multi, Kind::Box).size(), 20u);
    EXPECT_TRUE(ofKind(multi, Kind::Line).empty());
    EXPECT_TRUE(ofKind(multi, Kind::Text).empty());
}

TEST(SpotOverlay, ArcSecondCirclesSubtendTheirAngleAtTheFocalLength) {
    const double efl = -1000; // the sign of the focal length does not matter
    // Item 8 sizes its circle to subtend one arc second at |efl| / 2 = 500. Item 9 uses two arc
    // seconds, hence its label.
    EXPECT_NEAR(overlayItem(8, airy(0, efl)).sizeMm, std::tan(3.14159265358979 / 180 / 3600) * 500, 1e-9);
    EXPECT_NEAR(overlayItem(9, airy(0, efl)).sizeMm, std::tan(3.14159265358979 / 180 / 1800) * 500, 1e-9);
    EXPECT_EQ(ofKind(standardOverlay(9, airy(0, efl), mmPerUnit(1), 0), Kind::Text)[0].text,
              "Scale: 2 ARCSEC. ");
    // Item 10 has no shape, and a negative item draws nothing.
    EXPECT_EQ(overlayItem(10, airy(0)).shape, ItemShape::None);
    EXPECT_TRUE(standardOverlay(-1, airy(0), mmPerUnit(1), 0).empty());
}

TEST(SpotOverlay, MatrixDrawsTheAiryDiskOfEachWavelengthInItsOwnColumn) {
    std::array<double, 7> radius{};
    radius[1] = 0.004;
    radius[2] = 0.002;
    std::array<int, 7> column{};
    column[1] = 2;
    column[2] = 1;
    // Two wavelengths in four rows give 8 circles. Each radius is divided by the scale 0.002:
    // 0.004 becomes 2 units and 0.002 becomes 1 unit.
    const auto circles = ofKind(matrixOverlay(5, airy(0.003), 0.002, 0, 2, radius, column), Kind::Circle);
    ASSERT_EQ(circles.size(), 8u);
    // The column set for each wavelength places its circles, with column 2 at x = -210 and column
    // 1 at x = -350, 140 units apart.
    EXPECT_EQ(circles[0].x1, -210); // wavelength 1 in column 2
    EXPECT_NEAR(circles[0].radius, 2, 1e-9);
    EXPECT_EQ(circles[4].x1, -350);
    EXPECT_NEAR(circles[4].radius, 1, 1e-9);

    // One wavelength: the boxes stand in the first column only, in all four rows.
    const auto boxes = ofKind(matrixOverlay(2, airy(0.003), 0.002, 0, 1, radius, column), Kind::Box);
    ASSERT_EQ(boxes.size(), 4u);
    for (const Primitive& b : boxes)
        EXPECT_NEAR((b.x1 + b.x2) / 2, -350, 1e-9);
}
