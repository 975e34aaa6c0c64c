#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace orvex::layout {

/// A colour as RGB(r, g, b) gives it: red in the low byte (0xBBGGRR).
constexpr std::int32_t rgbRef(int r, int g, int b) {
    return r | g << 8 | b << 16;
}

/// A line of a layout picture, in the picture's user units; width in pixels.
struct PictureLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::int32_t colour = 0;
    int width = 1;
};

/// A four-cornered facet: its outline, and its inside filled with `fill` when `filled`.
struct PicturePolygon {
    std::array<double, 4> x{};
    std::array<double, 4> y{};
    std::int32_t outline = 0;
    std::int32_t fill = 0;
    bool filled = true;
};

using PictureItem = std::variant<PictureLine, PicturePolygon>;

/// What a layout drawing puts into its picture, in drawing order (later items cover earlier ones),
/// and the short notes on what could not be drawn.
struct LayoutPicture {
    bool valid = true;
    std::string status; // why nothing was drawn
    std::vector<PictureItem> items;
    std::vector<std::string> notes;

    void line(double x1, double y1, double x2, double y2, std::int32_t colour, int width = 1) {
        items.emplace_back(PictureLine{x1, y1, x2, y2, colour, width});
    }
};

} // namespace orvex::layout
