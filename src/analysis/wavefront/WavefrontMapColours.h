#pragma once
#include "analysis/wavefront/OpdStatistics.h"

#include <array>

namespace orvex::wavefront {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kNoDataColour{255, 255, 255};

/// The five colour bands of the wavefront map, from the minimum (black through blue) to the maximum
/// (yellow through red), each a fifth of the peak-to-valley; widths and limits in single precision.
struct OpdColourBands {
    double min = 0;
    float width = 0;
    std::array<float, 4> limits{}; // L1..L4

    /// The bands of a map. Throws DivisionByZeroError for a peak-to-valley of 0, which leaves no band.
    static OpdColourBands of(const OpdStatistics& statistics);

    /// The colour of a cell of OPD v (waves): white for exactly 0 (no data), else the band's colour.
    Rgb colour(double v) const;
};

/// The colour of line `line` (0 at the bottom .. 1279 at the top) of the 1280-line colour scale.
Rgb colourScaleLine(int line);

/// A point of the relief model rotated for the view: x' across, y' upwards negative on the screen.
struct ReliefPoint {
    double x = 0;
    double y = 0;
};

/// The relief's view: angles about X, Y and Z (whole degrees) and the relief slider (1..10).
class ReliefView {
  public:
    ReliefView(int degreesX, int degreesY, int degreesZ);

    /// Rotates the model point about Z by c, then Y by b, then X by a; orthographic, depth dropped.
    ReliefPoint rotate(double x, double y, double z) const;

  private:
    double m_sinA, m_cosA, m_sinB, m_cosB, m_sinC, m_cosC;
};

/// The four rotated corners of the relief quadrilateral of cell (i, j), heights -OPD / P-V x (N / relief)
/// at (i, j), (i, j+1), (i+1, j+1), (i+1, j); and whether any of the four OPDs is exactly 0 (grey cell).
struct ReliefQuad {
    std::array<ReliefPoint, 4> corners;
    bool touchesNoData = false;
};
ReliefQuad reliefQuad(const OpdGrid& grid, double peakValley, int relief, const ReliefView& view, int i,
                      int j);

} // namespace orvex::wavefront
