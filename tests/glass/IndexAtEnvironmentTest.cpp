/*
 * Checks glassIndex, which gives a glass's index relative to air at the temperature and pressure
 * held in GlassRegisters, using the test fixture catalogs. At 20 °C and pressure 1 it must
 * reproduce the coefficient-only index exactly. Temperature acts through the glass's thermal
 * constants and through AirIndex, while pressure acts through the air only. The catalog's
 * reference temperature sets where the thermal correction is zero. IndexAtEnvironment can also be
 * called with a catalog word or with explicit thermal constants.
 */
#include "glass/IndexAtEnvironment.h"
#include "TestCatalogs.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::glass;

namespace {

// Sets only the name, wavelength and environment; every other register keeps its default.
GlassRegisters at(const char* name, float wavelength, float temperature, float pressure) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = wavelength;
    regs.Temperature = temperature;
    regs.Pressure = pressure;
    return regs;
}

} // namespace

TEST(IndexAtEnvironment, BK7AtTemperatureAndPressure) {
    struct Case {
        float temperature;
        float pressure;
        double index;
    };
    const Case cases[] = {
        {20, 1, 1.51680004},
        {40, 1, 1.5168567274},
        {0, 1, 1.5167446452},
        {20, 0.5f, 1.5170066183},
    };
    for (const auto& c : cases) {
        GlassRegisters regs = at("N-BK7", 0.5875618f, c.temperature, c.pressure);
        glassIndex(fixtures::schottLike(), regs);
        EXPECT_EQ(regs.Index, c.index) << c.temperature << " °C, P " << c.pressure;
        EXPECT_EQ(regs.GlassName, "N-BK7");
        // Besides the index, the call leaves the glass's D0, LambdaTK and K6 in the registers.
        EXPECT_EQ(regs.D0, 1.86e-6);
        EXPECT_EQ(regs.LambdaTK, 0.17);
        EXPECT_EQ(regs.K6, 103.560653);
        EXPECT_EQ(regs.Temperature, c.temperature);
    }
}

TEST(IndexAtEnvironment, AirIndex) {
    EXPECT_NEAR(AirIndex(static_cast<double>(0.5875618f), 20, 1), 1.0002724241, 5e-11);
    EXPECT_GT(AirIndex(0.5875618, 20, 1), AirIndex(0.5875618, 40, 1));
    // λ = 1/√146 makes λ⁻² equal 146, which is where the air formula divides by zero.
    EXPECT_THROW(AirIndex(1 / std::sqrt(146.0), 20, 1), DivisionByZeroError);
}

TEST(IndexAtEnvironment, ReferenceTemperatureOfTheCatalog) {
    GlassRegisters schott = at("N-BK7", 0.5875618f, 25, 1);
    glassIndex(fixtures::schottLike(), schott);
    GlassRegisters ohara = schott;
    glassIndex(fixtures::oharaLike(), ohara);
    // The second fixture takes 25 °C as its reference, so 25 °C gives the unchanged index there,
    // and 20 °C lowers it for this glass.
    EXPECT_EQ(ohara.Index, 1.51680004);
    EXPECT_NE(schott.Index, 1.51680004);

    ohara.Temperature = 20;
    glassIndex(fixtures::oharaLike(), ohara);
    EXPECT_LT(ohara.Index, 1.51680004);
}

TEST(IndexAtEnvironment, LowerPressureAndAirOnlyChange) {
    GlassRegisters normal = at("B270", 0.5875618f, 20, 1);
    glassIndex(fixtures::schottLike(), normal);
    EXPECT_EQ(normal.Index, 1.52308002);
    EXPECT_EQ(normal.D0, 0);

    GlassRegisters thin = at("B270", 0.5875618f, 20, 0.5f);
    glassIndex(fixtures::schottLike(), thin);
    // Lower pressure thins the air and lowers its index, so the index relative to air rises.
    EXPECT_GT(thin.Index, normal.Index);

    // Without thermal data only the air changes: it thins when warm, so the relative index rises.
    GlassRegisters warm = at("B270", 0.5875618f, 40, 1);
    glassIndex(fixtures::schottLike(), warm);
    EXPECT_GT(warm.Index, normal.Index);
    EXPECT_LT(warm.Index, normal.Index + 1e-4);
}

TEST(IndexAtEnvironment, ByCatalogWord) {
    GlassRegisters regs = at("N-BK7", 0.5875618f, 20, 1);
    regs.Index = 1.6;
    // The word form reaches the compiled catalog; a word that names none is refused.
    EXPECT_THROW(IndexAtEnvironment(regs, "DIRECT", 0, 0, 0, 0, 0, 0), OrvexError);
    // A lower-case word is refused as well, and neither failure touches Index, which stays 1.6.
    EXPECT_THROW(IndexAtEnvironment(regs, "schott", 0, 0, 0, 0, 0, 0), OrvexError);
    EXPECT_EQ(regs.Index, 1.6);
}

TEST(IndexAtEnvironment, ZeroIndexDividesByZero) {
    GlassRegisters regs = at("not in the catalog", 0.5875618f, 30, 1);
    regs.Index = 0;
    // With Index at 0 and a nonzero thermal constant, the thermal correction divides by the index
    // and throws.
    EXPECT_THROW(IndexAtEnvironment(regs, fixtures::schottLike(), 1e-6, 0, 0, 0, 0, 0), DivisionByZeroError);
}
