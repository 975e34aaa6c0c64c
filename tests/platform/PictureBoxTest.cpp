/*
 * Exercises PictureBox, a drawing surface with selectable coordinate scales, pens, fills, text
 * printing and batch drawing, by reading its image back pixel by pixel. Canvas gives each test a
 * white box of a known pixel size. Many tests switch it to pixel scale, so that coordinates equal
 * pixel positions; others keep the default twip scale or set a user scale. The batch tests draw
 * the same data once through quads, points or cellBoxes and once through one call per shape, and
 * require identical images and drawing state afterwards. PaintCounter counts repaints as an event
 * filter.
 */
#include "platform/PictureBox.h"

#include "base/Errors.h"
#include "support/QtTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace orvex::platform;
using orvex::testing::countPixels;

namespace {

// Exact colours for countPixels and pixelColor; a pixel matches only if every component is equal.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

// A white picture of w x h pixels with no border, black pen.
struct Canvas {
    explicit Canvas(int w, int h) {
        box.resize(w, h);
        box.setBackColor(kWhite);
    }
    PictureBox box;
};

// Counts paint events reaching the box without consuming them; returning false lets each event go
// on to the widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST(PictureBox, LineInUserScaleCrossesCentrePixel) {
    Canvas c(201, 201);
    // scale takes left, top, right and bottom, so top 1 and bottom -1 make y grow upwards, and -1
    // to 1 spans both axes. Over 201 pixels the origin falls on pixel (100,100).
    c.box.scale(-1.0, 1.0, 1.0, -1.0);
    c.box.line(0.0, 0.0, 1.0, 1.0);
    const QImage image = c.box.image();
    EXPECT_EQ(image.pixelColor(100, 100), kBlack);
    // y grows upwards: the line runs to the top right corner, never below the centre.
    EXPECT_EQ(image.pixelColor(150, 50), kBlack);
    EXPECT_EQ(image.pixelColor(150, 150), kWhite);
    // Worked: (1,1) is the right and top edge, which is pixel (200,0).
    EXPECT_EQ(image.pixelColor(200, 0), kBlack);
    // Drawing a line leaves the current point at its end.
    EXPECT_DOUBLE_EQ(c.box.currentX(), 1.0);
    EXPECT_DOUBLE_EQ(c.box.currentY(), 1.0);
}

TEST(PictureBox, ScaleModesMapToPixels) {
    Canvas c(200, 100);
    EXPECT_EQ(c.box.scaleMode(), ScaleMode::Twips);
    // The default twip scale has 15 units per pixel: 200 by 100 pixels give 3000 by 1500, and 150
    // twips map to pixel 10.
    EXPECT_DOUBLE_EQ(c.box.scaleWidth(), 3000.0);
    EXPECT_DOUBLE_EQ(c.box.scaleHeight(), 1500.0);
    EXPECT_DOUBLE_EQ(c.box.toPixelX(150.0), 10.0);

    c.box.setScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(c.box.scaleWidth(), 200.0);
    c.box.pset(7.0, 9.0, kRed);
    EXPECT_EQ(c.box.point(7.0, 9.0), kRed);
    // Reading outside the picture gives an invalid QColor; x = 200 is one past the last column.
    EXPECT_FALSE(c.box.point(200.0, 0.0).isValid());

    // Worked: left 10 to right 30 spans 20 units over 200 pixels, 10 pixels per unit, so x = 20
    // maps to pixel 100. Top 0 to bottom 5 spans 100 pixels, so pixel 50 is y = 2.5.
    c.box.scale(10.0, 0.0, 30.0, 5.0);
    EXPECT_DOUBLE_EQ(c.box.scaleLeft(), 10.0);
    EXPECT_DOUBLE_EQ(c.box.scaleWidth(), 20.0);
    EXPECT_DOUBLE_EQ(c.box.toPixelX(20.0), 100.0);
    EXPECT_DOUBLE_EQ(c.box.fromPixelY(50.0), 2.5);
    // Equal left and right give a scale of zero width, which the box refuses with
    // DivisionByZeroError.
    EXPECT_THROW(c.box.scale(0.0, 0.0, 0.0, 1.0), orvex::DivisionByZeroError);
}

TEST(PictureBox, FilledShapesCoverTheirArea) {
    struct Case {
        const char* name;
        double aspect;
        double expectedArea;
    };
    // The expected areas show that r stays the longer semi-axis while the aspect shortens the
    // other: an aspect of 0.5 and an aspect of 2.0 both halve the circle's area.
    const double r = 100.0;
    const Case cases[] = {
        {"circle", 1.0, std::numbers::pi * r * r},
        {"flat ellipse", 0.5, std::numbers::pi * r * r * 0.5},
        {"tall ellipse", 2.0, std::numbers::pi * r * r * 0.5},
    };
    for (const Case& k : cases) {
        Canvas c(260, 260);
        c.box.setScaleMode(ScaleMode::Pixels);
        c.box.setFillStyle(FillStyle::Solid);
        c.box.setFillColor(kRed);
        c.box.setForeColor(kRed);
        // The nullopt arguments take their defaults, which draws a whole shape; the last argument
        // is the aspect.
        c.box.circle(130.0, 130.0, r, std::nullopt, std::nullopt, std::nullopt, k.aspect);
        const int n = countPixels(c.box.image(), kRed);
        // Two per cent of the area absorbs the uncertain pixels along the edge.
        EXPECT_NEAR(n, k.expectedArea, 0.02 * k.expectedArea) << k.name;
    }

    // Without a fill style only the outline is drawn: a one-pixel ring of 4 sqrt(2) r pixels.
    Canvas ring(260, 260);
    ring.box.setScaleMode(ScaleMode::Pixels);
    ring.box.circle(130.0, 130.0, r);
    // With r = 100 the ring is about 566 pixels, give or take 5 per cent.
    EXPECT_NEAR(countPixels(ring.box.image(), kBlack), 4.0 * std::numbers::sqrt2 * r,
                0.05 * 4.0 * std::numbers::sqrt2 * r);
    EXPECT_EQ(ring.box.image().pixelColor(130, 130), kWhite);
}

TEST(PictureBox, BoxesPolygonsAndArcs) {
    Canvas c(100, 100);
    c.box.setScaleMode(ScaleMode::Pixels);
    // Both corners are included: columns 10 to 19 and rows 10 to 14 give 10 by 5 = 50 pixels.
    c.box.filledBox(10.0, 10.0, 19.0, 14.0, kRed);
    EXPECT_EQ(countPixels(c.box.image(), kRed), 10 * 5);

    // cls clears back to the background, so each part starts on a white picture.
    c.box.cls();
    c.box.box(10.0, 10.0, 19.0, 14.0);
    // The outline covers two 10-pixel rows plus the side columns between them, 3 pixels each, 26
    // in all, and leaves the inside white.
    EXPECT_EQ(countPixels(c.box.image(), kBlack), 2 * 10 + 2 * 3);
    EXPECT_EQ(c.box.point(15.0, 12.0), kWhite);

    c.box.cls();
    c.box.setFillStyle(FillStyle::Solid);
    c.box.setFillColor(kRed);
    c.box.setForeColor(kRed);
    c.box.polygon({{20.0, 20.0}, {59.0, 20.0}, {59.0, 59.0}, {20.0, 59.0}});
    // The square runs from 20 to 59 inclusive, 40 by 40; the 80-pixel tolerance allows for edge
    // rows and columns that may or may not be filled.
    EXPECT_NEAR(countPixels(c.box.image(), kRed), 40 * 40, 80);

    // A quarter pie from east to north, both ends drawn to the centre and filled.
    c.box.cls();
    // -1e-9 is negative yet practically 0, so the pie starts due east. The fill style and the red
    // colours from the polygon step still apply, so the pie comes out red.
    c.box.circle(50.0, 50.0, 40.0, std::nullopt, -1e-9, -std::numbers::pi / 2.0);
    const double quarter = std::numbers::pi * 40.0 * 40.0 / 4.0;
    EXPECT_NEAR(countPixels(c.box.image(), kRed), quarter, 0.06 * quarter);
    // With y growing downwards in pixel scale, (65,35) lies up and right of the centre, inside the
    // quarter, and (35,65) lies in the opposite quarter.
    EXPECT_EQ(c.box.point(65.0, 35.0), kRed);
    EXPECT_EQ(c.box.point(35.0, 65.0), kWhite);
}

TEST(PictureBox, DrawWidthAndStyle) {
    Canvas c(100, 40);
    c.box.setScaleMode(ScaleMode::Pixels);
    c.box.setDrawWidth(3);
    // A 3-pixel pen centred on y = 20 is expected to cover rows 19 to 21, leaving row 23 white.
    c.box.line(10.0, 20.0, 90.0, 20.0);
    for (int y : {19, 20, 21})
        EXPECT_EQ(c.box.point(50.0, y), kBlack) << y;
    EXPECT_EQ(c.box.point(50.0, 23.0), kWhite);

    c.box.cls();
    c.box.setDrawWidth(1);
    c.box.setDrawStyle(DrawStyle::Dot);
    c.box.line(0.0, 5.0, 99.0, 5.0);
    const int dotted = countPixels(c.box.image(), kBlack);
    // A dotted 100-pixel line inks some but not all of its pixels; the bounds leave the exact dot
    // pattern open.
    EXPECT_GT(dotted, 20);
    EXPECT_LT(dotted, 80);

    c.box.cls();
    c.box.setDrawStyle(DrawStyle::Transparent);
    c.box.line(0.0, 5.0, 99.0, 5.0);
    EXPECT_EQ(countPixels(c.box.image(), kBlack), 0);
}

TEST(PictureBox, HundredThousandPointsRepaintOnce) {
    PictureBox box;
    box.resize(400, 400);
    // The box is shown and events are processed before the filter goes in, so the paint caused by
    // showing is not counted.
    box.show();
    QApplication::processEvents();
    PaintCounter counter;
    box.installEventFilter(&counter);
    box.setScaleMode(ScaleMode::Pixels);

    // Worked: x runs 0 to 399 and y = i / 400 runs 0 to 249, so the 100000 points are distinct
    // pixels, 400 by 250. The count below relies on that.
    for (int i = 0; i < 100000; ++i)
        box.pset(i % 400, (i / 400) % 400, kRed);
    // The single expected paint for the whole batch comes from this event pass.
    QApplication::processEvents();

    // One repaint for the whole batch (the time it takes is bench/WindowPictureBench.cpp's to measure).
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(countPixels(box.image(), kRed), 100000);
}

TEST(PictureBox, PrintMovesThePrintPosition) {
    Canvas c(600, 300);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9.0);
    c.box.setFont(font);
    // textHeight is in the current twip scale, the same unit currentY uses.
    const double lineHeight = c.box.textHeight();
    EXPECT_GT(lineHeight, 0.0);

    // print draws at the current point, then moves to x = 0 on the next line, one textHeight down.
    c.box.setCurrentY(300.0);
    c.box.print(QStringLiteral("first"));
    EXPECT_DOUBLE_EQ(c.box.currentX(), 0.0);
    EXPECT_DOUBLE_EQ(c.box.currentY(), 300.0 + lineHeight);
    // With no text, print only advances one line.
    c.box.print();
    EXPECT_DOUBLE_EQ(c.box.currentY(), 300.0 + 2.0 * lineHeight);

    // Print zones are 14 average characters wide; at the start of a zone a comma skips to the next.
    c.box.nextPrintZone();
    // The first zone's width, since nextPrintZone at x = 0 moves to the start of the second zone.
    const double zone = c.box.currentX();
    EXPECT_GT(zone, 0.0);
    // printContinue stays on the line and moves x only by the text's width.
    c.box.printContinue(QStringLiteral("ab"));
    EXPECT_NEAR(c.box.currentX(), zone + c.box.textWidth(QStringLiteral("ab")), 1e-9);
    c.box.nextPrintZone();
    // From inside the first zone, the next zone starts at twice the zone width.
    EXPECT_NEAR(c.box.currentX(), 2.0 * zone, 1e-9);

    // Text is drawn below and to the right of the print position, in the fore colour.
    EXPECT_GT(countPixels(c.box.image(), kBlack), 0);
    const QImage image = c.box.image();
    // The text started at 300 twips, which is pixel row 20 at 15 twips per pixel, so rows 0 to 19
    // must stay white. ASSERT stops at the first stray pixel instead of reporting thousands.
    for (int y = 0; y < 300 / 15; ++y)
        for (int x = 0; x < 600; ++x)
            ASSERT_EQ(image.pixelColor(x, y), kWhite);

    c.box.cls();
    EXPECT_EQ(countPixels(c.box.image(), kBlack), 0);
    // cls clears the drawing and also resets the print position to the top.
    EXPECT_DOUBLE_EQ(c.box.currentY(), 0.0);
}

TEST(PictureBox, RotatedTextRunsUpwards) {
    Canvas c(200, 200);
    c.box.setScaleMode(ScaleMode::Pixels);
    c.box.setCurrentX(100.0);
    c.box.setCurrentY(150.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9.0);
    c.box.printRotated(QStringLiteral("MMMMMMMM"), font, 90.0);
    const QImage image = c.box.image();
    // ink grows as the union of 1-pixel rects, giving the bounding box of all black pixels.
    QRect ink;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixelColor(x, y) == kBlack)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull());
    // Eight letters stacked upwards make the ink far taller than wide, and none of it may fall
    // below the start row or left of the start column.
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GE(ink.left(), 100);
}

TEST(PictureBox, DrawingSurvivesResizeAndBackColourClears) {
    PictureBox box;
    box.resize(100, 100);
    box.setBackColor(kWhite);
    // A user scale of 0 to 1 on both axes, so the filled box covers the top-left 50 by 50 pixels.
    box.scale(0.0, 0.0, 1.0, 1.0);
    box.filledBox(0.0, 0.0, 0.5, 0.5, kRed);
    // Growing the box keeps the drawing where it was and fills the new area with the back colour.
    box.resize(200, 150);
    const QImage grown = box.image();
    ASSERT_EQ(grown.size(), QSize(200, 150));
    EXPECT_EQ(grown.pixelColor(10, 10), kRed);
    EXPECT_EQ(grown.pixelColor(150, 120), kWhite);
    // A user scale keeps its values: (0.5, 0.5) is now the middle of the larger area.
    EXPECT_DOUBLE_EQ(box.toPixelX(0.5), 100.0);

    box.setBorderStyle(BorderStyle::FixedSingle);
    // A fixed single border takes 2 pixels from each side of the drawing area: 200 - 4 by 150 - 4.
    EXPECT_EQ(box.image().size(), QSize(196, 146));
    EXPECT_EQ(box.image().pixelColor(10, 10), kRed);

    // Setting a new back colour clears the drawing as well.
    box.setBackColor(QColor(0, 0, 255));
    EXPECT_EQ(countPixels(box.image(), kRed), 0);
}

TEST(PictureBox, PictureIsTheBackgroundThatClsRestores) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(kRed);
    PictureBox box;
    // With autoSize on, setPicture resizes the box to the picture's 30 by 20 pixels.
    box.setAutoSize(true);
    box.setPicture(picture);
    EXPECT_EQ(box.size(), QSize(30, 20));
    box.setScaleMode(ScaleMode::Pixels);
    box.pset(5.0, 5.0, kBlack);
    // cls restores the picture rather than a plain back colour, so all 600 pixels are red again
    // and the black point is gone.
    box.cls();
    EXPECT_EQ(countPixels(box.image(), kRed), 600);
}

TEST(PictureBox, SavePictureWritesABitmapThatReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Canvas c(64, 48);
    c.box.setScaleMode(ScaleMode::Pixels);
    c.box.line(0.0, 0.0, 63.0, 47.0, kRed);
    const QString path = dir.filePath(QStringLiteral("plot.bmp"));
    SavePicture(c.box.image(), path);

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "bmp");
    // Converting both sides to RGB32 makes the comparison independent of the pixel format stored
    // in the file.
    const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, c.box.image().convertToFormat(QImage::Format_RGB32));

    const QString missing = dir.filePath(QStringLiteral("no such folder/plot.bmp"));
    // A path under a folder that does not exist must raise PictureFileError and leave no file
    // behind.
    EXPECT_THROW(SavePicture(c.box.image(), missing), PictureFileError);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(PictureBox, BatchesDrawTheSamePixelsAsOneCallAPiece) {
    // A relief of crossing, overlapping cells in changing colours, and dots of both widths with a
    // gap that is not a number: the batch and the calls one by one must leave identical pictures.
    std::vector<PictureQuad> cells;
    std::vector<PicturePoint> dots;
    for (int k = 0; k < 60; ++k) {
        // Worked for k = 1: x = 12, y = 18. The steps modulo 80 scatter the cells so that many
        // overlap and later cells cover earlier ones.
        const double x = 5 + (k * 7) % 80;
        const double y = 5 + (k * 13) % 80;
        const QColor outline(k * 4, 255 - k * 4, 90);
        const QColor fill = k % 3 == 0 ? kWhite : QColor(30, k * 4, 200);
        // The third and fourth corners are not in outline order, so each quad crosses itself.
        cells.push_back({{QPointF(x, y), QPointF(x + 14.6, y + 3.2), QPointF(x + 2.1, y + 11.7),
                          QPointF(x + 12.3, y + 12.5)},
                         outline,
                         fill});
        dots.push_back({x + 0.4, y - 0.6, k % 5 < 3 ? kRed : outline});
    }
    // A point with a NaN x, which pset and points must handle alike.
    dots.push_back({std::nan(""), 3.0, kBlack});
    for (const int width : {1, 2}) {
        Canvas one(100, 100);
        Canvas batch(100, 100);
        for (Canvas* c : {&one, &batch}) {
            // A 0 to 100 user scale on a 100-pixel canvas gives one unit per pixel, but the
            // drawing still goes through the user-scale path.
            c->box.scale(0, 0, 100, 100);
            c->box.setFillStyle(FillStyle::Solid);
            c->box.setDrawWidth(width);
        }
        for (const PictureQuad& cell : cells) {
            one.box.setForeColor(cell.outline);
            one.box.setFillColor(cell.fill);
            one.box.polygon({cell.corners.begin(), cell.corners.end()});
        }
        for (const PicturePoint& dot : dots)
            one.box.pset(dot.x, dot.y, dot.colour);
        batch.box.quads(cells);
        batch.box.points(dots);
        EXPECT_EQ(one.box.image(), batch.box.image()) << "draw width " << width;
        // After the batch the box holds the last cell's colours and the last point's x, the NaN,
        // just as the one-by-one calls leave it.
        EXPECT_EQ(batch.box.foreColor(), cells.back().outline);
        EXPECT_EQ(batch.box.fillColor(), cells.back().fill);
        EXPECT_TRUE(std::isnan(batch.box.currentX()));
    }
}

TEST(PictureBox, ALargeReliefDrawnInBandsMatchesTheCellsDrawnOneByOne) {
    // A tilted, wavy relief of 120 x 120 cells that fold over each other, drawn with both pen widths:
    // the rows painted band by band on several threads must equal the cells painted in order.
    constexpr int n = 120;
    std::vector<PictureQuad> cells;
    // Corners come from grid points (i, j), so neighbouring cells share corners exactly; the sine
    // and cosine bend the rows so that cells fold over each other. For example, corner(0, 0) is
    // (20, 30).
    const auto corner = [](int i, int j) {
        const double height = 9.0 * std::sin(i * 0.21) * std::cos(j * 0.17);
        return QPointF(20 + j * 2.6 + i * 0.9, 30 + i * 1.9 - height);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            cells.push_back({{corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j)},
                             QColor((i * 7) % 256, (j * 11) % 256, (i + j) % 256),
                             (i + j) % 5 == 0 ? kWhite : QColor(20, (i * 3) % 256, 200)});
    for (const int width : {1, 2}) {
        Canvas one(420, 300);
        Canvas batch(420, 300);
        for (Canvas* c : {&one, &batch}) {
            c->box.setScaleMode(ScaleMode::Pixels);
            c->box.setFillStyle(FillStyle::Solid);
            c->box.setDrawWidth(width);
        }
        for (const PictureQuad& cell : cells) {
            one.box.setForeColor(cell.outline);
            one.box.setFillColor(cell.fill);
            one.box.polygon({cell.corners.begin(), cell.corners.end()});
        }
        batch.box.quads(cells);
        EXPECT_EQ(one.box.image(), batch.box.image()) << "draw width " << width;
        // Drawing goes on after the batch on the same picture.
        one.box.line(0, 0, 419, 299, kRed);
        batch.box.line(0, 0, 419, 299, kRed);
        EXPECT_EQ(one.box.image(), batch.box.image()) << "after the batch, draw width " << width;
    }
}

TEST(PictureBox, CellBoxesPaintWhatABoxPerCellPaints) {
    // Maps larger and smaller than the picture, zoomed to their middle, mirrored, with a part of the cells
    // only, on a picture of each 32-bit format and one of another format: every pixel and the current
    // point as one filledBox per cell leaves them, and drawing goes on alike afterwards.
    constexpr int n = 40;
    // Each pixel of this 40 by 40 image is the colour of one map cell, and neighbouring cells
    // differ.
    QImage cells(n, n, QImage::Format_RGB32);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            cells.setPixel(j, i, qRgb((i * 37 + j * 11) % 256, (i * 5 + j * 71) % 256, (i * j) % 256));
    // left, top, right and bottom set the user scale, which picks the cell range to draw, and
    // width and height give the picture size in pixels. The views cover a zoom on the middle, a
    // mirror from 39 to 0, a scale reaching past the map, and a range partly off the map.
    const struct {
        double left, top, right, bottom;
        QRect which;
        int width, height;
    } views[] = {
        {0, 0, 39, 39, QRect(0, 0, n, n), 97, 83},        {0, 0, 39, 39, QRect(0, 0, n, n), 23, 31},
        {10, 10, 29, 29, QRect(9, 9, 21, 21), 100, 100},  {39, 39, 0, 0, QRect(0, 0, n, n), 90, 90},
        {-5, 3, 44.5, 33.3, QRect(2, 0, 37, 35), 71, 64}, {0, 0, 39, 39, QRect(35, 30, 20, 20), 60, 60},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        for (const auto& v : views) {
            Canvas one(v.width, v.height);
            Canvas batch(v.width, v.height);
            QImage background(v.width, v.height, format);
            background.fill(QColor(200, 210, 220));
            for (Canvas* c : {&one, &batch}) {
                // setPicture followed by cls puts the background, in the format under test, into
                // the drawing.
                c->box.setPicture(background);
                c->box.cls();
                c->box.scale(v.left, v.top, v.right, v.bottom);
            }
            // The range asked for may reach past the map, as (35,30,20,20) does; the reference
            // draws only its overlap with the map, and cellBoxes must match that.
            const QRect inside = v.which & cells.rect();
            for (int i = inside.top(); i <= inside.bottom(); ++i)
                for (int j = inside.left(); j <= inside.right(); ++j)
                    one.box.filledBox(j, i, j + 1, i + 1, QColor(cells.pixel(j, i)));
            batch.box.cellBoxes(cells, v.which);
            SCOPED_TRACE(::testing::Message() << "format " << format << ", view " << v.left << " " << v.top
                                              << " " << v.width << "x" << v.height);
            // The drawing keeps the background's format, including the 24-bit RGB888.
            EXPECT_EQ(one.box.image().format(), format);
            EXPECT_EQ(one.box.image(), batch.box.image());
            EXPECT_EQ(one.box.currentX(), batch.box.currentX());
            EXPECT_EQ(one.box.currentY(), batch.box.currentY());
            one.box.line(0, 0, 39, 39, kRed);
            batch.box.line(0, 0, 39, 39, kRed);
            EXPECT_EQ(one.box.image(), batch.box.image());
        }
    }
}

TEST(PictureBox, AReliefCutByThePictureEdgeMatchesTheCellsDrawnOneByOne) {
    // Cells across every edge, cells wholly outside near and far, corners at the coordinate limit, on each
    // 32-bit format and with the outline or the fill left out: the same pixels as one polygon per cell.
    std::vector<PictureQuad> cells;
    // Indexes from -6 to 17 place cells outside every side of the 97 by 83 picture as well as
    // inside it.
    for (int i = -6; i < 18; ++i)
        for (int j = -6; j < 18; ++j) {
            const auto at = [](int r, int c) {
                return QPointF(c * 7.3 + r * 1.1, r * 6.1 - 4.0 * std::sin(c * 0.7 + r * 0.3));
            };
            cells.push_back({{at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)},
                             QColor((i * 37 + 300) % 256, (j * 53 + 300) % 256, 90),
                             QColor(20, (i * 11 + 300) % 256, (j * 17 + 300) % 256)});
        }
    // Corners a billion pixels out give a cell that covers the picture while its edges lie far
    // outside it.
    cells.push_back(
        {{QPointF(-1e9, 5), QPointF(1e9, 40), QPointF(50, 1e9), QPointF(30, -1e9)}, kRed, kBlack});
    // This cell lies wholly outside the picture, far from its edges.
    cells.push_back(
        {{QPointF(500, 500), QPointF(510, 500), QPointF(510, 520), QPointF(500, 520)}, kRed, kRed});
    struct Case {
        QImage::Format format;
        DrawStyle draw;
        FillStyle fill;
    };
    // The cases cover each 32-bit format. They also leave out the outline through a transparent
    // draw style, or the fill through a transparent fill style.
    const Case cases[] = {{QImage::Format_RGB32, DrawStyle::Solid, FillStyle::Solid},
                          {QImage::Format_ARGB32, DrawStyle::InsideSolid, FillStyle::Solid},
                          {QImage::Format_ARGB32_Premultiplied, DrawStyle::Transparent, FillStyle::Solid},
                          {QImage::Format_RGB32, DrawStyle::Solid, FillStyle::Transparent}};
    for (const Case& c : cases) {
        Canvas one(97, 83);
        Canvas batch(97, 83);
        for (Canvas* canvas : {&one, &batch}) {
            QImage start(97, 83, c.format);
            start.fill(QColor(250, 240, 200));
            // setImage installs the starting picture directly; the test expects its format to
            // survive the batch.
            canvas->box.setImage(start);
            canvas->box.setScaleMode(ScaleMode::Pixels);
            canvas->box.setDrawStyle(c.draw);
            canvas->box.setFillStyle(c.fill);
        }
        for (const PictureQuad& cell : cells) {
            one.box.setForeColor(cell.outline);
            one.box.setFillColor(cell.fill);
            one.box.polygon({cell.corners.begin(), cell.corners.end()});
        }
        batch.box.quads(cells);
        EXPECT_EQ(batch.box.image().format(), c.format);
        EXPECT_TRUE(one.box.image() == batch.box.image())
            << "format " << c.format << ", draw style " << static_cast<int>(c.draw) << ", fill style "
            << static_cast<int>(c.fill);
    }
}
