/*
 * Sizes and fills the pupil lattice. OpdGrid::reset allocates zeroed (2N+1)-square arrays, and
 * layoutPupilLattice resets the grid and writes the pupil X and Y of each of the 2N x 2N traced
 * cells for the chosen rounding mode. Row Y starts at Y0 and falls by the pitch p, while column X
 * starts at the single-precision -Y0 and rises by p. The OPDs are left at 0 for the trace to fill.
 */
#include "analysis/wavefront/PupilLattice.h"

#include "base/Errors.h"

#include <cmath>
#include <string>

namespace orvex::wavefront {

void OpdGrid::reset(int n) {
    if (n < 1)
        throw IndexOutOfRangeError("Pupil lattice half-count " + std::to_string(n) + " below 1");
    // There is one row and one column beyond the 2N traced ones. For example, n = 4 gives 9 x 9 =
    // 81 elements per array.
    const auto size = static_cast<std::size_t>(2 * n + 1);
    m_gridHalf = n;
    m_opd.assign(size * size, 0.0);
    m_x.assign(size * size, 0.0);
    m_y.assign(size * size, 0.0);
    m_hasOpd.assign(size * size, 0);
}

void OpdGrid::outside(int row, int column) const {
    const int last = 2 * m_gridHalf;
    throw IndexOutOfRangeError("Pupil lattice cell (" + std::to_string(row) + ", " + std::to_string(column) +
                               ") outside 0.." + std::to_string(last));
}

float layoutPupilLattice(OpdGrid& grid, double beamHalfDiamMm, int n, LatticeRounding rounding) {
    grid.reset(n);
    const double R = beamHalfDiamMm;
    const bool single = rounding == LatticeRounding::SinglePrecisionSteps;
    // Y0 is the centre of the first cell, half a pitch inside the edge. For example, R = 10 and n
    // = 4 give p = 2.5 and Y0 = 8.75, so the eight rows run from 8.75 down to -8.75.
    double y0 = R - (R / n) / 2;
    double p = std::abs(R / n);
    if (single) {
        y0 = static_cast<float>(y0);
        p = static_cast<float>(p);
    }
    const float columnStart = static_cast<float>(-y0);
    const int cells = grid.rows();
    double y = y0;
    for (int i = 0; i < cells; ++i) {
        if (i > 0) {
            // RowByMultiple derives each row directly from Y0. The other modes subtract p from the
            // previous row, so rounding carries from row to row.
            if (rounding == LatticeRounding::RowByMultiple)
                y = y0 - i * p;
            else
                y = single ? static_cast<float>(y - p) : y - p;
        }
        // No row centre sits on the axis in exact arithmetic, since that would need i = n - 1/2.
        // Any row within 0.005 of the axis, whether it got there by rounding or because the pitch
        // is under 0.01, takes kAxisRowY.
        const double rowY = std::abs(y) < kAxisRowBand ? kAxisRowY : y;
        double offset = 0;
        for (int j = 0; j < cells; ++j) {
            grid.pupilY(i, j) = rowY;
            grid.pupilX(i, j) = columnStart + offset;
            // In every mode the column offsets build up by addition, and in single mode each step
            // is rounded.
            offset = single ? static_cast<float>(offset + p) : offset + p;
        }
    }
    return columnStart;
}

} // namespace orvex::wavefront
