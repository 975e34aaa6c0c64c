#include "platform/ScanConversion.h"

#include "support/QtTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

using namespace orvex::platform;

namespace {

constexpr QRgb kOutline = 0xffc81e3cu;
constexpr QRgb kFill = 0xff2850f0u;

enum class Parts { Fill, Outline, Both };

// The polygon as the painter draws it without antialiasing: a solid one-pixel pen, alternate filling.
void paint(QImage& image, const std::vector<QPoint>& corners, Parts parts) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen{QColor::fromRgb(kOutline)};
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(parts == Parts::Fill ? QPen(Qt::NoPen) : pen);
    p.setBrush(parts == Parts::Outline ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgb(kFill)));
    p.drawPolygon(corners.data(), static_cast<int>(corners.size()), Qt::OddEvenFill);
}

void scanConvert(QImage& image, const std::vector<QPoint>& corners, Parts parts, int top, int bottom) {
    const PixelRows rows{reinterpret_cast<std::uint32_t*>(image.bits()),
                         image.bytesPerLine() / 4,
                         image.width(),
                         image.height(),
                         top,
                         bottom};
    if (parts != Parts::Outline)
        fillPolygon(rows, corners, kFill);
    if (parts != Parts::Fill)
        outlinePolygon(rows, corners, kOutline);
}

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(ScanConversion, PolygonsInsideThePictureArePaintedPixelForPixelAsThePainterPaintsThem) {
    // Quads of every size a relief draws, from one pixel to a fifth of the picture: convex, folded over
    // themselves, flattened to a line or a point, with repeated corners; then triangles and longer
    // polygons. Each is drawn alone on a fresh picture, its fill, its outline, and both.
    std::mt19937 random(20261212);
    constexpr int kSide = 64;
    struct Family {
        int corners;
        int spread;
        int count;
    };
    const Family families[] = {{4, 1, 3000}, {4, 2, 3000}, {4, 4, 2000}, {4, 12, 1500},
                               {4, 30, 600}, {3, 8, 800},  {6, 10, 600}, {9, 20, 300}};
    for (const Family& family : families) {
        std::uniform_int_distribution<int> centre(family.spread, kSide - 1 - family.spread);
        std::uniform_int_distribution<int> offset(-family.spread, family.spread);
        int mismatched = 0;
        for (int n = 0; n < family.count; ++n) {
            const int cx = centre(random);
            const int cy = centre(random);
            std::vector<QPoint> corners;
            for (int k = 0; k < family.corners; ++k)
                corners.emplace_back(cx + offset(random), cy + offset(random));
            for (const Parts parts : {Parts::Fill, Parts::Outline, Parts::Both}) {
                QImage painted = blank(kSide, kSide);
                QImage converted = blank(kSide, kSide);
                paint(painted, corners, parts);
                scanConvert(converted, corners, parts, 0, kSide);
                mismatched += painted == converted ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatched, 0) << family.corners << " corners, spread " << family.spread;
    }
}

TEST(ScanConversion, BandsOfRowsTogetherDrawTheWholePicture) {
    // Overlapping quads in order, the picture drawn whole and again in bands of 7 rows (a band's quads
    // reaching past its rows): the same pixels, the later quad winning where they overlap.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> centre(10, 90);
    std::uniform_int_distribution<int> offset(-9, 9);
    std::vector<std::vector<QPoint>> quads(400);
    for (auto& quad : quads) {
        const int cx = centre(random);
        const int cy = centre(random);
        for (int k = 0; k < 4; ++k)
            quad.emplace_back(cx + offset(random), cy + offset(random));
    }
    QImage whole = blank(100, 100);
    QImage banded = blank(100, 100);
    for (const auto& quad : quads)
        scanConvert(whole, quad, Parts::Both, 0, 100);
    for (int top = 0; top < 100; top += 7)
        for (const auto& quad : quads)
            scanConvert(banded, quad, Parts::Both, top, std::min(top + 7, 100));
    EXPECT_TRUE(whole == banded);
    QImage painted = blank(100, 100);
    for (const auto& quad : quads)
        paint(painted, quad, Parts::Both);
    EXPECT_TRUE(whole == painted);
}
