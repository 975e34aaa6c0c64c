/*
 * Tests the fit behind direct index entry. BuildDirectIndexSystem sets up equations in
 * GlassRegisters from wavelengths and typed indices, and SolveDirectIndexFit then solves those
 * registers into coefficients; fitOf always runs the two in that order on the same registers.
 * RecomputeDirectIndices and DirectIndexAt evaluate the fitted model, and directIndexProblem
 * checks typed values before any fit. Failures must throw without changing their output arguments.
 */
#include "glass/DirectIndex.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::glass;

namespace {

// N-BK7 at the e, F, C, d, g and h lines.
const float lines[] = {0.54607f, 0.4861327f, 0.6562725f, 0.5875618f, 0.4358343f, 0.4046561f};
const double bk7[] = {1.51872218, 1.52237629, 1.51432235, 1.51680004, 1.52668, 1.53024};

// Wavelengths, typed indices and the coefficients fitted from them, all indexed from 1.
struct Fit {
    DesignWavelengths wl;
    DirectIndices typed;
    DirectCoefficients coef;
};

Fit fitOf(int count, double sign = 1) {
    Fit f;
    for (int k = 1; k <= count; ++k) {
        f.wl[k] = lines[k - 1];
        f.typed[k] = sign * bk7[k - 1];
    }
    GlassRegisters regs;
    BuildDirectIndexSystem(regs, f.wl, count, f.typed);
    SolveDirectIndexFit(regs, count, f.coef);
    return f;
}

} // namespace

TEST(DirectIndex, ThreeWavelengthFit) {
    Fit f = fitOf(3);
    EXPECT_NEAR(f.coef[1], 2.27, 0.005);
    EXPECT_NEAR(f.coef[2] / -4.78e3, 1, 0.005);
    EXPECT_NEAR(f.coef[3] / 1.23e-8, 1, 0.005);
    for (int j = 4; j <= 6; ++j)
        EXPECT_EQ(f.coef[j], 0);

    DirectIndices indices = f.typed;
    RecomputeDirectIndices(f.coef, f.wl, 3, indices);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(indices[k], bk7[k - 1]) << k;
}

TEST(DirectIndex, FitReproducesTheTypedIndicesForEveryCount) {
    for (int count = 3; count <= 6; ++count) {
        for (double sign : {1.0, -1.0}) {
            Fit f = fitOf(count, sign);
            DirectIndices indices = f.typed;
            RecomputeDirectIndices(f.coef, f.wl, count, indices);
            for (int k = 1; k <= count; ++k)
                EXPECT_EQ(indices[k], sign * bk7[k - 1]) << count << " wavelengths, k " << k;
            // The third argument selects the sign, and it must give the same value as the
            // recomputed first index.
            EXPECT_EQ(DirectIndexAt(f.coef, f.wl[1], sign > 0), indices[1]);
        }
    }
}

TEST(DirectIndex, RecomputationFollowsTheCount) {
    Fit f = fitOf(6);
    DirectIndices indices = f.typed;
    // A count of 4 fills slots 1 to 4 and zeroes slots 5 and 6.
    RecomputeDirectIndices(f.coef, f.wl, 4, indices);
    EXPECT_EQ(indices[5], 0);
    EXPECT_EQ(indices[6], 0);
    EXPECT_NE(indices[4], 0);

    DirectIndices untouched = f.typed;
    untouched[2] = 9;
    const DirectIndices before = untouched;
    // A count of 2, below the three needed, leaves every slot untouched, including the planted 9.
    RecomputeDirectIndices(f.coef, f.wl, 2, untouched);
    EXPECT_EQ(untouched, before);
}

TEST(DirectIndex, EqualWavelengthsFailAndKeepTheCoefficients) {
    Fit f = fitOf(3);
    const DirectCoefficients old = f.coef;
    f.wl[3] = f.wl[1];
    GlassRegisters regs;
    BuildDirectIndexSystem(regs, f.wl, 3, f.typed);
    // Equal wavelengths make the system singular, so solving throws and keeps the old
    // coefficients; a count of 7 exceeds the six slots.
    EXPECT_THROW(SolveDirectIndexFit(regs, 3, f.coef), DivisionByZeroError);
    EXPECT_EQ(f.coef, old);
    EXPECT_THROW(SolveDirectIndexFit(regs, 7, f.coef), IndexOutOfRangeError);
}

TEST(DirectIndex, ModelFaultsLeaveTheIndicesAlone) {
    DirectCoefficients coef;
    coef[1] = -1;
    // A negative coef1 is rejected, and evaluating at wavelength 0 divides by zero.
    EXPECT_THROW(DirectIndexAt(coef, 0.5, true), OrvexError);
    coef[1] = 2.3;
    coef[3] = 1e-8;
    EXPECT_THROW(DirectIndexAt(coef, 0, true), DivisionByZeroError);

    DesignWavelengths wl;
    wl[1] = 0.5f;
    wl[2] = 0.6f;
    wl[3] = 0; // no wavelength
    DirectIndices indices;
    indices[1] = 1.5;
    const DirectIndices before = indices;
    // Wavelength 3 is 0, so recomputing throws, and indices must still equal `before`; no slot is
    // written before the failure.
    EXPECT_THROW(RecomputeDirectIndices(coef, wl, 3, indices), DivisionByZeroError);
    EXPECT_EQ(indices, before);
}

TEST(DirectIndex, ZeroIsRefusedAsATypedIndex) {
    DirectIndices typed;
    typed[1] = 1.5;
    typed[2] = -1.5;
    typed[3] = 1.49;
    EXPECT_FALSE(directIndexProblem(typed, 3).has_value());
    // A zero beyond the count is ignored. Inside the count it is refused, and the message names
    // its position, for example "2".
    typed[4] = 0; // beyond the wavelengths in use
    EXPECT_FALSE(directIndexProblem(typed, 3).has_value());
    for (int k = 1; k <= 3; ++k) {
        DirectIndices zero = typed;
        zero[k] = 0;
        const auto problem = directIndexProblem(zero, 3);
        ASSERT_TRUE(problem.has_value()) << k;
        EXPECT_NE(problem->find(std::to_string(k)), std::string::npos) << *problem;
    }
}
