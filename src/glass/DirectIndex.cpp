/*
 * Fits and evaluates the DIRECT dispersion model, n² as a sum of coefficients times term values of
 * L. BuildDirectIndexSystem fills one row per wavelength in the glass registers, and
 * SolveDirectIndexFit reduces that square system in place to the coefficients. DirectIndexAt and
 * RecomputeDirectIndices turn the coefficients back into indices. A build must precede each solve,
 * because the solve consumes the registers it reads.
 */
#include "glass/DirectIndex.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex::glass {
namespace {

// The value of term j (1..6) of the model at L millimetres.
double termValue(int j, double l) {
    // Term 1 is the constant, term 2 is L², and term j ≥ 3 is L^(−2(j−2)). At 0.5 µm, L = 0.0005
    // mm gives term 2 = 2.5e-7 and term 3 = 4e6.
    switch (j) {
    case 1:
        return 1.0;
    case 2:
        return l * l;
    default:
        // pow would return infinity at L = 0, so the pole is raised explicitly.
        if (l == 0.0)
            throw DivisionByZeroError("Division by zero");
        return std::pow(l, -2.0 * (j - 2));
    }
}

void checkCount(int count) {
    if (count < 0 || count > 6)
        throw IndexOutOfRangeError("Subscript out of range: " + std::to_string(count) + " not in 0..6");
}

} // namespace

std::optional<std::string> directIndexProblem(const DirectIndices& typed, int count) {
    for (int k = 1; k <= count && k <= 6; ++k)
        if (typed[k] == 0.0)
            return "The index at wavelength " + std::to_string(k) + " is 0: enter the index of the medium.";
    return std::nullopt;
}

void BuildDirectIndexSystem(GlassRegisters& regs, const DesignWavelengths& wavelengths, int count,
                            const DirectIndices& typed) {
    checkCount(count);
    // Clearing first leaves the rows and columns beyond count at 0 from any earlier, larger fit.
    regs.DirectMatrix.fill(0.0);
    regs.DirectRhs.fill(0.0);
    for (int k = 1; k <= count; ++k) {
        const double l = static_cast<double>(wavelengths[k]) / 1000.0;
        regs.DirectRhs[k] = typed[k] * typed[k];
        for (int j = 1; j <= count; ++j)
            regs.DirectMatrix(k, j) = termValue(j, l);
    }
}

void SolveDirectIndexFit(GlassRegisters& regs, int count, DirectCoefficients& coef) {
    checkCount(count);
    auto& a = regs.DirectMatrix;
    auto& b = regs.DirectRhs;
    BoundedArray<int, 1, 6> used;
    used.fill(0);
    for (int step = 1; step <= count; ++step) {
        // Among equal magnitudes the last one scanned wins, and the first candidate is always taken.
        double big = 0;
        int pivotRow = 0;
        int pivotColumn = 0;
        for (int r = 1; r <= count; ++r) {
            if (used[r] == 1)
                continue;
            for (int j = 1; j <= count; ++j) {
                // The >= lets a zero entry be picked when nothing larger is left; the zero-pivot
                // test below then throws.
                if (used[j] == 0 && std::fabs(a(r, j)) >= big) {
                    big = std::fabs(a(r, j));
                    pivotRow = r;
                    pivotColumn = j;
                }
            }
        }
        if (pivotRow == 0)
            throw DivisionByZeroError("Division by zero");
        const int q = pivotColumn;
        ++used[q];
        // Swapping the pivot row onto row q, in both the matrix and the right side, puts the pivot
        // on the diagonal, so b[q] ends holding coefficient q.
        if (pivotRow != q) {
            for (int j = 1; j <= count; ++j)
                std::swap(a(pivotRow, j), a(q, j));
            std::swap(b[pivotRow], b[q]);
        }
        if (a(q, q) == 0.0)
            throw DivisionByZeroError("Division by zero");
        const double p = 1.0 / a(q, q);
        // Setting the pivot to 1 before scaling leaves p in that cell, and the elimination below
        // writes into column q. The matrix therefore ends as working data, and only b is read
        // afterwards.
        a(q, q) = 1.0;
        for (int j = 1; j <= count; ++j)
            a(q, j) *= p;
        b[q] *= p;
        for (int r = 1; r <= count; ++r) {
            if (r == q)
                continue;
            const double d = a(r, q);
            a(r, q) = 0.0;
            for (int j = 1; j <= count; ++j)
                a(r, j) -= a(q, j) * d;
            b[r] -= b[q] * d;
        }
    }
    // coef is written only here, after every pivot has succeeded, so a throw leaves it as it was.
    for (int j = 1; j <= 6; ++j)
        coef[j] = j <= count ? b[j] : 0.0;
}

double DirectIndexAt(const DirectCoefficients& coef, double wavelengthUm, bool positive) {
    const double l = wavelengthUm / 1000.0;
    double square = 0;
    for (int j = 1; j <= 6; ++j)
        square += coef[j] * termValue(j, l);
    if (!std::isfinite(square))
        throw OverflowError("Overflow");
    if (square < 0.0)
        throw OrvexError("Invalid procedure call or argument");
    const double n = std::sqrt(square);
    return numtext::roundTo(positive ? n : -n, 8);
}

void RecomputeDirectIndices(const DirectCoefficients& coef, const DesignWavelengths& wavelengths, int count,
                            DirectIndices& indices) {
    if (count < 3 || count > 6)
        return;
    DirectIndices recomputed;
    const bool positive = indices[1] > 0;
    for (int k = 1; k <= count; ++k)
        recomputed[k] = DirectIndexAt(coef, wavelengths[k], positive);
    indices = recomputed;
}

} // namespace orvex::glass
