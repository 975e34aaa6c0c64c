/*
 * Checks computeGlassDataSheet, which evaluates one glass at the environment held in
 * GlassRegisters. It fills the line indices, Abbe numbers, partial dispersions, thermal data and a
 * sampled index curve. One test runs every glass of every catalog through it and checks the
 * partial-dispersion identities. The others compare a reference glass with published values, check
 * the curve grid, the title and thermal flag for each catalog, and check that temperature and
 * pressure change the result.
 */
#include "glass/GlassDataSheet.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace orvex;
using namespace orvex::glass;

TEST(GlassDataSheet, PartialDispersionIdentitiesHoldForEveryGlass) {
    // Each P is rounded to single precision from differences of single-precision indices.
    const GlassRegisters environment;
    int sheets = 0;
    for (const CatalogTable* catalog : allCatalogs()) {
        for (const CatalogGlass& glass : catalog->glasses) {
            const GlassDataSheet sheet = computeGlassDataSheet(*catalog, glass.name, environment);
            const std::string where = std::string(catalog->word) + " " + std::string(glass.name);
            // Both identities hold exactly for exact differences; the 2e-6 tolerance absorbs the
            // single-precision rounding of each P.
            EXPECT_NEAR(sheet.PFe + sheet.PeC, 1.0, 2e-6) << where;
            EXPECT_NEAR(sheet.Pge - sheet.PgF, sheet.PFe, 2e-6) << where;
            ASSERT_EQ(sheet.curve.size(), 101u) << where;
            ++sheets;
        }
    }
    // The sum of seven catalog sizes matches the counts in the catalog-list test, so allCatalogs
    // must yield all seven catalogs.
    EXPECT_EQ(sheets, 357 + 420 + 95 + 398 + 54 + 18 + 264);
}

TEST(GlassDataSheet, NBK7MatchesTheMakersData) {
    const GlassDataSheet sheet = computeGlassDataSheet(schottTable(), "N-BK7", GlassRegisters{});
    EXPECT_EQ(sheet.glassName, "N-BK7");
    EXPECT_NEAR(sheet.nd, 1.51680, 5e-6);
    EXPECT_NEAR(sheet.Vd, 64.17, 0.005);
    EXPECT_NEAR(sheet.ne, 1.51872, 5e-6);
    EXPECT_NEAR(sheet.Ve, 63.96, 0.01);
    EXPECT_NEAR(sheet.PgF, 0.5349, 5e-4);
    EXPECT_TRUE(sheet.hasThermalData);
    EXPECT_NEAR(sheet.TCE * 1e6, 7.1, 1e-9);
    EXPECT_EQ(sheet.Density, 2.51);

    const auto& lines = spectralLines();
    EXPECT_EQ(lines[8].name, "d");
    // The d row of lineIndices, narrowed to float, must equal nd exactly, so nd is the float of
    // that same computation.
    EXPECT_EQ(static_cast<float>(sheet.lineIndices[8]), sheet.nd);
    EXPECT_EQ(lines[6].wavelengthText, "0.6328");
    // Row 13 is g at 0.43583 µm; the partial dispersions use 0.435835 µm.
    EXPECT_NE(static_cast<float>(sheet.lineIndices[13]), sheet.ng);
    EXPECT_NEAR(sheet.lineIndices[13], sheet.ng, 1e-5);
    // The indices rise row by row, so the spectral lines run from long to short wavelength for
    // these normally dispersing glasses.
    for (std::size_t k = 1; k < lines.size(); ++k)
        EXPECT_GT(sheet.lineIndices[k], sheet.lineIndices[k - 1]) << lines[k].name;
}

TEST(GlassDataSheet, IndexCurveHas101PointsFrom03To20Micrometres) {
    const GlassDataSheet sheet = computeGlassDataSheet(oharaTable(), "S-BSL7", GlassRegisters{});
    ASSERT_EQ(sheet.curve.size(), 101u);
    // Grid: 0.3 + 100 × 0.017 = 2.0, so the 101 points end at 2.0 µm. Accumulated rounding may
    // leave the last point just under 2.0, which is why it is checked with NEAR and LE.
    EXPECT_EQ(sheet.curve.front().wavelengthUm, 0.3);
    EXPECT_NEAR(sheet.curve.back().wavelengthUm, 2.0, 1e-12);
    EXPECT_LE(sheet.curve.back().wavelengthUm, 2.0);
    for (std::size_t i = 1; i < sheet.curve.size(); ++i) {
        EXPECT_NEAR(sheet.curve[i].wavelengthUm - sheet.curve[i - 1].wavelengthUm, 0.017, 1e-12);
        EXPECT_LT(sheet.curve[i].index, sheet.curve[i - 1].index) << i;
    }
    GlassRegisters regs;
    regs.GlassKey = "S-BSL7";
    regs.Wavelength = 2.0f;
    GlassIndexOhara(regs);
    // The last curve point must be the same double that the catalog's index routine gives at a
    // float 2.0 µm.
    EXPECT_EQ(sheet.curve.back().index, regs.Index);
}

TEST(GlassDataSheet, CatalogDecidesTitleAndThermalData) {
    // The padding differs from one catalog word to another, so each title is compared exactly,
    // spaces included.
    EXPECT_EQ(dataSheetTitle("SCHOTT"), "INDEX                           SCHOTT  Glass:  ");
    EXPECT_EQ(dataSheetTitle("OHARA"), "INDEX                            OHARA Glass:  ");
    EXPECT_EQ(dataSheetTitle("CHENGDU"), "INDEX                           CHENGDU  Glass:  ");

    for (const CatalogTable* catalog : allCatalogs()) {
        const GlassDataSheet sheet =
            computeGlassDataSheet(*catalog, catalog->glasses.front().name, GlassRegisters{});
        // Two catalogs carry no thermal data; for those, hasThermalData is false and TCE stays
        // zero.
        const bool thermal = catalog->word != "CORNING" && catalog->word != "HOYA";
        EXPECT_EQ(sheet.hasThermalData, thermal) << catalog->word;
        if (!thermal) {
            EXPECT_EQ(sheet.TCE, 0.0) << catalog->word;
        }
    }
}

TEST(GlassDataSheet, FollowsTheEnvironmentAndRefusesUnknownNames) {
    GlassRegisters environment;
    const GlassDataSheet cool = computeGlassDataSheet(schottTable(), "SF2", environment);
    environment.Temperature = 50;
    environment.Pressure = 0.5f;
    const GlassDataSheet warm = computeGlassDataSheet(schottTable(), "SF2", environment);
    // Changing temperature and pressure must move the d-line index.
    EXPECT_NE(cool.lineIndices[8], warm.lineIndices[8]);
    // A name that is missing from the given catalog throws GlassNotFoundError rather than
    // returning an empty sheet.
    EXPECT_THROW(computeGlassDataSheet(hoyaTable(), "SF2", environment), GlassNotFoundError);
}
