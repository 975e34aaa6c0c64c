/*
 * Fits the OPDs of a traced grid with Zernike polynomials by least squares. FitZernikeCoefficients
 * evaluates every term at each usable cell, with pupil coordinates divided by the beam
 * half-diameter R, and sums the products into the normal equations. SolveNormalEquations then
 * solves them in place by Gauss-Jordan elimination with full pivoting and leaves the coefficients
 * in b. The term numbers of ZernikeTerm index the names, the coefficients and the rows of the
 * normal matrix alike.
 */
#include "analysis/wavefront/ZernikeFit.h"

#include "base/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orvex::wavefront {

namespace {

// Display names indexed by the term number of ZernikeTerm.
constexpr std::array<const char*, kZernikeTerms> kNames = {
    "  Piston (Bias) ",
    "  Tilt about X axis ",
    "  Tilt about Y axis ",
    "  Power ",
    "  Astigmatism X axis",
    "  Astigmatism Y axis",
    "  Primary Coma along X axis",
    "  Primary Coma along Y axis",
    "  Primary Spherical Aberration",
    "  Triangular Astig.( Trefoil X )",
    "  Triangular Astig.( Trefoil Y )",
    "  Secondary Astig. X",
    "  Secondary Astig. Y",
    "  Secondary Coma X",
    "  Secondary Coma Y",
    "  Secondary Spherical",
    "  Ashtray Astig.( Tetrafoil X )",
    "  Ashtray Astig.( Tetrafoil Y )",
    "  Secondary Trefoil X",
    "  Secondary Trefoil Y",
    "  Tertiary Astig.X",
    "  Tertiary Astig.Y",
    "  Tertiary Coma X",
    "  Tertiary Coma Y",
    "  Tertiary Spherical",
    "  Pentafoil X",
    "  Pentafoil Y",
    "  Secondary Tetrafoil X",
    "  Secondary Tetrafoil Y",
    "  Tertiary Trefoil X ",
    "  Tertiary Trefoil Y",
    "  Quaternary Astig.X",
    "  Quaternary Astig.Y",
    "  Quaternary Coma X",
    "  Quaternary Coma Y",
    "  Quaternary Spherical",
    "  Eleventh-order Spherical",
};

// Relative threshold: a pivot below this fraction of the largest starting entry counts as
// singular.
constexpr double kSingularPivot = 1e-13;

} // namespace

const char* zernikeTermName(int j) {
    // A j outside the table gives an empty name instead of throwing.
    return j >= 0 && j < kZernikeTerms ? kNames[static_cast<std::size_t>(j)] : "";
}

double ZernikeTerm(int j, double x, double y) {
    // The polynomials are built in Cartesian form on the unit disc, with r2 = rho^2. Each angular
    // factor rho^n cos nt or rho^n sin nt comes from x and y, so no angle or square root is taken.
    const double r2 = x * x + y * y;
    const double x2 = x * x, y2 = y * y;
    const double cos2 = x2 - y2;             // rho^2 cos 2t
    const double sin2 = 2 * x * y;           // rho^2 sin 2t
    const double cos3 = x * x2 - 3 * x * y2; // rho^3 cos 3t
    const double sin3 = 3 * x2 * y - y * y2; // rho^3 sin 3t
    // rho^4 cos 4t and rho^4 sin 4t.
    const double cos4 = x2 * x2 - 6 * x2 * y2 + y2 * y2;
    const double sin4 = 4 * x * x2 * y - 4 * x * y * y2;
    switch (j) {
    case 0:
        return 1;
    case 1:
        return x;
    case 2:
        return y;
    case 3:
        // For example, power is -1 at the centre and +1 at the edge of the disc.
        return 2 * r2 - 1;
    case 4:
        return cos2;
    case 5:
        return sin2;
    case 6:
        return x * (3 * r2 - 2);
    case 7:
        return y * (3 * r2 - 2);
    case 8:
        return 6 * r2 * r2 - 6 * r2 + 1;
    case 9:
        return cos3;
    case 10:
        return sin3;
    case 11:
        return (4 * r2 - 3) * cos2;
    case 12:
        return (4 * r2 - 3) * sin2;
    case 13:
        return x * (10 * r2 * r2 - 12 * r2 + 3);
    case 14:
        return y * (10 * r2 * r2 - 12 * r2 + 3);
    case 15:
        return 20 * r2 * r2 * r2 - 30 * r2 * r2 + 12 * r2 - 1;
    case 16:
        return cos4;
    case 17:
        return sin4;
    case 18:
        return (5 * r2 - 4) * cos3;
    case 19:
        return (5 * r2 - 4) * sin3;
    case 20:
        return (15 * r2 * r2 - 20 * r2 + 6) * cos2;
    case 21:
        return (15 * r2 * r2 - 20 * r2 + 6) * sin2;
    case 22:
        return x * (35 * r2 * r2 * r2 - 60 * r2 * r2 + 30 * r2 - 4);
    case 23:
        return y * (35 * r2 * r2 * r2 - 60 * r2 * r2 + 30 * r2 - 4);
    case 24:
        return 70 * std::pow(r2, 4) - 140 * r2 * r2 * r2 + 90 * r2 * r2 - 20 * r2 + 1;
    case 25:
        // rho^5 cos 5t and rho^5 sin 5t.
        return x * x2 * x2 - 10 * x * x2 * y2 + 5 * x * y2 * y2;
    case 26:
        return 5 * x2 * x2 * y - 10 * x2 * y * y2 + y * y2 * y2;
    case 27:
        return (6 * r2 - 5) * cos4;
    case 28:
        return (6 * r2 - 5) * sin4;
    case 29:
        return (21 * r2 * r2 - 30 * r2 + 10) * cos3;
    case 30:
        return (21 * r2 * r2 - 30 * r2 + 10) * sin3;
    case 31:
        return (56 * r2 * r2 * r2 - 105 * r2 * r2 + 60 * r2 - 10) * cos2;
    case 32:
        return (56 * r2 * r2 * r2 - 105 * r2 * r2 + 60 * r2 - 10) * sin2;
    case 33:
        return x * (126 * std::pow(r2, 4) - 280 * r2 * r2 * r2 + 210 * r2 * r2 - 60 * r2 + 5);
    case 34:
        return y * (126 * std::pow(r2, 4) - 280 * r2 * r2 * r2 + 210 * r2 * r2 - 60 * r2 + 5);
    case 35:
        return 252 * std::pow(r2, 5) - 630 * std::pow(r2, 4) + 560 * r2 * r2 * r2 - 210 * r2 * r2 + 30 * r2 -
               1;
    case 36:
        // The radial polynomial of degree 12 with no angular term, next in the spherical series.
        return 924 * std::pow(r2, 6) - 2772 * std::pow(r2, 5) + 3150 * std::pow(r2, 4) - 1680 * r2 * r2 * r2 +
               420 * r2 * r2 - 42 * r2 + 1;
    default:
        // Term numbers outside the table contribute 0.
        return 0;
    }
}

void SolveNormalEquations(NormalMatrix& M, ZernikeCoefficients& b, int n) {
    // n bounds the loops and the used array, which holds kZernikeTerms entries.
    if (n < 1 || n > kZernikeTerms)
        throw IndexOutOfRangeError("Normal equations of " + std::to_string(n) + " terms");
    const auto N = static_cast<std::size_t>(n);
    // The largest starting magnitude scales the singularity test for every later pivot. For
    // example, with largest 1e4, any pivot below 1e-9 throws.
    double largest = 0;
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j)
            largest = std::max(largest, std::abs(M[i][j]));
    // used[c] marks a column already pivoted. Each pivot row is swapped into the row of its
    // column, so a row whose index is marked is finished.
    std::array<int, kZernikeTerms> used{};
    for (std::size_t pass = 0; pass < N; ++pass) {
        double big = 0;
        std::size_t pr = 0, pc = 0;
        for (std::size_t i = 0; i < N; ++i) {
            if (used[i] == 1)
                continue;
            for (std::size_t j = 0; j < N; ++j)
                if (used[j] == 0 && std::abs(M[i][j]) >= big) {
                    big = std::abs(M[i][j]);
                    pr = i;
                    pc = j;
                }
        }
        if (big == 0 || big < kSingularPivot * largest)
            throw DivisionByZeroError("The wavefront samples do not determine every Zernike term");
        ++used[pc];
        // Only rows are swapped, with b alongside, so the unknowns keep their order and b ends in
        // term order.
        if (pr != pc) {
            std::swap(M[pr], M[pc]);
            std::swap(b[pr], b[pc]);
        }
        // Storing 1 before the scaling leaves 1 / pivot in this cell. M is overwritten as it goes,
        // and the solution is read from b.
        const double inverse = 1 / M[pc][pc];
        M[pc][pc] = 1;
        for (std::size_t j = 0; j < N; ++j)
            M[pc][j] *= inverse;
        b[pc] *= inverse;
        // Column pc is cleared from every other row, above and below. After all passes b holds the
        // unknowns directly, with no back substitution.
        for (std::size_t i = 0; i < N; ++i) {
            if (i == pc)
                continue;
            const double d = M[i][pc];
            M[i][pc] = 0;
            for (std::size_t j = 0; j < N; ++j)
                M[i][j] -= d * M[pc][j];
            b[i] -= d * b[pc];
        }
    }
}

ZernikeCoefficients FitZernikeCoefficients(const OpdGrid& grid, double R) {
    // R divides every pupil coordinate.
    if (R == 0)
        throw DivisionByZeroError("The beam half-diameter is 0");
    struct Sample {
        double w;
        std::array<double, kZernikeTerms> term;
    };
    std::vector<Sample> samples;
    const int rows = grid.rows();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rows; ++c) {
            const double X = grid.pupilX(r, c);
            const double Y = grid.pupilY(r, c);
            const double w = grid.opd(r, c);
            // Cells outside the circle of radius R, or with an OPD of exactly 0 (no data), are
            // left out. Too few samples leave the system singular, and the solver throws.
            if (X * X + Y * Y > R * R || w == 0)
                continue;
            Sample s{w, {}};
            for (int j = 0; j < kZernikeTerms; ++j)
                s.term[static_cast<std::size_t>(j)] = ZernikeTerm(j, X / R, Y / R);
            samples.push_back(s);
        }

    NormalMatrix M{};
    ZernikeCoefficients b{};
    // Entry (j, i) is the sum of term j times term i over the samples, so M is symmetric; both
    // halves are filled.
    for (std::size_t j = 0; j < kZernikeTerms; ++j) {
        for (std::size_t i = 0; i < kZernikeTerms; ++i) {
            double sum = 0;
            for (const Sample& s : samples)
                sum += s.term[j] * s.term[i];
            M[j][i] = sum;
        }
        double sum = 0;
        for (const Sample& s : samples)
            sum += s.term[j] * s.w;
        b[j] = sum;
    }
    // The full set of terms is solved; b returns the coefficients in the grid's OPD unit.
    SolveNormalEquations(M, b, kZernikeTerms);
    return b;
}

} // namespace orvex::wavefront
