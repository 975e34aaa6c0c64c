#pragma once
#include <cstdint>
#include <vector>

namespace orvex::wavefront {

/// How the lattice coordinates are accumulated. The windows differ in the last bits of their cell
/// centres, and the fringes and statistics follow those bits.
enum class LatticeRounding {
    RowByMultiple,       // row Y = Y0 - i p; column offsets summed step by step
    RowByStep,           // row Y = previous row's Y - p; column offsets summed step by step
    SinglePrecisionSteps // as RowByStep, with Y0, p and every step rounded to single precision
};

/// Row coordinates closer to the axis than this are moved to kAxisRowY, just off the axis.
inline constexpr double kAxisRowBand = 0.005;
inline constexpr double kAxisRowY = 0.0000005;

/// A square lattice of 2N x 2N cell centres over the entrance beam, rows from +Y downwards and columns
/// from -X to the right, with an OPD per cell. Arrays run over rows and columns 0..2N: row 2N and column
/// 2N are never traced and stay 0. An OPD of exactly 0 means the cell holds no data.
class OpdGrid {
  public:
    /// Sizes the arrays for half-count n (cells per pupil radius, at least 1) and sets every element to
    /// 0; the storage is reused when the size is unchanged. Throws IndexOutOfRangeError for n < 1.
    void reset(int n);

    int gridHalf() const { return m_gridHalf; }
    /// The number of traced rows (and columns), 2N; 0 before the first layout.
    int rows() const { return 2 * m_gridHalf; }

    /// Elements (row, column), both 0..2N. Throw IndexOutOfRangeError outside.
    double& opd(int row, int column) { return m_opd[offset(row, column)]; }
    double opd(int row, int column) const { return m_opd[offset(row, column)]; }
    double& pupilX(int row, int column) { return m_x[offset(row, column)]; }
    double pupilX(int row, int column) const { return m_x[offset(row, column)]; }
    double& pupilY(int row, int column) { return m_y[offset(row, column)]; }
    double pupilY(int row, int column) const { return m_y[offset(row, column)]; }
    /// Whether the trace gave the cell an OPD (inside the beam, not blocked); that OPD may be exactly 0.
    bool hasOpd(int row, int column) const { return m_hasOpd[offset(row, column)] != 0; }
    void markOpd(int row, int column) { m_hasOpd[offset(row, column)] = 1; }

  private:
    // The check inlines into every cell access; only the throw with its message is out of line.
    std::size_t offset(int row, int column) const {
        const int last = 2 * m_gridHalf;
        if (row < 0 || row > last || column < 0 || column > last) [[unlikely]]
            outside(row, column);
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(last + 1) +
               static_cast<std::size_t>(column);
    }
    [[noreturn]] void outside(int row, int column) const;

    int m_gridHalf = 0;
    std::vector<double> m_opd;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<std::uint8_t> m_hasOpd;
};

/// Lays out the cell centres of a beam of radius beamHalfDiamMm with n cells per radius into `grid`
/// (reset first, every OPD 0): pitch p = |R / n|, first row Y0 = R - (R / n) / 2, first column -Y0
/// taken through single precision; rows within kAxisRowBand of the axis get Y = kAxisRowY. Returns the
/// single-precision column start. Throws IndexOutOfRangeError for n < 1.
float layoutPupilLattice(OpdGrid& grid, double beamHalfDiamMm, int n, LatticeRounding rounding);

} // namespace orvex::wavefront
