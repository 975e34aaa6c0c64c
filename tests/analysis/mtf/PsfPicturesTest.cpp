/*
 * Tests the helpers that turn a PSF into pictures. It covers integer rounding of colour
 * components, whole map rows against single-sample colours, the false-colour and grey schemes, the
 * projected 3D surface cells and their paint, pixel-grid lines, and zoom steps. A zero PSF must
 * draw nothing. The map comes from `spike`, a single centred peak, and a range comes from
 * `psfRange`.
 */
#include "analysis/mtf/PsfPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace orvex;
using namespace orvex::mtf;

namespace {

// The peak sits at the centre sample. For n = 16 that is index 8·16 + 8 = 136.
PsfMap spike(int n, double peak) {
    PsfMap map;
    map.size = n;
    map.value.assign(static_cast<std::size_t>(n * n), 0.0);
    map.value[static_cast<std::size_t>(n / 2 * n + n / 2)] = peak;
    return map;
}

// Every value a colour component is worth checking at: each 1/4096 from -3 to 300 (every half among them),
// the doubles either side of each half, random values far and near, and the values that are no number.
std::vector<double> componentValues() {
    // Steps of 1/4096 include every half, since each multiple of 2048 steps lands on one.
    std::vector<double> values;
    for (int k = -3 * 4096; k <= 300 * 4096; ++k)
        values.push_back(k / 4096.0);
    // The doubles just below and just above each half from -7.5 to 600.5, where rounding to even
    // changes.
    for (int k = -8; k <= 600; ++k) {
        const double half = k + 0.5;
        values.push_back(std::nextafter(half, -1e9));
        values.push_back(std::nextafter(half, 1e9));
    }
    // The seed is fixed, so every run checks the same random values.
    std::mt19937_64 random(64);
    std::uniform_real_distribution<double> near(-2, 258);
    std::uniform_real_distribution<double> far(-3e9, 3e9);
    for (int k = 0; k < 100000; ++k) {
        values.push_back(near(random));
        values.push_back(far(random));
    }
    const double inf = std::numeric_limits<double>::infinity();
    // Signed zeros, subnormals, halves near the int limit, values far beyond it, infinities and
    // NaN.
    for (const double v : {0.0, -0.0, 5e-324, -5e-324, 2147483646.5, -2147483646.5, 2147483645.5, 1e300,
                           -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        values.push_back(v);
    return values;
}

} // namespace

TEST(PsfColours, ComponentsRoundInIntegersExactlyAsTheFloatingPointRounding) {
    // A colour component was the library's rounding (halves to even) held to 0..255, and a colour sum's
    // term the rounding alone: the integer conversions give the same for every value.
    const auto library = [](double v) {
        // The reference rounds positive values half to even, which is the default rounding mode,
        // and caps them at 255. Zero, negatives and NaN give 0, because NaN > 0 is false.
        return v > 0 ? static_cast<int>(std::min(255.0, std::nearbyint(v))) : 0;
    };
    int wrong = 0;
    int wrongSums = 0;
    for (const double v : componentValues()) {
        wrong += colourComponent(v) == library(v) ? 0 : 1;
        // Only values inside the int range are compared, so the cast of the reference result is
        // defined.
        if (std::abs(v) < 2147483647.0)
            wrongSums += roundHalfEvenToInt(v) == static_cast<int>(std::nearbyint(v)) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(wrongSums, 0);
}

TEST(PsfColours, AMapRowHasTheColoursOfItsSamplesOneByOne) {
    // Samples across and beyond the range, on the band limits and a rounding error either side of them,
    // on both schemes and backgrounds, and for a PSF that cannot be scaled.
    const PsfRange range{0.25f, 10.5f, 10.25f};
    std::vector<double> row;
    for (int k = -200; k <= 1300; ++k)
        row.push_back(k / 100.0);
    const PsfBands bands = PsfBands::of(range);
    // Each band limit is sampled exactly and one double either side, where the band can change.
    for (const float limit : bands.limit)
        for (const double v : {static_cast<double>(limit), std::nextafter(static_cast<double>(limit), -1.0),
                               std::nextafter(static_cast<double>(limit), 99.0)})
            row.push_back(v);
    row.push_back(std::numeric_limits<double>::quiet_NaN());
    row.push_back(std::numeric_limits<double>::infinity());
    // PsfRange{0, 0, 0} is the case that cannot be scaled.
    for (const PsfRange& r : {range, PsfRange{0, 0, 0}})
        for (const PsfColourScheme scheme : {PsfColourScheme::Grey, PsfColourScheme::FalseColour})
            for (const bool white : {true, false}) {
                std::vector<std::uint32_t> pixels(row.size());
                psfMapRow(row, r, scheme, white, pixels);
                for (std::size_t k = 0; k < row.size(); ++k) {
                    const Rgb c = psfMapColour(row[k], r, scheme, white);
                    // A pixel is opaque (alpha 0xff) with red, green and blue packed from bit 16
                    // down to bit 0.
                    const std::uint32_t expected =
                        0xff000000u | static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
                    ASSERT_EQ(pixels[k], expected) << row[k] << " scheme " << static_cast<int>(scheme)
                                                   << " white " << white << " peak " << r.peak;
                }
            }
}

TEST(PsfColours, FalseColourBandsEndToEnd) {
    const PsfRange range{0, 10, 10};
    struct Case {
        double v;
        bool white;
        Rgb colour;
    };
    // With the range running 0 to 10, value 1 is halfway into the first band, and 127.5 rounds to
    // the even 128.
    const Case cases[] = {
        {0, true, {255, 255, 255}},
        {0, false, {0, 0, 0}},
        {1, false, {0, 0, 128}}, // 127.5 to even
        {2, true, {0, 0, 255}},
        {4, false, {0, 255, 255}},
        {6, false, {0, 255, 0}},
        {8, false, {255, 255, 0}},
        {10, false, {255, 0, 0}},
        // Just above the top (the peak rounded to single precision): still the top band.
        {10.0000001, false, {255, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(psfMapColour(c.v, range, PsfColourScheme::FalseColour, c.white), c.colour) << c.v;
    EXPECT_EQ(psfMapColour(5, range, PsfColourScheme::Grey, true), (Rgb{128, 128, 128}));
    EXPECT_EQ(psfSurfaceColour(0, range, PsfColourScheme::Grey), (Rgb{50, 50, 50}));
    EXPECT_EQ(psfSurfaceColour(10, range, PsfColourScheme::Grey), (Rgb{255, 255, 255}));
    EXPECT_EQ(psfSurfaceColour(1, range, PsfColourScheme::FalseColour), (Rgb{0, 0, 178}));
}

// A zero peak leaves the range not drawable. The map shows only background, and the surface has no
// cells, with no division by the zero peak.
TEST(PsfColours, ZeroPsfDrawsNothingWithoutDividing) {
    const PsfMap zero = spike(16, 0);
    const PsfRange range = psfRange(zero);
    EXPECT_FALSE(psfDrawable(range));
    EXPECT_EQ(psfMapColour(0, range, PsfColourScheme::FalseColour, true), (Rgb{255, 255, 255}));
    PsfSurfaceView view;
    view.heightScale = 4;
    EXPECT_TRUE(psfSurfaceCells(zero, range, view).empty());
}

TEST(PsfColours, ColourBarRunsFromBlackThroughBlueToRed) {
    const std::vector<Rgb> grey = psfColourBar(PsfColourScheme::Grey);
    // The grey bar has 256 entries. The false-colour bar is five bands of 256: black to blue,
    // cyan, green, yellow and red.
    ASSERT_EQ(grey.size(), 256u);
    EXPECT_EQ(grey[200], (Rgb{200, 200, 200}));
    const std::vector<Rgb> bar = psfColourBar(PsfColourScheme::FalseColour);
    ASSERT_EQ(bar.size(), 1280u);
    EXPECT_EQ(bar[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(bar[255], (Rgb{0, 0, 255}));
    EXPECT_EQ(bar[511], (Rgb{0, 255, 255}));
    EXPECT_EQ(bar[767], (Rgb{0, 255, 0}));
    EXPECT_EQ(bar[1023], (Rgb{255, 255, 0}));
    EXPECT_EQ(bar[1279], (Rgb{255, 0, 0}));
}

TEST(PsfSurface, PeakRisesToTheHeightScale) {
    const int n = 32;
    const PsfMap map = spike(n, 7);
    const PsfRange range = psfRange(map);
    for (const double strehl : {1.0, 0.5}) {
        PsfSurfaceView edgeOn;
        edgeOn.xDegrees = edgeOn.yDegrees = edgeOn.zDegrees = 0;
        // With all view angles zero the surface is seen edge-on, so height falls on the vertical
        // axis, and upward is negative. For n = 32 the peak should reach -8 at Strehl 1 and -4 at
        // 0.5.
        edgeOn.heightScale = n / 4.0 * strehl;
        const std::vector<PsfSurfaceCell> cells = psfSurfaceCells(map, range, edgeOn);
        // n·n/4 cells is the central n/2 by n/2 patch, which is why every x lies within ±n/4.
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(n * n / 4));
        double top = 0;
        for (const PsfSurfaceCell& cell : cells)
            for (const auto& corner : cell.corner) {
                top = std::min(top, corner[1]);
                EXPECT_GE(corner[0], -n / 4.0);
                EXPECT_LE(corner[0], n / 4.0);
            }
        EXPECT_NEAR(top, -n / 4.0 * strehl, 1e-12); // up the picture
    }
    // The default view turns the first cell's corner (column N/4 - N/2, row N/4 - N/2) obliquely.
    PsfSurfaceView view;
    view.heightScale = 8;
    const PsfSurfaceCell first = psfSurfaceCells(map, range, view).front();
    // Angles of 25, 30 and -10 degrees, applied to a first corner at (-8, -8) for n = 32.
    const double a = 25 * 3.14159265358979 / 180, b = 30 * 3.14159265358979 / 180,
                 c = -10 * 3.14159265358979 / 180;
    EXPECT_NEAR(first.corner[0][0],
                -8 * std::cos(b) * std::cos(c) +
                    -8 * (std::sin(a) * std::sin(c) - std::cos(a) * std::sin(b) * std::cos(c)),
                1e-12);
}

TEST(PsfSurface, CellPaintFollowsBackgroundAndPlot) {
    const Rgb cell{10, 20, 30};
    EXPECT_EQ(psfCellPaint(cell, true, true, PsfColourScheme::Grey).fill, cell);
    EXPECT_EQ(psfCellPaint(cell, true, false, PsfColourScheme::Grey).outline, (Rgb{0, 0, 0}));
    EXPECT_EQ(psfCellPaint(cell, true, false, PsfColourScheme::Grey).fill, (Rgb{255, 255, 255}));
    EXPECT_EQ(psfCellPaint(cell, true, false, PsfColourScheme::FalseColour).outline, cell);
    EXPECT_EQ(psfCellPaint(cell, false, false, PsfColourScheme::Grey).outline, cell);
    EXPECT_EQ(psfCellPaint(cell, false, false, PsfColourScheme::Grey).fill, (Rgb{0, 0, 0}));
}

TEST(PsfPixelGrid, LinesEveryPixelSideUpToTheEdge) {
    // Lines fall every 256 · 0.009 / 0.9 = 2.56 pixels, which gives 99 or 100 lines inside the 256
    // pixels.
    const std::vector<double> lines = psfPixelGridLines(0.009, 0.9, 256);
    ASSERT_GE(lines.size(), 99u);
    ASSERT_LE(lines.size(), 100u);
    EXPECT_NEAR(lines[0], 2.56, 1e-6);
    EXPECT_NEAR(lines[1] - lines[0], 2.56, 1e-5);
    EXPECT_LE(lines.back(), 256);
    // A zero, negative or negligible side gives no lines.
    for (const double side : {0.0, -0.009, 1e-9})
        EXPECT_TRUE(psfPixelGridLines(side, 0.9, 256).empty()) << side;
}

TEST(PsfZoom, SurfaceAndMapSteps) {
    double zoom = 0;
    std::vector<double> steps;
    for (int click = 1; click <= 9; ++click)
        steps.push_back(zoom = nextSurfaceZoom(zoom));
    EXPECT_DOUBLE_EQ(steps[0], 1.5);
    EXPECT_DOUBLE_EQ(steps[1], 2.25);
    EXPECT_NEAR(steps[6], 17.0859375, 1e-12);
    EXPECT_DOUBLE_EQ(steps[7], 18);
    EXPECT_DOUBLE_EQ(steps[8], 18);
    // The map's view after k clicks spans 2 GridCount / k samples.
    EXPECT_DOUBLE_EQ(psfMapZoomSide(1, 64, 0.00125), 0.16);
    EXPECT_DOUBLE_EQ(psfMapZoomSide(4, 64, 0.00125), 0.04);
    EXPECT_EQ(psfPatchText(0.04), "patch size:0.0400x0.0400");
}
