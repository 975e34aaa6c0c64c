/*
 * Builds the "Show Scale" overlays of the three spot diagrams as lists of Primitives. overlayItem
 * maps a list index to a shape and a size in mm. Each overlay function divides that size by
 * plotScale (mm per picture unit) and places boxes, rulings or circles at that diagram's fixed
 * spot centres. The Bar item instead draws a 100-unit bar labelled with its length in mm. An index
 * outside 0..9 yields ItemShape::None and an empty list.
 */
#include "analysis/geometric/SpotOverlay.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::spot_overlay {

namespace {

using Kind = Primitive::Kind;

// These are the spot centres of each diagram in picture units. The matrix columns are computed
// instead, as 140 c - 490.
constexpr std::array<double, 4> kStandardCentresX = {-300, -100, 100, 300};
constexpr double kStandardCentreY = 150;
constexpr std::array<double, 5> kMultiColumnsX = {-350, -175, 0, 175, 350};
constexpr std::array<double, 4> kRowsY = {0, 150, 300, 450};

// The result is half the chord subtended at |efl|, rounded through float. For 1 arc second at efl
// 100 mm it is about 4.848e-6 x 100 / 2 ≈ 2.424e-4 mm.
double arcSecondRadius(double seconds, double efl) {
    return static_cast<float>(std::tan(degreesToRadians(seconds / 3600)) * std::abs(efl) / 2);
}

void addLine(std::vector<Primitive>& out, double x1, double y1, double x2, double y2, std::int32_t colour,
             int width = 1) {
    // The members are given in declaration order: kind, the two corners, radius, colour, width,
    // text.
    out.push_back({Kind::Line, x1, y1, x2, y2, 0, colour, width, {}});
}

void addBox(std::vector<Primitive>& out, double x, double y, double half, std::int32_t colour) {
    // The box is centred on (x, y), so its side is 2 x half.
    out.push_back({Kind::Box, x - half, y - half, x + half, y + half, 0, colour, 1, {}});
}

void addCircle(std::vector<Primitive>& out, double x, double y, double radius, std::int32_t colour) {
    out.push_back({Kind::Circle, x, y, 0, 0, radius, colour, 1, {}});
}

void addText(std::vector<Primitive>& out, double x, double y, std::string text, std::int32_t colour) {
    out.push_back({Kind::Text, x, y, 0, 0, 0, colour, 1, std::move(text)});
}

// Nine grey lines each way inside a box of half-side `half` (picture units): ten by ten cells.
void addRuling(std::vector<Primitive>& out, double x, double y, double half) {
    // The offsets run half - j*half/5 for j = 1..9. With half 10 that is 8, 6, …, -8, so nine
    // inner lines and the box edges at ±10 split each side into ten.
    for (int j = 1; j <= 9; ++j) {
        const double offset = half - j * half / 5;
        addLine(out, x - offset, y - half, x - offset, y + half, kRulingGrey);
    }
    for (int j = 1; j <= 9; ++j) {
        const double offset = half - j * half / 5;
        addLine(out, x - half, y + offset, x + half, y + offset, kRulingGrey);
    }
}

// The bar of 100 units with end ticks, two pixels wide, and its length in mm beside it.
void addBar(std::vector<Primitive>& out, double left, double y, double tickTop, double textX, double textY,
            double plotScale, std::int32_t outline) {
    // The bar is always 100 units long. Only its label changes with plotScale: 0.002 mm per unit
    // reads "0.200".
    addLine(out, left, y, left + 100, y, outline, 2);
    addLine(out, left, y, left, tickTop, outline, 2);
    addLine(out, left + 100, y, left + 100, tickTop, outline, 2);
    addText(out, textX, textY, barText(plotScale), outline);
}

// Index 0 never gets here, because the Bar item returns before the label is added.
std::string standardLabel(int index, const ParaxialData& paraxial) {
    switch (index) {
    case 1:
    case 3:
        return "Scale: 10 microns ";
    case 2:
    case 4:
        return "Scale: 25 microns ";
    case 5:
        return airyDiameterText(paraxial);
    case 6:
        return "Scale: 50 microns ";
    case 7:
        return "Scale: 100 microns ";
    case 8:
        return "Scale: 1 ARCSEC. ";
    case 9:
        return "Scale: 2 ARCSEC. ";
    default:
        return {};
    }
}

} // namespace

OverlayItem overlayItem(int index, const ParaxialData& paraxial) {
    switch (index) {
    case 0:
        return {ItemShape::Bar, 0};
    case 1:
        return {ItemShape::Box, 0.005};
    case 2:
        return {ItemShape::Box, 0.0125};
    case 3:
        return {ItemShape::Circle, 0.005};
    case 4:
        return {ItemShape::Circle, 0.0125};
    case 5:
        return {ItemShape::Circle, paraxial.AiryRadius};
    case 6:
        return {ItemShape::Box, 0.025};
    case 7:
        return {ItemShape::Box, 0.05};
    case 8:
        return {ItemShape::Circle, arcSecondRadius(1, paraxial.Efl)};
    case 9:
        return {ItemShape::Circle, arcSecondRadius(2, paraxial.Efl)};
    default:
        return {};
    }
}

std::string barText(double mmPerUnit) {
    return numtext::fixedText(100 * mmPerUnit, 3);
}

std::string airyDiameterText(const ParaxialData& paraxial) {
    return "AIRY Diam. " + numtext::fixedText(2 * paraxial.AiryRadius, 4);
}

std::vector<Primitive> standardOverlay(int index, const ParaxialData& paraxial, double plotScale,
                                       std::int32_t outline) {
    std::vector<Primitive> out;
    const OverlayItem item = overlayItem(index, paraxial);
    // The bar replaces every other drawing and label for this diagram.
    if (item.shape == ItemShape::Bar) {
        addBar(out, -370, 71, 75, -340, 70, plotScale, outline);
        return out;
    }
    if (item.shape == ItemShape::None)
        return out;
    // At plotScale 0.0002 mm per unit, the 10-micron box has a half-side of 0.005 / 0.0002 = 25
    // units.
    const double half = item.sizeMm / plotScale;
    const bool circle = item.shape == ItemShape::Circle;
    for (double x : kStandardCentresX) {
        // For circle items the ruled box is drawn in grey, so that the circle in the outline
        // colour stands out.
        addBox(out, x, kStandardCentreY, half, circle ? kRulingGrey : outline);
        addRuling(out, x, kStandardCentreY, half);
        if (circle)
            addCircle(out, x, kStandardCentreY, half, outline);
    }
    addText(out, -380, 0, standardLabel(index, paraxial), outline);
    return out;
}

std::vector<Primitive> multiOverlay(int index, const ParaxialData& paraxial, double plotScale,
                                    std::int32_t outline) {
    std::vector<Primitive> out;
    const OverlayItem item = overlayItem(index, paraxial);
    if (item.shape == ItemShape::Bar) {
        addBar(out, -50, -81, -75, 55, -70, plotScale, outline);
        return out;
    }
    if (item.shape == ItemShape::None)
        return out;
    // The multi diagram draws plain shapes without rulings at 5 columns by 4 rows, which makes 20
    // centres.
    const double size = item.sizeMm / plotScale;
    for (double x : kMultiColumnsX)
        for (double y : kRowsY) {
            if (item.shape == ItemShape::Box)
                addBox(out, x, y, size, outline);
            else
                addCircle(out, x, y, size, outline);
        }
    // Only the Airy disk item gets a label here. The other items have none.
    if (index == 5)
        addText(out, 0, -70, airyDiameterText(paraxial), outline);
    return out;
}

std::vector<Primitive> matrixOverlay(int index, const ParaxialData& paraxial, double plotScale,
                                     std::int32_t outline, int columns,
                                     const std::array<double, 7>& airyRadiusMm,
                                     const std::array<int, 7>& columnOf) {
    std::vector<Primitive> out;
    const OverlayItem item = overlayItem(index, paraxial);
    if (item.shape == ItemShape::Bar) {
        addBar(out, -50, -81, -75, 55, -70, plotScale, outline);
        return out;
    }
    if (item.shape == ItemShape::None)
        return out;
    // At most six columns are drawn: c = 1 is at x = -350 and c = 6 at x = 350.
    const int used = std::min(columns, 6);
    // For the Airy disk, each wavelength k up to `used` draws its own radius in the column
    // columnOf[k]. A column outside 1..6 is skipped, and wavelengths beyond `used` are not drawn.
    if (index == 5) {
        for (int k = 1; k <= used; ++k) {
            const int c = columnOf[static_cast<std::size_t>(k)];
            if (c < 1 || c > 6)
                continue;
            for (double y : kRowsY)
                addCircle(out, 140.0 * c - 490, y, airyRadiusMm[static_cast<std::size_t>(k)] / plotScale,
                          outline);
        }
        return out;
    }
    const double size = item.sizeMm / plotScale;
    // Unlike the multi overlay, the matrix boxes are ruled ten by ten.
    for (int c = 1; c <= used; ++c)
        for (double y : kRowsY) {
            const double x = 140.0 * c - 490;
            if (item.shape == ItemShape::Box) {
                addBox(out, x, y, size, outline);
                addRuling(out, x, y, size);
            } else {
                addCircle(out, x, y, size, outline);
            }
        }
    return out;
}

} // namespace orvex::spot_overlay
