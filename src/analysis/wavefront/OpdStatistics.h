#pragma once
#include "analysis/wavefront/PupilLattice.h"

#include <cmath>

namespace orvex::wavefront {

/// Peak-to-valley, mean, RMS about the mean and Strehl ratio of the cells that hold data, in waves.
struct OpdStatistics {
    double max = 0;
    double min = 0;
    double peakValley = 0;
    double mean = 0;
    double rms = 0;
    double strehl = 0; // the pupil's Strehl ratio (PupilStrehl), a pure number
    int cells = 0;     // cells with data
};

/// The Strehl ratio of a uniformly lit pupil: the squared modulus of the mean of exp(2 pi i W) over its
/// cells, W in waves; the intensity at the reference point against that of the same pupil without
/// aberration. Unlike exp(-(2 pi RMS)^2) it holds for large aberrations too.
class PupilStrehl {
  public:
    void add(double waves) {
        // Whole waves and whole quarter waves come off exactly, so the polynomials see at most an eighth
        // of a wave, where they hold to the last bit of a double; without a branch on the quarter, the
        // sums of a pupil cost a fraction of a library sine and cosine per cell.
        const double r = waves - std::nearbyint(waves); // -1/2 .. 1/2 wave
        const double quarter = std::nearbyint(4 * r);   // -2 .. 2
        const double x = kTwoPi * (r - 0.25 * quarter); // -pi/4 .. pi/4
        const double x2 = x * x;
        const double sine =
            x * (1 + x2 * (-1.0 / 6 +
                           x2 * (1.0 / 120 +
                                 x2 * (-1.0 / 5040 +
                                       x2 * (1.0 / 362880 +
                                             x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800 +
                                                                           x2 * (-1.0 / 1307674368000))))))));
        const double cosine =
            1 +
            x2 * (-0.5 + x2 * (1.0 / 24 +
                               x2 * (-1.0 / 720 +
                                     x2 * (1.0 / 40320 + x2 * (-1.0 / 3628800 +
                                                               x2 * (1.0 / 479001600 +
                                                                     x2 * (-1.0 / 87178291200 +
                                                                           x2 * (1.0 / 20922789888000))))))));
        // Turned by the quarter waves: 0 keeps (cos, sin), 1 gives (-sin, cos), 2 and -2 (-cos, -sin),
        // -1 (sin, -cos).
        const int q = static_cast<int>(quarter) & 3;
        const double c = q == 0 ? cosine : q == 1 ? -sine : q == 2 ? -cosine : sine;
        const double s = q == 0 ? sine : q == 1 ? cosine : q == 2 ? -sine : -cosine;
        m_re += c;
        m_im += s;
        ++m_cells;
    }
    /// 0 for a pupil without a cell.
    double ratio() const {
        if (m_cells == 0)
            return 0;
        const double n = m_cells;
        return (m_re * m_re + m_im * m_im) / (n * n);
    }

  private:
    static constexpr double kTwoPi = 6.28318530717958647692;
    double m_re = 0;
    double m_im = 0;
    long m_cells = 0;
};

/// What to do with a map whose values all have one sign.
enum class OneSignedMap {
    Keep,       // leave every cell as traced
    ShiftToZero // subtract the minimum from every cell with data, so the map runs from 0 to its P-V
};

/// The statistics over rows and columns 0..2N-1 of the cells whose OPD is not exactly 0. With
/// ShiftToZero a map of one sign is shifted in place first (a cell that falls on exactly 0 gets 1e-10 so
/// that it still counts), and max and min are those of the shifted map. Throws DivisionByZeroError when
/// no cell holds data.
OpdStatistics computeOpdStatistics(OpdGrid& grid, OneSignedMap oneSigned);

} // namespace orvex::wavefront
