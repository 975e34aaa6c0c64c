/*
 * Turns an OPD lattice into a fringe picture. computeFringes first adds the test plate's tilt into
 * the grid in place and takes the OPD range. It then builds a ladder of levels half a fringe
 * apart, downward from the highest OPD, and asks bandIntensity for each cell's triangle-wave
 * brightness. fringeColour maps an intensity to the chosen display colour. A cell whose OPD is
 * exactly 0 is treated as without data throughout and stays -1. The grid is changed, so calling
 * computeFringes again on the same grid adds the tilt again.
 */
#include "analysis/wavefront/Interferogram.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::wavefront {

namespace {

double clip(double value) {
    return std::clamp(value, 0.0, 255.0);
}

// The intensity of W from the first band (in order of level) that holds it: band m spans
// [level(m) - t/2, level(m)); even bands fall from bright at their top, odd bands rise to it.
double bandIntensity(const std::vector<double>& level, int lastBand, double half, double W) {
    // The top level gets its own case because every band is open at its top, so W equal to
    // level[0] would otherwise find no band.
    if (W == level[0])
        return 255;
    // Jumps close to W's band. With half 0.25 and W 0.6 below level[0], floor(2.4) - 2 = 0, and
    // the search finds band 2. The extra 2 bands back allow for rounding in the levels, which are
    // built by repeated subtraction.
    int first = static_cast<int>(std::floor((level[0] - W) / half)) - 2;
    first = std::clamp(first, 0, lastBand);
    for (int m = first; m <= lastBand; ++m) {
        const double top = level[static_cast<std::size_t>(m)];
        if (top - half <= W && W < top) {
            // fall is W's depth below the band's top as a fraction of half a fringe, scaled to
            // 255. For the example above, 255 * 0.1 / 0.25 = 102, and band 2 is even, so the
            // result is 153.
            const double fall = clip(255 * (top - W) / half);
            return m % 2 == 0 ? 255 - fall : fall;
        }
    }
    // Between two bands by a rounding of the levels: the triangle wave itself.
    const double phase = (level[0] - W) / (2 * half);
    return 255 * std::abs(1 - 2 * (phase - std::floor(phase)));
}

} // namespace

FringeImage computeFringes(OpdGrid& grid, const FringeSettings& settings) {
    const int M = grid.rows();
    // The step is taken in single precision before the zero check and the band widths.
    const float t = static_cast<float>(settings.opdPerFringe);
    if (t == 0)
        throw DivisionByZeroError("The OPD per fringe is 0");
    // The tilt per lattice row. tiltYFringes fringes of opdPerFringe waves are spread over M rows,
    // so row 0 gains the full tilt and row M none. ax does the same across columns.
    const double ay = settings.opdPerFringe * settings.tiltYFringes / M;
    const double ax = settings.opdPerFringe * settings.tiltXFringes / M;

    double hi = -999999999;
    double lo = 999999999;
    for (int c = 0; c <= M; ++c)
        for (int r = 0; r <= M; ++r) {
            double& w = grid.opd(r, c);
            // An OPD of exactly 0 marks a cell without data. It gets no tilt here and is skipped
            // again in the X loop and the painting loop.
            if (w == 0)
                continue;
            w += (M - r) * ay;
            hi = std::max(hi, w);
            lo = std::min(lo, w);
        }
    for (int r = 0; r <= M; ++r)
        for (int c = 0; c <= M; ++c) {
            double& w = grid.opd(r, c);
            if (w == 0)
                continue;
            w += (M - c) * ax;
            hi = std::max(hi, w);
            lo = std::min(lo, w);
        }

    FringeImage image;
    image.rows = M;
    image.highest = hi;
    image.lowest = lo;
    image.intensity.assign(static_cast<std::size_t>(M) * static_cast<std::size_t>(M), -1);
    const double range = hi - lo;
    // Counts the levels half a fringe apart from hi down to lo, plus one. A range of 1.2 waves
    // with t 0.5 gives 2 * 1.2 / 0.5 + 1 = 5.8, which rounds to 6.
    const double levelsWanted = 2 * range / t + 1;
    // NaN, infinite and very large counts are rejected before roundHalfEven converts the count to
    // an integer.
    if (!std::isfinite(levelsWanted) || levelsWanted > 2.0 * kMaxFringeLevels ||
        numtext::roundHalfEven(levelsWanted) > kMaxFringeLevels)
        throw OverflowError("Too many fringes for the OPD per fringe");
    // A flat picture (range 0) still gets one level.
    const int L = static_cast<int>(std::max(1L, numtext::roundHalfEven(levelsWanted)));
    const double half = static_cast<double>(t) / 2;
    std::vector<double> level(static_cast<std::size_t>(L) + 2);
    level[0] = hi;
    for (std::size_t m = 1; m < level.size(); ++m)
        level[m] = level[m - 1] - half;
    // lastBand is L + 1 for even L and L for odd L. Either way it indexes within the L + 2 levels;
    // for example L 6 gives band 7 of levels 0..7.
    const int lastBand = (L % 2 == 0 ? L : L - 1) + 1;

    // Only rows and columns 0..M-1 are painted, matching the M by M picture; the tilt loops also
    // covered index M.
    for (int r = 0; r < M; ++r)
        for (int c = 0; c < M; ++c) {
            const double W = grid.opd(r, c);
            if (W == 0)
                continue;
            const double v = bandIntensity(level, lastBand, half, W);
            image.intensity[static_cast<std::size_t>(r) * static_cast<std::size_t>(M) +
                            static_cast<std::size_t>(c)] = static_cast<int>(numtext::roundHalfEven(v));
        }
    return image;
}

// Display colour 1 gives red, 2 gives green, and any other value grey. A negative intensity gives
// kNoDataColour whatever the display colour.
Rgb fringeColour(int intensity, int displayColour) {
    if (intensity < 0)
        return kNoDataColour;
    switch (displayColour) {
    case 1:
        return {intensity, 0, 0};
    case 2:
        return {0, intensity, 0};
    default:
        return {intensity, intensity, intensity};
    }
}

std::string interferogramHelpText() {
    return "This window displays the wavefront aberration or Optical Path Difference (as departure from \n"
           "an ideal sphere located at the exit pupil plane) using grey scale intensity fringe.  \n"
           "Interferogram can be plotted for each color and at different bfl. \n"
           "Clicking the UPDATE button  will performs the computation of the Interferogram at the.\n"
           "current focus position (actual bfl).\n"
           "By Clicking the Autofocus button the Interferogram will be calculated at the best\n"
           "focus position which minimize the rms values of the wavefront.\n"
           "OPD per fringe sets the step in OPD between two successive fringes relative to the wavel.\n"
           "Default value is 0.5 fringe.\n"
           "X-Tilt:  The number of waves of tilt to add in the x-direction .\n"
           "Y-Tilt:  The number of waves of tilt to add in the y-direction .\n"
           "Also Peak to Valley, Rms and Strehl ratio values are displayed.";
}

} // namespace orvex::wavefront
