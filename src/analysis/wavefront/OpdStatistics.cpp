/*
 * Reduces a traced OPD grid to its extremes, peak-to-valley, mean, RMS about the mean and a
 * tilt-free Strehl ratio, treating a cell whose OPD is exactly 0 as empty. A first pass counts the
 * data cells and finds their extremes. An optional pass then shifts a one-signed map in place so
 * that its minimum becomes 0, which means the caller's grid keeps the shifted values. Two further
 * passes give the mean and the squared deviations, and gather the data cells for tiltFreeStrehl.
 */
#include "analysis/wavefront/OpdStatistics.h"

#include "analysis/wavefront/TiltFreeStrehl.h"
#include "base/Errors.h"

#include <cmath>
#include <vector>

namespace orvex::wavefront {

namespace {

// The value a cell takes when the shift lands it on exactly 0, so that it stays nonzero and the
// later passes still count it.
constexpr double kShiftedZero = 0.0000000001;

} // namespace

OpdStatistics computeOpdStatistics(OpdGrid& grid, OneSignedMap oneSigned) {
    const int rows = grid.rows();
    OpdStatistics s;
    // These start values are far outside the range, so the first data cell replaces both.
    double largest = -999999999;
    double smallest = 999999999;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < rows; ++j) {
            const double v = grid.opd(i, j);
            if (v == 0)
                continue;
            ++s.cells;
            if (v > largest)
                largest = v;
            if (v < smallest)
                smallest = v;
        }
    if (s.cells == 0)
        throw DivisionByZeroError("No cell of the pupil grid holds an OPD");

    // Zeros are skipped, so once cells > 0 neither extreme is 0. For example, extremes 0.3 and
    // -0.1 give a P-V of 0.1 + 0.3 = 0.4, and extremes 0.3 and 0.1 give 0.2.
    const bool oneSign = (largest > 0 && smallest > 0) || (largest < 0 && smallest < 0);
    s.peakValley = oneSign ? largest - smallest : std::abs(smallest) + largest;
    if (oneSign && oneSigned == OneSignedMap::ShiftToZero) {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < rows; ++j) {
                double& v = grid.opd(i, j);
                if (v == 0)
                    continue;
                v -= smallest;
                if (v == 0)
                    v = kShiftedZero;
            }
        // This keeps max and min in step with the shifted cells: extremes 0.3 and 0.1 become 0.2
        // and 0.
        largest -= smallest;
        smallest = 0;
    }
    s.max = largest;
    s.min = smallest;

    double sum = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < rows; ++j)
            sum += grid.opd(i, j);
    // Empty cells add 0 to the sum, so dividing by the count of data cells gives the mean over
    // data cells only.
    s.mean = sum / s.cells;
    double squares = 0;
    std::vector<PupilPhaseCell> phases;
    phases.reserve(static_cast<std::size_t>(s.cells));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < rows; ++j) {
            const double v = grid.opd(i, j);
            if (v != 0) {
                squares += (v - s.mean) * (v - s.mean);
                phases.push_back({i, j, v});
            }
        }
    // This is the population RMS over the data cells; empty cells were left out of both the sum
    // and the count.
    s.rms = std::sqrt(squares / s.cells);
    s.strehl = tiltFreeStrehl(phases);
    return s;
}

} // namespace orvex::wavefront
