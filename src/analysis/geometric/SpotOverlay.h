#pragma once
#include "core/ParaxialData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The "Show Scale" overlays of the standard, multi and matrix spot diagrams: a scale bar, ruled boxes,
// circles of a known size, the Airy disk or the disk of one or two arc seconds, drawn around each spot so
// that its size can be read. Coordinates are picture units (y upwards), colours RGB values.
namespace orvex::spot_overlay {

/// Entries of the "Show Scale" list, in list order.
inline constexpr std::array<const char*, 10> kShowScaleEntries = {
    "Automatic BAR", "Box 10 microns", "Box 25 microns",  "Circle 10 microns", "Circle 25 microns",
    "Airy Disk",     "Box 50 microns", "Box 100 microns", "1 ArcSec",          "2 ArcSec"};

/// Colour of the rulings, and of the boxes around the standard diagram's circles.
inline constexpr std::int32_t kRulingGrey = 222 + 222 * 256 + 222 * 65536;

enum class ItemShape { Bar, Box, Circle, None };

/// One entry of the list: its shape and size.
struct OverlayItem {
    ItemShape shape = ItemShape::None;
    double sizeMm = 0; // half the side of a box, radius of a circle
};

/// The item of list index 0..9; any other index is ItemShape::None. The arc-second circles have the
/// radius that half of 1 or 2 arc seconds subtends at |ParaxialData.Efl|, in single precision.
OverlayItem overlayItem(int index, const ParaxialData& paraxial);

/// The text under the scale bar: the length of its 100 picture units in mm, 3 decimals.
std::string barText(double mmPerUnit);

/// "AIRY Diam. " and 2 x ParaxialData.AiryRadius with 4 decimals.
std::string airyDiameterText(const ParaxialData& paraxial);

/// One drawing step of an overlay.
struct Primitive {
    enum class Kind { Line, Box, Circle, Text };
    Kind kind = Kind::Line;
    double x1 = 0; // a line's or box's first corner, a circle's centre, a text's top left corner
    double y1 = 0;
    double x2 = 0; // a line's or box's second corner
    double y2 = 0;
    double radius = 0;
    std::int32_t colour = 0;
    int width = 1; // pixels
    std::string text;
};

/// The standard spot diagram's overlay around the spot centres (x, 150), x = -300, -100, 100, 300: boxes
/// ruled ten by ten, the circles inside a grey ruled box, the item's label at (-380, 0), or the scale bar
/// at the top left. plotScale is mm per picture unit, outline the colour of boxes, circles, bar and texts.
std::vector<Primitive> standardOverlay(int index, const ParaxialData& paraxial, double plotScale,
                                       std::int32_t outline);

/// The multi spot diagram's overlay: plain boxes or circles at all twenty cell centres, column by column
/// from x = -350 to 350, rows y = 0 to 450; the bar or the Airy label under the grid.
std::vector<Primitive> multiOverlay(int index, const ParaxialData& paraxial, double plotScale,
                                    std::int32_t outline);

/// The matrix spot diagram's overlay in columns 1..columns (x = 140 c - 490) of the four rows: ruled boxes,
/// plain circles, for the Airy disk one circle of airyRadiusMm[k] in the column columnOf[k] of each
/// wavelength k = 1..columns; the bar under the matrix.
std::vector<Primitive> matrixOverlay(int index, const ParaxialData& paraxial, double plotScale,
                                     std::int32_t outline, int columns,
                                     const std::array<double, 7>& airyRadiusMm,
                                     const std::array<int, 7>& columnOf);

} // namespace orvex::spot_overlay
