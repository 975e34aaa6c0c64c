/*
 * Turns OPD values into colours and relief geometry for the wavefront map. OpdColourBands::of
 * splits the peak-to-valley into five equal bands above the statistics' minimum. colour then finds
 * the band of a value against the four single-precision limits and ramps one channel within it,
 * following the same order as the 256-line bands of colourScaleLine. ReliefView computes the sines
 * and cosines of its three angles once, and reliefQuad uses that view to rotate the four corners
 * of each cell.
 */
#include "analysis/wavefront/WavefrontMapColours.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::wavefront {

namespace {

// Turns a 0..255 ramp level into an integer channel through numtext::roundHalfEven, not by
// truncation.
int channel(double value) {
    return static_cast<int>(numtext::roundHalfEven(value));
}

} // namespace

OpdColourBands OpdColourBands::of(const OpdStatistics& statistics) {
    OpdColourBands bands;
    bands.min = statistics.min;
    // The width is stored in single precision, so the zero check also catches a peak-to-valley too
    // small to survive the cast. For example, a P-V of 1 wave gives a width of 0.2 and limits at
    // min + 0.2, 0.4, 0.6 and 0.8.
    bands.width = static_cast<float>(statistics.peakValley / 5);
    if (bands.width == 0)
        throw DivisionByZeroError("The wavefront is flat: its peak-to-valley is 0");
    // Only four limits are needed: any value above L4 falls into the fifth band.
    for (int k = 0; k < 4; ++k)
        bands.limits[static_cast<std::size_t>(k)] =
            static_cast<float>(statistics.min + (k + 1) * bands.width);
    return bands;
}

Rgb OpdColourBands::colour(double v) const {
    // Exactly 0 marks a cell with no data, so a real OPD of exactly 0 is also drawn white.
    if (v == 0)
        return kNoDataColour;
    const double b = width;
    // The distance above the band's lower edge, in band widths, scaled to 255 and capped there.
    // For example, with min -0.5, width 0.2 and v = -0.4, the level is 127.5, giving blue 128.
    auto level = [&](double from) { return std::min(std::abs((v - from) / b * 255), 255.0); };
    const float L1 = limits[0], L2 = limits[1], L3 = limits[2], L4 = limits[3];
    if (v <= L1) {
        const double k = level(min);
        return {0, 0, channel(k)};
    }
    if (v <= L2) {
        const double k = level(L1);
        return {0, channel(k), 255};
    }
    if (v <= L3) {
        const double k = level(L2);
        // This channel falls as the level rises, so blue stays continuous at L2: 255 at the top of
        // the previous band and 255 at the start of this one.
        return {0, 255, channel(255 - k)};
    }
    if (v <= L4) {
        const double k = level(L3);
        return {channel(k), 255, 0};
    }
    const double k = level(L4);
    return {255, channel(255 - k), 0};
}

Rgb colourScaleLine(int line) {
    const int band = std::clamp(line, 0, 1279) / 256;
    const int i = std::clamp(line, 0, 1279) % 256;
    switch (band) {
    case 0:
        return {0, 0, i};
    case 1:
        return {0, i, 255};
    case 2:
        return {0, 255, 255 - i};
    case 3:
        return {i, 255, 0};
    default:
        return {255, 255 - i, 0};
    }
}

ReliefView::ReliefView(int degreesX, int degreesY, int degreesZ) {
    const double a = degreesToRadians(degreesX);
    const double b = degreesToRadians(degreesY);
    const double c = degreesToRadians(degreesZ);
    m_sinA = std::sin(a);
    m_cosA = std::cos(a);
    m_sinB = std::sin(b);
    m_cosB = std::cos(b);
    m_sinC = std::sin(c);
    m_cosC = std::cos(c);
}

ReliefPoint ReliefView::rotate(double x, double y, double z) const {
    // The point is turned about Z, then Y, then X. The rotated depth is never formed, because the
    // projection drops it.
    const double x1 = x * m_cosC - y * m_sinC;
    const double y1 = x * m_sinC + y * m_cosC;
    const double xr = x1 * m_cosB + z * m_sinB;
    const double z1 = -x1 * m_sinB + z * m_cosB;
    const double yr = y1 * m_cosA + z1 * m_sinA;
    return {xr, yr};
}

ReliefQuad reliefQuad(const OpdGrid& grid, double peakValley, int relief, const ReliefView& view, int i,
                      int j) {
    // Both values divide the height. With N = 16 and relief 4, r is 4, so a corner whose OPD
    // equals the peak-to-valley is lifted 4 cells.
    if (peakValley == 0 || relief == 0)
        throw DivisionByZeroError("The relief has no height scale");
    const int N = grid.gridHalf();
    const float r = static_cast<float>(static_cast<double>(N) / relief);
    // The corners go round the cell in order, so the quadrilateral does not cross itself.
    const int rows[4] = {i, i, i + 1, i + 1};
    const int columns[4] = {j, j + 1, j + 1, j};
    ReliefQuad quad;
    for (std::size_t k = 0; k < 4; ++k) {
        const double v = grid.opd(rows[k], columns[k]);
        quad.touchesNoData = quad.touchesNoData || v == 0;
        // Column and row are centred on the lattice by subtracting N and placed in x and z. The
        // OPD becomes the height in y, negated so that a larger OPD rises on the screen.
        quad.corners[k] = view.rotate(columns[k] - N, -v / peakValley * r, rows[k] - N);
    }
    return quad;
}

} // namespace orvex::wavefront
