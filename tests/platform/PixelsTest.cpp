/*
 * Checks pixel-array access to a PictureBox's picture. GetBitmapPixels reads the picture into a
 * PixelArray and reports its bit depth, and WriteBitmapPixels puts an array back at a given depth.
 * MatchColorPalette completes an indexed picture's colour table. pattern builds a small picture in
 * a chosen format, and boxWith shows it in a box sized to it, so the array's size equals the
 * picture's. Failures come as PixelAccessError, or as IndexOutOfRangeError for bad array indexes.
 */
#include "platform/Pixels.h"

#include "base/Errors.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

using namespace orvex::platform;

namespace {

// A picture with every pixel different enough to show a swapped or shifted component.
QImage pattern(QImage::Format format) {
    // Worked: every component stays within 0 to 255. Blue is lowest at x = 6, y = 4, where 255 -
    // 180 - 40 = 35.
    QImage rgb(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            rgb.setPixel(x, y, qRgb(36 * x, 50 * y, 255 - 30 * x - 10 * y));
    // For an indexed picture the test sets its own four-entry colour table and picks entries by (x
    // + y) mod 4.
    if (format == QImage::Format_Indexed8) {
        QImage indexed(rgb.size(), QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 200, 30), qRgb(10, 20, 250)});
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                indexed.setPixel(x, y, static_cast<uint>((x + y) % 4));
        return indexed;
    }
    return rgb.convertToFormat(format);
}

std::unique_ptr<PictureBox> boxWith(const QImage& picture) {
    auto box = std::make_unique<PictureBox>();
    // autoSize makes the box take the picture's size, 7 by 5 for pattern.
    box->setAutoSize(true);
    box->setPicture(picture);
    return box;
}

} // namespace

TEST(Pixels, ReadAndWriteBackLeavesThePictureUnchangedAtEveryDepth) {
    struct Case {
        QImage::Format format;
        int depth;
    };
    // Each format is expected to report its bits per pixel: RGB555 reports 15, and both byte
    // orders of 24-bit RGB report 24.
    const Case cases[] = {{QImage::Format_Indexed8, 8}, {QImage::Format_RGB555, 15},
                          {QImage::Format_RGB16, 16},   {QImage::Format_RGB888, 24},
                          {QImage::Format_BGR888, 24},  {QImage::Format_RGB32, 32}};
    for (const Case& k : cases) {
        const QImage original = pattern(k.format);
        auto box = boxWith(original);
        PixelArray pixels;
        int depth = 0;
        GetBitmapPixels(*box, pixels, depth);
        EXPECT_EQ(depth, k.depth) << k.format;
        ASSERT_EQ(pixels.width(), 7);
        ASSERT_EQ(pixels.height(), 5);

        // A copy taken to show that writing leaves the array unchanged when every component is in
        // range.
        const PixelArray read = pixels;
        WriteBitmapPixels(*box, depth, pixels);
        EXPECT_EQ(pixels, read) << k.format;
        EXPECT_EQ(box->image().format(), original.format()) << k.format;
        // Comparing after conversion to RGB32 checks the colours, while the check above confirms
        // that the write kept the original format.
        EXPECT_EQ(box->image().convertToFormat(QImage::Format_RGB32),
                  original.convertToFormat(QImage::Format_RGB32))
            << k.format;
    }
}

TEST(Pixels, RecordsHoldTheDisplaysOwnComponents) {
    struct Case {
        QImage::Format format;
        PixelRecord white;
    };
    // Components stay in the picture's own range: 5 bits each for RGB555; 5, 6 and 5 bits for
    // RGB16; and 8 bits each for RGB32.
    const Case cases[] = {{QImage::Format_RGB555, {31, 31, 31}},
                          {QImage::Format_RGB16, {31, 63, 31}},
                          {QImage::Format_RGB32, {255, 255, 255}}};
    for (const Case& k : cases) {
        QImage picture(2, 2, k.format);
        picture.fill(QColor(255, 255, 255));
        picture.setPixelColor(1, 0, QColor(255, 0, 0));
        auto box = boxWith(picture);
        PixelArray pixels;
        int depth = 0;
        GetBitmapPixels(*box, pixels, depth);
        // Indexes are (x, y), so (1, 0) is the red pixel set above, with full red and no green.
        EXPECT_EQ(pixels(0, 0), k.white) << depth;
        EXPECT_EQ(pixels(1, 0).green, 0) << depth;
        EXPECT_EQ(pixels(1, 0).red, k.white.red) << depth;
        // Reading does not disturb the top left pixel.
        EXPECT_EQ(box->image().pixelColor(0, 0), QColor(255, 255, 255)) << depth;
    }
}

TEST(Pixels, ComponentsBeyondTheirRangeAreClamped) {
    auto box = boxWith(pattern(QImage::Format_RGB555));
    PixelArray pixels;
    int depth = 0;
    GetBitmapPixels(*box, pixels, depth);
    ASSERT_EQ(depth, 15);
    // At 15 bits each component tops out at 31, so 40 and 200 are clamped on write, while 3 is in
    // range and kept.
    pixels(0, 0) = {3, 40, 200};
    WriteBitmapPixels(*box, depth, pixels);
    // The write also stores the clamped values back into the array it was given.
    EXPECT_EQ(pixels(0, 0), (PixelRecord{3, 31, 31}));

    PixelArray again;
    GetBitmapPixels(*box, again, depth);
    EXPECT_EQ(again(0, 0), (PixelRecord{3, 31, 31}));
}

TEST(Pixels, UnsupportedDepthsRaiseTheirError) {
    QImage mono(8, 8, QImage::Format_Mono);
    mono.fill(0);
    auto box = boxWith(mono);
    PixelArray pixels;
    int depth = 0;
    try {
        // A mono picture has 1 bit per pixel, a depth the reader refuses. The error carries a
        // number, a source and a message naming the depth.
        GetBitmapPixels(*box, pixels, depth);
        FAIL() << "a 1-bit picture was read";
    } catch (const PixelAccessError& e) {
        EXPECT_EQ(e.number(), -2147220503L);
        EXPECT_EQ(e.source(), "DDBHelper.GetBitmapPixels");
        EXPECT_STREQ(e.what(), "Invalid number of bits per pixel: 1");
    }

    pixels.resize(2, 2);
    try {
        // Writing checks the depth it is given, here 4.
        WriteBitmapPixels(*box, 4, pixels);
        FAIL() << "a 4-bit array was written";
    } catch (const PixelAccessError& e) {
        EXPECT_STREQ(e.what(), "Invalid number of bits per pixel: 4");
    }
    // The array is 2 by 2, so x = 2 is one past the end; a negative index is refused as well.
    EXPECT_THROW(pixels(2, 0), orvex::IndexOutOfRangeError);
    EXPECT_THROW(pixels(0, -1), orvex::IndexOutOfRangeError);
}

TEST(Pixels, PaletteIsCompletedAndWritesTakeTheNearestEntry) {
    auto box = boxWith(pattern(QImage::Format_Indexed8));
    // The four-entry table is filled up to 256 entries.
    MatchColorPalette(*box);
    EXPECT_EQ(box->image().colorCount(), 256);

    PixelArray pixels;
    int depth = 0;
    GetBitmapPixels(*box, pixels, depth);
    pixels(0, 0) = {0, 10, 240}; // nearest to red
    WriteBitmapPixels(*box, depth, pixels);
    // Writing to an indexed picture stores the nearest palette entry, so the pixel reads back as
    // pure red.
    EXPECT_EQ(box->image().pixelColor(0, 0), QColor(255, 0, 0));
}
