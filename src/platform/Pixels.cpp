/*
 * Reads a PictureBox's drawing into a PixelArray of blue, green and red records and writes such an
 * array back as a new drawing. The pixel depth is taken from the drawing's format, and that same
 * depth chooses how WriteBitmapPixels packs the records. For 15- and 16-bit drawings the records
 * hold the raw 5- or 6-bit components, not values scaled to 0–255. An 8-bit drawing's palette is
 * first padded to 256 entries by MatchColorPalette, so every index byte has a colour.
 */
#include "platform/Pixels.h"

#include "base/Errors.h"

#include <algorithm>
#include <limits>

namespace orvex::platform {

namespace {

// Error code carried by every invalid-depth error.
constexpr long kInvalidDepthError = -2147220503L;

// Reached for any depth other than 8, 15, 16, 24 or 32.
[[noreturn]] void invalidDepth(int depth) {
    throw PixelAccessError(kInvalidDepthError, "DDBHelper.GetBitmapPixels",
                           "Invalid number of bits per pixel: " + std::to_string(depth));
}

// The depth the drawing's pixel format stands for; formats of another layout are read as true colour.
int depthOf(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Indexed8:
        return 8;
    case QImage::Format_RGB555:
        return 15;
    case QImage::Format_RGB16:
        return 16;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return 24;
    default:
        // Depths below 8, such as one-bit images, are returned as they are, so the callers reject
        // them. Every other format, alpha formats included, counts as 32.
        return image.depth() < 8 ? image.depth() : 32;
    }
}

// Returns the entry with the smallest squared RGB distance, ignoring alpha. On a tie the lowest
// index wins, and an empty palette gives 0.
int nearestIndex(const QList<QRgb>& palette, QRgb colour) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

// Negative sizes become 0, and every record is reset to its default.
void PixelArray::resize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), PixelRecord{});
}

// Row-major offset: in a 3 x 2 array, (2, 1) is at 1 * 3 + 2 = 5. Anything outside the array
// throws IndexOutOfRangeError.
std::size_t PixelArray::offset(int x, int y) const {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height)
        throw IndexOutOfRangeError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                                   std::to_string(m_width) + " x " + std::to_string(m_height));
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
}

PixelRecord& PixelArray::operator()(int x, int y) {
    return m_pixels[offset(x, y)];
}
const PixelRecord& PixelArray::operator()(int x, int y) const {
    return m_pixels[offset(x, y)];
}

// Only indexed drawings with fewer than 256 colours change: the palette is padded with black
// entries and the drawing is replaced with the padded image.
void MatchColorPalette(PictureBox& picture) {
    QImage image = picture.image();
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() >= 256)
        return;
    QList<QRgb> palette = image.colorTable();
    palette.resize(256, qRgb(0, 0, 0));
    image.setColorTable(palette);
    picture.setImage(image);
}

void GetBitmapPixels(PictureBox& picture, PixelArray& pixels, int& depth) {
    QImage image = picture.image();
    // A null drawing yields an empty array reported as 32-bit.
    if (image.isNull()) {
        pixels.resize(0, 0);
        depth = 32;
        return;
    }
    const int d = depthOf(image);
    switch (d) {
    case 8:
        // The drawing is re-read after padding, so palette[row[x]] below is in range for any index
        // byte.
        MatchColorPalette(picture);
        image = picture.image();
        break;
    case 15:
    case 16:
    case 24:
        break;
    case 32:
        // Whatever the 32-bit layout was, each pixel of row32 now reads as one QRgb.
        image = image.convertToFormat(QImage::Format_RGB32);
        break;
    default:
        invalidDepth(d);
    }
    depth = d;

    const int w = image.width();
    const int h = image.height();
    pixels.resize(w, h);
    const QList<QRgb> palette = image.colorTable();
    const bool bgr = image.format() == QImage::Format_BGR888;
    for (int y = 0; y < h; ++y) {
        const uchar* row = image.constScanLine(y);
        // All three views share the same row bytes; only the one matching d is read.
        const auto* row16 = reinterpret_cast<const quint16*>(row);
        const auto* row32 = reinterpret_cast<const QRgb*>(row);
        for (int x = 0; x < w; ++x) {
            PixelRecord& p = pixels(x, y);
            switch (d) {
            case 8: {
                const QRgb c = palette[row[x]];
                p = {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                     static_cast<std::uint8_t>(qRed(c))};
                break;
            }
            case 15: {
                // Bits 0–4 are blue, 5–9 green and 10–14 red. For example, v = 3137 = 3 * 1024 + 2
                // * 32 + 1 gives blue 1, green 2, red 3.
                const unsigned v = row16[x];
                p = {static_cast<std::uint8_t>(v % 32), static_cast<std::uint8_t>((v / 32) % 32),
                     static_cast<std::uint8_t>((v / 1024) % 32)};
                break;
            }
            case 16: {
                const unsigned v = row16[x];
                // Green takes six bits (0–63) here, so red starts at bit 11.
                p = {static_cast<std::uint8_t>(v % 32), static_cast<std::uint8_t>((v / 32) % 64),
                     static_cast<std::uint8_t>(v / 2048)};
                break;
            }
            case 24: {
                const uchar* b = row + 3 * x;
                // RGB888 stores red in the first byte, BGR888 blue.
                p = bgr ? PixelRecord{b[0], b[1], b[2]} : PixelRecord{b[2], b[1], b[0]};
                break;
            }
            default: {
                const QRgb c = row32[x];
                p = {static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                     static_cast<std::uint8_t>(qRed(c))};
                break;
            }
            }
        }
    }
}

void WriteBitmapPixels(PictureBox& picture, int depth, PixelArray& pixels) {
    QImage::Format format = QImage::Format_RGB32;
    const QImage current = picture.image();
    // A depth of 24 keeps BGR888 when the drawing already uses it. An invalid depth throws before
    // the picture is touched.
    switch (depth) {
    case 8:
        format = QImage::Format_Indexed8;
        break;
    case 15:
        format = QImage::Format_RGB555;
        break;
    case 16:
        format = QImage::Format_RGB16;
        break;
    case 24:
        format = current.format() == QImage::Format_BGR888 ? QImage::Format_BGR888 : QImage::Format_RGB888;
        break;
    case 32:
        break;
    default:
        invalidDepth(depth);
    }
    const int w = pixels.width();
    const int h = pixels.height();
    // An empty array leaves the drawing unchanged.
    if (w == 0 || h == 0)
        return;

    QImage out(w, h, format);
    QList<QRgb> palette;
    if (depth == 8) {
        // An indexed drawing reuses its padded palette. Otherwise Qt's conversion of the current
        // drawing to Indexed8 supplies the palette, and each record maps to its nearest entry.
        if (current.format() == QImage::Format_Indexed8) {
            MatchColorPalette(picture);
            palette = picture.image().colorTable();
        } else {
            palette = current.convertToFormat(QImage::Format_Indexed8).colorTable();
        }
        out.setColorTable(palette);
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = out.scanLine(y);
        auto* row16 = reinterpret_cast<quint16*>(row);
        auto* row32 = reinterpret_cast<QRgb*>(row);
        for (int x = 0; x < w; ++x) {
            PixelRecord& p = pixels(x, y);
            switch (depth) {
            case 8:
                row[x] = static_cast<uchar>(nearestIndex(palette, qRgb(p.red, p.green, p.blue)));
                break;
            case 15:
                // The clamped components are stored back into the caller's array, so it shows what
                // was actually written.
                p.blue = std::min<std::uint8_t>(p.blue, 31);
                p.green = std::min<std::uint8_t>(p.green, 31);
                p.red = std::min<std::uint8_t>(p.red, 31);
                // This packing is the inverse of the 15-bit unpacking in GetBitmapPixels.
                row16[x] = static_cast<quint16>(p.blue + 32 * p.green + 1024 * p.red);
                break;
            case 16:
                p.blue = std::min<std::uint8_t>(p.blue, 31);
                p.green = std::min<std::uint8_t>(p.green, 63);
                p.red = std::min<std::uint8_t>(p.red, 31);
                row16[x] = static_cast<quint16>(p.blue + 32 * p.green + 2048 * p.red);
                break;
            case 24: {
                uchar* b = row + 3 * x;
                if (format == QImage::Format_BGR888) {
                    b[0] = p.blue;
                    b[1] = p.green;
                    b[2] = p.red;
                } else {
                    b[0] = p.red;
                    b[1] = p.green;
                    b[2] = p.blue;
                }
                break;
            }
            default:
                row32[x] = qRgb(p.red, p.green, p.blue);
                break;
            }
        }
    }
    // Replaces the drawing and shows it at once instead of waiting for the next event-loop
    // repaint.
    picture.setImage(out);
    picture.refresh();
}

} // namespace orvex::platform
