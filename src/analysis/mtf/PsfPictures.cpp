/*
 * Turns PSF sample values into the colours, pixel rows, projected surface cells, grid positions
 * and texts of the diffraction PSF window. Each colour path first checks psfDrawable. False colour
 * splits the range into five equal single-precision bands from PsfBands::of. bandOf picks one of
 * them and upperBands colours bands 2 to 5, while the map and surface paths each colour the first
 * band in their own way.
 */
#include "analysis/mtf/PsfPictures.h"

#include "analysis/geometric/PsfSurface.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvex::mtf {

namespace {

Rgb rgb(double r, double g, double b) {
    return {colourComponent(r), colourComponent(g), colourComponent(b)};
}

// The band 1..5 that holds v; values below the floor belong to the first, above the top to the last.
int bandOf(double v, const PsfBands& bands) {
    // Only t1..t4 are tested. A value equal to a limit stays in the lower band: with floor 0 and
    // width 1, v = 2 is band 2.
    for (int k = 1; k <= 4; ++k)
        if (v <= bands.limit[static_cast<std::size_t>(k - 1)])
            return k;
    return 5;
}

// above(k) is v's distance over limit k as a share of one band, times 255, and rgb clamps any
// overshoot past t5. With width 1, v = 2.5 gives blue 255 - 127.5, which rounds half to even to
// 128.
Rgb upperBands(int band, double v, const PsfBands& bands) {
    const double h = bands.width;
    auto above = [&](int k) { return (v - bands.limit[static_cast<std::size_t>(k - 1)]) / h * 255; };
    switch (band) {
    case 2:
        return rgb(0, above(1), 255);
    case 3:
        return rgb(0, 255, 255 - above(2));
    case 4:
        return rgb(above(3), 255, 0);
    default:
        return rgb(255, 255 - above(4), 0);
    }
}

} // namespace

// Width and limits are held as float, each limit computed as floor + k x width, so t5 can miss
// floor + range in its last bits.
PsfBands PsfBands::of(const PsfRange& range) {
    PsfBands bands;
    bands.floor = range.floor;
    bands.width = range.range / 5;
    for (int k = 1; k <= 5; ++k)
        bands.limit[static_cast<std::size_t>(k - 1)] = range.floor + static_cast<float>(k) * bands.width;
    return bands;
}

bool psfDrawable(const PsfRange& range) {
    return range.peak > 0 && range.range > 0;
}

namespace {

// The first band's level runs from 0, not from bands.floor. On white, red and green fade out of
// white toward blue; on black, blue rises out of black.
Rgb falseColour(double v, const PsfBands& bands, bool whiteBackground) {
    const int band = bandOf(v, bands);
    if (band > 1)
        return upperBands(band, v, bands);
    const int c = colourComponent(v / bands.width * 255);
    return whiteBackground ? Rgb{255 - c, 255 - c, 255} : Rgb{0, 0, c};
}

std::uint32_t pixelOf(const Rgb& c) {
    return 0xff000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b);
}

} // namespace

Rgb psfMapColour(double v, const PsfRange& range, PsfColourScheme scheme, bool whiteBackground) {
    if (!psfDrawable(range))
        return whiteBackground ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    if (scheme == PsfColourScheme::Grey) {
        const double g = v / range.range * 255;
        return rgb(g, g, g);
    }
    return falseColour(v, PsfBands::of(range), whiteBackground);
}

void psfMapRow(std::span<const double> values, const PsfRange& range, PsfColourScheme scheme,
               bool whiteBackground, std::span<std::uint32_t> pixels) {
    // Only the shorter span's length is written, so a short pixel row is never overrun.
    const std::size_t n = std::min(values.size(), pixels.size());
    if (!psfDrawable(range)) {
        std::fill_n(pixels.begin(), n, pixelOf(whiteBackground ? Rgb{255, 255, 255} : Rgb{0, 0, 0}));
        return;
    }
    if (scheme == PsfColourScheme::Grey) {
        const double r = range.range;
        // 0x010101 times the grey component copies it into red, green and blue.
        for (std::size_t k = 0; k < n; ++k)
            pixels[k] =
                0xff000000u | 0x010101u * static_cast<std::uint32_t>(colourComponent(values[k] / r * 255));
        return;
    }
    const PsfBands bands = PsfBands::of(range);
    for (std::size_t k = 0; k < n; ++k)
        pixels[k] = pixelOf(falseColour(values[k], bands, whiteBackground));
}

// Grey is lifted by 50 before clamping, so a value of 0 shows as grey 50. The first band here
// measures from bands.floor, unlike the map's.
Rgb psfSurfaceColour(double v, const PsfRange& range, PsfColourScheme scheme) {
    if (!psfDrawable(range))
        return {0, 0, 0};
    if (scheme == PsfColourScheme::Grey) {
        const double g = v / range.range * 255 + 50;
        return rgb(g, g, g);
    }
    const PsfBands bands = PsfBands::of(range);
    const int band = bandOf(v, bands);
    if (band > 1)
        return upperBands(band, v, bands);
    return rgb(0, 0, (v - bands.floor) / bands.width * 255 + 50);
}

// Five runs of 256 lines each: blue up, green up, blue down, red up and green down, each over
// 0..255.
std::vector<Rgb> psfColourBar(PsfColourScheme scheme) {
    std::vector<Rgb> lines;
    if (scheme == PsfColourScheme::Grey) {
        for (int p = 0; p < 256; ++p)
            lines.push_back({p, p, p});
        return lines;
    }
    for (int x = 1; x <= 1280; ++x) {
        if (x <= 256)
            lines.push_back({0, 0, x - 1});
        else if (x <= 512)
            lines.push_back({0, x - 257, 255});
        else if (x <= 768)
            lines.push_back({0, 255, 768 - x});
        else if (x <= 1024)
            lines.push_back({x - 769, 255, 0});
        else
            lines.push_back({255, 1280 - x, 0});
    }
    return lines;
}

std::vector<PsfSurfaceCell> psfSurfaceCells(const PsfMap& map, const PsfRange& range,
                                            const PsfSurfaceView& view) {
    std::vector<PsfSurfaceCell> cells;
    if (!psfDrawable(range))
        return cells;
    const psf_surface::ViewMatrix matrix = psf_surface::SetPsfViewRotation(
        degreesToRadians(view.xDegrees), degreesToRadians(view.yDegrees), degreesToRadians(view.zDegrees));
    const int N = map.size;
    const int H = N / 2;
    const double peak = range.peak;
    // The column and row offsets from H are the first and third coordinates. The second is the
    // sample over the peak, times heightScale, negated.
    auto corner = [&](int i, int j) {
        const psf_surface::ViewPoint p =
            psf_surface::RotatePsfPoint(matrix, j - H, -map.at(i, j) / peak * view.heightScale, i - H);
        return std::array<double, 2>{p.x, p.y};
    };
    // N = 64 gives rows and columns 16..47, which is 1024 cells. Corners reach index 3N/4, and
    // each cell takes the colour of its (i, j) sample.
    cells.reserve(static_cast<std::size_t>(H) * static_cast<std::size_t>(H));
    for (int i = N / 4; i < 3 * N / 4; ++i)
        for (int j = N / 4; j < 3 * N / 4; ++j) {
            PsfSurfaceCell cell;
            cell.corner = {corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j)};
            cell.colour = psfSurfaceColour(map.at(i, j), range, view.scheme);
            cells.push_back(cell);
        }
    return cells;
}

PsfCellPaint psfCellPaint(const Rgb& cell, bool whiteBackground, bool solid, PsfColourScheme scheme) {
    if (solid)
        return {cell, cell};
    if (whiteBackground)
        return {scheme == PsfColourScheme::Grey ? Rgb{0, 0, 0} : cell, Rgb{255, 255, 255}};
    return {cell, Rgb{0, 0, 0}};
}

std::vector<double> psfPixelGridLines(double pixelSideMm, double patchSizeMm, int N) {
    std::vector<double> lines;
    if (!(pixelSideMm > 0) || !(patchSizeMm > 0))
        return lines;
    const float step = static_cast<float>(pixelSideMm / patchSizeMm * N);
    if (!(step >= 0.25f))
        return lines;
    // Lines accumulate by float addition up to N. A 0.01 mm pixel on a 0.32 mm patch of 64 samples
    // gives step 2 and lines at 2..64.
    for (float t = step; t <= static_cast<float>(N); t += step)
        lines.push_back(t);
    return lines;
}

std::string psfPatchText(double sideMm) {
    const std::string side = numtext::fixedText(sideMm, 4);
    return "patch size:" + side + "x" + side;
}

// Clicks of 0 or fewer give 0. With 32 cells, 4 clicks and a pitch of 0.005 mm the side is 2 x 32
// / 4 x 0.005 = 0.08 mm.
double psfMapZoomSide(int clicks, int gridCount, double samplePitchMm) {
    if (clicks <= 0)
        return 0;
    return 2.0 * gridCount / clicks * samplePitchMm;
}

// From 0 the first zoom is 1.5, and a zoom of 16 is capped at 18.
double nextSurfaceZoom(double zoom) {
    return std::min((zoom == 0 ? 1 : zoom) * 1.5, kMaxSurfaceZoom);
}

} // namespace orvex::mtf
