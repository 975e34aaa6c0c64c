/*
 * Tests the evaluation of single Zernike terms, the least-squares fit of Zernike coefficients to
 * an OPD grid, and the normal-equation solver behind that fit. The synthetic helper lays out the
 * pupil lattice and writes a known sum of terms into every cell on the unit disc. The fit must
 * return that sum's coefficients, both from the full grid and when central cells are set to zero,
 * which the fit treats as cells without data. A traced, defocused paraboloid checks the power term
 * against the paraxial defocus formula. The solver is checked on a 2x2 system that needs pivoting
 * and on a singular one.
 */
#include "WavefrontDesigns.h"

#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/ZernikeFit.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::wavefront;
using namespace orvex::wavefront_designs;

namespace {

// Beam radius in the lattice's pupil units; dividing pupil positions by kR gives the unit-disc
// coordinates the terms take.
constexpr double kR = 10;

// A lattice of 32 x 32 cells over a beam of radius kR holding sum c_j Z_j.
OpdGrid synthetic(const ZernikeCoefficients& c) {
    OpdGrid grid;
    // A half-size of 16 gives the 32 x 32 cells that the loops below walk.
    layoutPupilLattice(grid, kR, 16, LatticeRounding::RowByMultiple);
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            const double x = grid.pupilX(i, j) / kR, y = grid.pupilY(i, j) / kR;
            // Only cells on the unit disc receive the polynomial sum; the corners of the square
            // lattice are left as laid out.
            if (x * x + y * y > 1)
                continue;
            double w = 0;
            for (int t = 0; t < kZernikeTerms; ++t)
                w += c[static_cast<std::size_t>(t)] * ZernikeTerm(t, x, y);
            grid.opd(i, j) = w;
        }
    return grid;
}

ZernikeCoefficients someCoefficients() {
    ZernikeCoefficients c{};
    for (int t = 0; t < kZernikeTerms; ++t)
        c[static_cast<std::size_t>(t)] = 0.05 * ((t * 7) % 11 - 5) + (t == 0 ? 3 : 0);
    return c;
}

} // namespace

TEST(ZernikeTerm, PolynomialsOnTheUnitDisc) {
    // Values in polar form at rho = 1, theta = 0 and rho = 0.5, theta = 90 degrees.
    EXPECT_DOUBLE_EQ(ZernikeTerm(3, 1, 0), 1);
    // The power term 2 rho^2 - 1 at rho = 0.5 is 2 * 0.25 - 1 = -0.5.
    EXPECT_DOUBLE_EQ(ZernikeTerm(3, 0, 0.5), -0.5);
    // Term 8 is 6 rho^4 - 6 rho^2 + 1, evaluated at rho = 0.5 through its powers 0.0625 and 0.25.
    EXPECT_DOUBLE_EQ(ZernikeTerm(8, 0, 0.5), 6 * 0.0625 - 6 * 0.25 + 1);
    EXPECT_DOUBLE_EQ(ZernikeTerm(7, 0, 0.5), 3 * 0.125 - 2 * 0.5);
    // On the rim at theta = 0.3, term 10 reduces to sin(3 theta) and term 26 to sin(5 theta).
    EXPECT_NEAR(ZernikeTerm(10, std::cos(0.3), std::sin(0.3)), std::sin(0.9), 1e-12);
    EXPECT_NEAR(ZernikeTerm(26, std::cos(0.3), std::sin(0.3)), std::sin(1.5), 1e-12);
    EXPECT_DOUBLE_EQ(ZernikeTerm(36, 1, 0), 1); // every radial polynomial is 1 at the rim
    EXPECT_DOUBLE_EQ(ZernikeTerm(36, 0, 0), 1);
    // Indices outside 0 to 36 give 0 and an empty name instead of failing.
    EXPECT_EQ(ZernikeTerm(37, 0.5, 0.5), 0);
    EXPECT_EQ(ZernikeTerm(-1, 0.5, 0.5), 0);
    EXPECT_STREQ(zernikeTermName(0), "  Piston (Bias) ");
    EXPECT_STREQ(zernikeTermName(36), "  Eleventh-order Spherical");
    EXPECT_STREQ(zernikeTermName(37), "");
}

TEST(FitZernikeCoefficients, RecoversTheCoefficientsOfASyntheticWavefront) {
    const ZernikeCoefficients c = someCoefficients();
    // The data lies exactly in the span of the terms, so the fit must match to 1e-8.
    const ZernikeCoefficients fit = FitZernikeCoefficients(synthetic(c), kR);
    for (int t = 0; t < kZernikeTerms; ++t)
        EXPECT_NEAR(fit[static_cast<std::size_t>(t)], c[static_cast<std::size_t>(t)], 1e-8) << t;
}

TEST(FitZernikeCoefficients, CellsWithoutDataTakeNoPart) {
    // A central obscuration: the blocked cells hold no wavefront, not a wavefront of 0.
    const ZernikeCoefficients c = someCoefficients();
    OpdGrid grid = synthetic(c);
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            if (std::hypot(grid.pupilX(i, j), grid.pupilY(i, j)) < 0.3 * kR)
                grid.opd(i, j) = 0;
    const ZernikeCoefficients fit = FitZernikeCoefficients(grid, kR);
    for (int t = 0; t < kZernikeTerms; ++t)
        EXPECT_NEAR(fit[static_cast<std::size_t>(t)], c[static_cast<std::size_t>(t)], 1e-6) << t;
}

TEST(FitZernikeCoefficients, TooFewSamplesRaiseAnError) {
    OpdGrid grid;
    layoutPupilLattice(grid, kR, 16, LatticeRounding::RowByMultiple);
    // Only two cells carry data, far too few for the unknowns, so the normal matrix is singular.
    grid.opd(15, 15) = 1;
    grid.opd(15, 16) = 2;
    EXPECT_THROW(FitZernikeCoefficients(grid, kR), DivisionByZeroError);
    // A zero beam radius also cannot normalise the pupil coordinates and throws the same error.
    EXPECT_THROW(FitZernikeCoefficients(synthetic(someCoefficients()), 0), DivisionByZeroError);
}

TEST(FitZernikeCoefficients, DefocusOfAParaboloidIsThePowerTerm) {
    // 0.1 mm beyond the focus of an f/5 paraboloid: W = delta h^2 / (2 f^2) at the rim, 0.909 waves,
    // which is 2 a3 for the power term 2 rho^2 - 1.
    const double radius = 1000, beam = 50, delta = 0.1;
    // Conic -1 on a mirror of radius 1000, so the focal length is 500.
    const LensSystem lens = concaveMirror(radius, -1, beam);
    OpdGridSettings s;
    s.gridHalf = 16;
    s.wavelengthMm = opdWavelengthMm(lens, 1);
    // The image plane sits 0.1 mm beyond the focus at -R/2.
    s.imageDistanceMm = -radius / 2 - delta;
    OpdGrid grid;
    SilentProgress progress;
    TraceOpdGrid(lens, mirrorParaxial(radius), opdWorkIndices(lens, 1), s, grid, progress);
    const ZernikeCoefficients fit = FitZernikeCoefficients(grid, beam);
    const double rim = delta * beam * beam / (2 * (radius / 2) * (radius / 2)) / (kWavelengthUm / 1000);
    // The formula gives 0.1 * 2500 / (2 * 250000) = 0.0005 mm at the rim, converted to waves. The
    // sign depends on the OPD convention, so only the magnitude is checked, within 2%.
    EXPECT_NEAR(std::abs(fit[3]), rim / 2, 0.02 * rim / 2);
    // Piston is skipped, since the OPD reference may add any constant; every other term must stay
    // under 1% of the power term.
    for (int t = 1; t < kZernikeTerms; ++t) {
        if (t != 3) {
            EXPECT_LT(std::abs(fit[static_cast<std::size_t>(t)]), 0.01 * std::abs(fit[3])) << t;
        }
    }
}

TEST(SolveNormalEquations, SolvesWithFullPivotingAndRefusesASingularSystem) {
    // Only the top-left n x n block is used, with n = 2 here.
    NormalMatrix m{};
    ZernikeCoefficients b{};
    m[0] = {};
    // A zero first pivot forces a row or column swap. The system 2 y = 4, x + y = 3 gives x = 1
    // and y = 2.
    m[0][0] = 0;
    m[0][1] = 2;
    m[1][0] = 1;
    m[1][1] = 1;
    b[0] = 4;
    b[1] = 3;
    SolveNormalEquations(m, b, 2);
    EXPECT_NEAR(b[0], 1, 1e-12);
    EXPECT_NEAR(b[1], 2, 1e-12);

    NormalMatrix singular{};
    ZernikeCoefficients rhs{};
    // The second row is twice the first, so no nonzero pivot exists.
    singular[0][0] = 1;
    singular[0][1] = 2;
    singular[1][0] = 2;
    singular[1][1] = 4;
    EXPECT_THROW(SolveNormalEquations(singular, rhs, 2), DivisionByZeroError);
}
