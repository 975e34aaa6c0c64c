/*
 * Checks the dispersion formulas against tabulated indices. glassCoefficients loads a glass's
 * coefficients into GlassRegisters and applies its formula, while the other tests fill the K
 * registers by hand and call each formula directly. Results are compared with exact equality, so
 * each formula must round its index to the same double the catalogs print to eight decimals. The
 * fault cases check that a failing formula zeroes Index before it throws, and that an unknown
 * formula code leaves Index alone.
 */
#include "glass/Dispersion.h"
#include "TestCatalogs.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::glass;

namespace {

// Returns the index that a catalog's own coefficients give at one wavelength, with no environment
// correction.
double coefficientIndex(const CatalogTable& catalog, const char* name, float wavelength) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = wavelength;
    glassCoefficients(catalog, regs);
    return regs.Index;
}

} // namespace

TEST(Dispersion, PublishedIndicesOfEachFormula) {
    struct Case {
        const CatalogTable& catalog;
        const char* glass;
        float wavelength;
        double index;
    };
    const Case cases[] = {
        {fixtures::schottLike(), "N-BK7", 0.5875618f, 1.51680004},
        {fixtures::schottLike(), "N-BK7", 0.54607f, 1.51872218},
        {fixtures::schottLike(), "B270", 0.5875618f, 1.52308002},
        {fixtures::specialLike(), "AMTIR-1", 10.0f, 2.49748513},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coefficientIndex(c.catalog, c.glass, c.wavelength), c.index)
            << c.glass << " " << c.wavelength;
}

// K0 is the square of the expected index, so with every other term zero the series gives sqrt(K0).
// Exact equality then shows that the result is rounded to eight decimals rather than kept at full
// precision.
TEST(Dispersion, ResultIsTheNearestDoubleToEightDecimals) {
    GlassRegisters regs;
    regs.Wavelength = 0.5875618f;
    regs.K0 = 1.5168000350784752 * 1.5168000350784752;
    DispersionPowerSeries(regs);
    EXPECT_EQ(regs.Index, 1.51680004);
}

// K3 and K7 are written only after the first run. Formula codes 1 to 3 must ignore them, so the
// second index has to be bit-identical to the clean one.
TEST(Dispersion, SlotsOutsideTheLayoutHaveNoInfluence) {
    for (int code : {1, 2, 3}) {
        GlassRegisters regs;
        regs.Wavelength = 0.6f;
        regs.K0 = code == 1 ? 2.3 : (code == 2 ? 1.04 : 1.5);
        regs.K1 = 0.01;
        regs.K4 = code == 2 ? 0.006 : 0.001;
        // ASSERT: if the dispatcher rejected a code, the comparison below would prove nothing.
        ASSERT_TRUE(RunDispersionFormula(code, regs));
        const double clean = regs.Index;
        regs.K3 = 7;
        regs.K7 = -3;
        RunDispersionFormula(code, regs);
        EXPECT_EQ(regs.Index, clean) << "code " << code;
    }
}

TEST(Dispersion, ConradyAndFourTermSellmeier) {
    GlassRegisters regs;
    regs.Wavelength = 0.5f;
    regs.K0 = 1.5;
    regs.K4 = 0.01;
    regs.K1 = 0.001;
    DispersionConrady(regs);
    // Traced: 1.5 + 0.01/0.5 + 0.001/0.5^3.5 is about 1.5 + 0.02 + 0.0113.
    EXPECT_NEAR(regs.Index, 1.5 + 0.01 / 0.5 + 0.001 / std::pow(0.5, 3.5), 5e-9);

    GlassRegisters three;
    three.Wavelength = 0.5875618f;
    three.K0 = 1.03961212;
    three.K1 = 0.231792344;
    three.K2 = 1.01046945;
    three.K4 = 0.00600069867;
    three.K5 = 0.0200179144;
    three.K6 = 103.560653;
    GlassRegisters four = three;
    DispersionSellmeier4(four); // a zero fourth term adds nothing
    EXPECT_EQ(four.Index, 1.51680004);
    // A nonzero fourth pair must change the index; the test checks only that it rises.
    four.K3 = 0.1;
    four.K7 = 0.02;
    DispersionSellmeier4(four);
    EXPECT_GT(four.Index, 1.51680004);
}

TEST(Dispersion, FaultsLeaveZeroAndRise) {
    GlassRegisters regs;
    regs.Index = 1.5;
    regs.K0 = 2.3;
    // A zero wavelength makes the series divide by zero. Index must then read 0, not keep the
    // earlier 1.5.
    regs.Wavelength = 0;
    EXPECT_THROW(DispersionPowerSeries(regs), DivisionByZeroError);
    EXPECT_EQ(regs.Index, 0);

    regs.Index = 1.5;
    regs.Wavelength = 0.1f;
    regs.K0 = 200;
    regs.K4 = static_cast<double>(0.1f) * static_cast<double>(0.1f) + 1; // finite, negative under the root
    EXPECT_THROW(DispersionSellmeier3(regs), OrvexError);
    EXPECT_EQ(regs.Index, 0);

    regs.K4 = static_cast<double>(0.1f) * static_cast<double>(0.1f); // λ² on a pole
    EXPECT_THROW(DispersionSellmeier3(regs), DivisionByZeroError);

    regs.Index = 1.5;
    // Code 4 has no formula, so the dispatcher returns false without throwing and Index keeps 1.5.
    EXPECT_FALSE(RunDispersionFormula(4, regs));
    EXPECT_EQ(regs.Index, 1.5);
}
