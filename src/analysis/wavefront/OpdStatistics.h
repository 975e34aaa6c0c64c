#pragma once
#include "analysis/wavefront/PupilLattice.h"

namespace orvex::wavefront {

/// Peak-to-valley, mean, RMS about the mean and Strehl ratio of the cells that hold data, in waves.
struct OpdStatistics {
    double max = 0;
    double min = 0;
    double peakValley = 0;
    double mean = 0;
    double rms = 0;
    double strehl = 0; // tiltFreeStrehl of the cells with data, a pure number
    int cells = 0;     // cells with data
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
