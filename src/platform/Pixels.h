#pragma once
#include "platform/PictureBox.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex::platform {

/// One pixel in the display's own component values: 0 to 255 at 8, 24 and 32 bits per pixel; 0 to 31
/// at 15 bits; red and blue 0 to 31 and green 0 to 63 at 16 bits.
struct PixelRecord {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;

    bool operator==(const PixelRecord&) const = default;
};

/// Pixels (x, y), x from 0 to width - 1, y from 0 (the top row) to height - 1. An index outside
/// throws IndexOutOfRangeError.
class PixelArray {
  public:
    void resize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelRecord& operator()(int x, int y);
    const PixelRecord& operator()(int x, int y) const;

    bool operator==(const PixelArray&) const = default;

  private:
    std::size_t offset(int x, int y) const;
    int m_width = 0;
    int m_height = 0;
    std::vector<PixelRecord> m_pixels;
};

/// A pixel depth the routines cannot handle, or a palette that cannot be matched.
class PixelAccessError : public std::runtime_error {
  public:
    PixelAccessError(long number, std::string source, const std::string& description)
        : std::runtime_error(description), m_number(number), m_source(std::move(source)) {}
    long number() const { return m_number; }
    const std::string& source() const { return m_source; }

  private:
    long m_number;
    std::string m_source;
};

/// Reads every pixel of the picture box's drawing into `pixels` (resized to the drawing) and gives
/// its depth in bits per pixel: 8 (a palette image), 15, 16, 24 or 32. Throws PixelAccessError
/// (number -2147220503, "Invalid number of bits per pixel: " and the depth) for any other depth.
void GetBitmapPixels(PictureBox& picture, PixelArray& pixels, int& depth);

/// Writes the pixels, in the components of `depth`, into the picture box's drawing and repaints it.
/// At 15 and 16 bits, components beyond their range are clamped to it, in `pixels` too. At 8 bits each
/// pixel takes the nearest colour of the drawing's palette. Throws PixelAccessError for a depth other
/// than 8, 15, 16, 24 or 32.
void WriteBitmapPixels(PictureBox& picture, int depth, PixelArray& pixels);

/// Gives a palette drawing all 256 palette entries (new ones black), so that every byte of it names a
/// colour. A true-colour drawing has no palette and is left as it is.
void MatchColorPalette(PictureBox& picture);

} // namespace orvex::platform
