#pragma once
#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/wavefront/WavefrontMapColours.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What the diffraction PSF window draws, as numbers: the colours of the map and the surface, the
// surface's projected cells, the detector pixel grid and the texts beside the pictures.
namespace orvex::mtf {

using wavefront::Rgb;

enum class PsfColourScheme { Grey, FalseColour };

/// x rounded to the nearest whole number, halves to the even one, as the default floating-point rounding
/// does, in integer arithmetic and without a branch on the value: a picture converts hundreds of thousands
/// of components a click. Beyond the range of int the result is as undefined as a plain conversion's.
inline int roundHalfEvenToInt(double x) {
    if (!(x > -2147483647.0 && x < 2147483647.0))
        return static_cast<int>(std::nearbyint(x));
    const int whole = static_cast<int>(x); // toward 0
    const double part = x - whole;         // exact: whole and x share their leading bits
    const int odd = whole & 1;
    const int up = static_cast<int>(part > 0.5) | (static_cast<int>(part == 0.5) & odd);
    const int down = static_cast<int>(part < -0.5) | (static_cast<int>(part == -0.5) & odd);
    return whole + up - down;
}

/// A colour component: x rounded half to even and held to 0..255; 0 for not a number.
inline int colourComponent(double x) {
    x = x > 0 ? x : 0.0;
    x = x < 255 ? x : 255.0;
    return roundHalfEvenToInt(x);
}

/// The five equal bands over the PSF's range: width h and upper limits t1..t5, in single precision.
struct PsfBands {
    float floor = 0;
    float width = 0;
    std::array<float, 5> limit{};
    static PsfBands of(const PsfRange& range);
};

/// Whether a PSF can be scaled at all: a peak and a range above 0. One that cannot draws empty pictures.
bool psfDrawable(const PsfRange& range);

/// The map's colour of sample v: grey v / range x 255, or the five false-colour bands (white to blue on
/// a white background, black to blue on a black one, then cyan, green, yellow, red). A value at or
/// beyond either end of the scale takes that end's band.
Rgb psfMapColour(double v, const PsfRange& range, PsfColourScheme scheme, bool whiteBackground);

/// psfMapColour of each sample of a row of the map, as the pixel values 0xffRRGGBB of a 32-bit RGB
/// picture; `pixels` holds as many as `values`.
void psfMapRow(std::span<const double> values, const PsfRange& range, PsfColourScheme scheme,
               bool whiteBackground, std::span<std::uint32_t> pixels);

/// The surface's colour of sample v: as the map, lifted by 50 in grey and in the first band.
Rgb psfSurfaceColour(double v, const PsfRange& range, PsfColourScheme scheme);

/// The colour bar's vertical lines from left to right: 256 grey lines (user x 0..255 of 256), or 1280
/// false-colour lines (x 1..1280 of 1280) running black, blue, cyan, green, yellow, red.
std::vector<Rgb> psfColourBar(PsfColourScheme scheme);

/// How the surface is seen.
struct PsfSurfaceView {
    double xDegrees = 25;
    double yDegrees = 30;
    double zDegrees = -10;
    double heightScale = 0; // picture units of the peak: N / 4, times the Strehl ratio when so normalised
    PsfColourScheme scheme = PsfColourScheme::Grey;
};

/// One cell of the surface: four projected corners (x, y in picture units) and its colour.
struct PsfSurfaceCell {
    std::array<std::array<double, 2>, 4> corner{};
    Rgb colour;
};

/// The cells of the central half of the map (rows and columns N/4 .. 3N/4 - 1) in painting order, row
/// by row, each covering what was painted before. Empty for a PSF that cannot be scaled.
std::vector<PsfSurfaceCell> psfSurfaceCells(const PsfMap& map, const PsfRange& range,
                                            const PsfSurfaceView& view);

/// Outline and fill of a surface cell for the background and plot style.
struct PsfCellPaint {
    Rgb outline;
    Rgb fill;
};
PsfCellPaint psfCellPaint(const Rgb& cell, bool whiteBackground, bool solid, PsfColourScheme scheme);

/// Positions (in samples) of the detector pixel grid's lines across an N-sample map of side patchSizeMm:
/// every pixelSideMm / patchSizeMm x N samples up to N. None for a side of 0 or less, or one so small
/// that its lines would lie closer than a quarter of a sample.
std::vector<double> psfPixelGridLines(double pixelSideMm, double patchSizeMm, int N);

/// "patch size:" and the side twice, 4 decimals: "patch size:0.3200x0.3200".
std::string psfPatchText(double sideMm);

/// The map's left-click zoom: the number of clicks, at most 18, and the side (mm) of the square view,
/// 2 gridCount / clicks samples.
inline constexpr int kMaxMapZoomSteps = 18;
double psfMapZoomSide(int clicks, int gridCount, double samplePitchMm);

/// The surface's left-click zoom: 1.5 times the last (0 counting as 1), at most 18.
inline constexpr double kMaxSurfaceZoom = 18;
double nextSurfaceZoom(double zoom);

} // namespace orvex::mtf
