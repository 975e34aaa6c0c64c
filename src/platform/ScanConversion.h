#pragma once
#include <QPoint>

#include <QtGlobal>

#include <cstdint>
#include <span>

namespace orvex::platform {

/// The 32-bit pixels of a picture `width` x `height`, `wordsPerLine` apart from row to row, of which only
/// rows `top` to `bottom` - 1 are written: a band of the picture drawn on its own thread covers what the
/// whole picture would in those rows, pixel for pixel.
struct PixelRows {
    std::uint32_t* bits = nullptr;
    qsizetype wordsPerLine = 0;
    int width = 0;
    int height = 0;
    int top = 0;
    int bottom = 0;
};

/// Fills the polygon of whole-pixel corners by the alternate (odd-even) rule with the pixel value, as the
/// painter fills it without antialiasing: pixel (x, y) when the crossings of row y + 1/2 in 16.16 fixed
/// point put x + 1/2 inside.
void fillPolygon(const PixelRows& rows, std::span<const QPoint> corners, std::uint32_t pixel);

/// Draws the closed outline of the polygon one pixel wide with the pixel value, as the painter's solid
/// one-pixel pen does without antialiasing, joins and dropout control included. A line that leaves the
/// picture widened by a pixel is cut at its edge, where its pixels may lie one off the painter's.
void outlinePolygon(const PixelRows& rows, std::span<const QPoint> corners, std::uint32_t pixel);

} // namespace orvex::platform
