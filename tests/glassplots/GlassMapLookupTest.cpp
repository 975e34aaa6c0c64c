/*
 * Tests the computation of map points for glasses. For a 1-based catalog position and a set of
 * environment registers, `lookUpMapGlass` gives nd, Vd, nF, nC and Pfe, and `lookUpMapCatalog`
 * gives one point for each position in catalog order. N-BK7 must land at the maker's values, every
 * catalog row must yield all of its glasses whatever their status, and a temperature change must
 * move nd. A glass without dispersion, or a position past the end, throws.
 */
#include "GlassPlotFixtures.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"
#include "glassplots/MapCatalogs.h"
#include "glassplots/MapGlassLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvex::glassplots {
namespace {

// Returns the 1-based position of `name`, or 0 when the catalog lacks it.
int positionOf(const glass::CatalogTable& catalog, std::string_view name) {
    for (std::size_t k = 0; k < catalog.glasses.size(); ++k)
        if (catalog.glasses[k].name == name)
            return static_cast<int>(k) + 1;
    return 0;
}

TEST(GlassMapLookup, NBK7LandsAtTheMakersNdAndVd) {
    const glass::CatalogTable& schott = glass::schottTable();
    const MapGlass bk7 =
        lookUpMapGlass(schott, positionOf(schott, "N-BK7"), fixtures::standardEnvironment(), true);
    EXPECT_EQ(bk7.name, "N-BK7");
    EXPECT_NEAR(bk7.nd, 1.5168, 5e-5);
    EXPECT_NEAR(bk7.Vd, 64.17, 0.02);
    EXPECT_NEAR(bk7.Pfe, 0.4537, 2e-4);
    // Vd must equal (nd − 1) / (nF − nC) as computed from the returned indices.
    EXPECT_NEAR(bk7.Vd, (bk7.nd - 1) / (bk7.nF - bk7.nC), 1e-3);
}

TEST(GlassMapLookup, EveryPositionOfEveryCatalogIsTakenWhateverItsStatus) {
    struct Expected {
        std::string_view word;
        std::size_t count;
    };
    // Catalog words and glass counts in the row order of `glassMapCatalogs`.
    const Expected expected[] = {{"SCHOTT", 357}, {"OHARA", 420},   {"CORNING", 95}, {"HOYA", 398},
                                 {"LZOS", 54},    {"CHENGDU", 264}, {"SPECIAL", 18}};
    const MapCatalogRows& rows = glassMapCatalogs();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(std::string(expected[r].word));
        // The order of the rows is part of what is checked, so a mismatch stops that row.
        ASSERT_EQ(rows[r].catalog->word, expected[r].word);
        const std::vector<MapGlass> glasses =
            lookUpMapCatalog(*rows[r].catalog, fixtures::standardEnvironment(), true);
        ASSERT_EQ(glasses.size(), expected[r].count);
        int obsolete = 0;
        for (std::size_t k = 0; k < glasses.size(); ++k) {
            EXPECT_EQ(glasses[k].name, rows[r].catalog->glasses[k].name);
            // Status 2 is counted as obsolete. SCHOTT and OHARA must contain some, which shows
            // those glasses are not skipped.
            obsolete += rows[r].catalog->glasses[k].status == 2 ? 1 : 0;
        }
        if (expected[r].word == "SCHOTT" || expected[r].word == "OHARA") {
            EXPECT_GT(obsolete, 0) << "obsolete glasses are drawn too";
        }
    }
}

TEST(GlassMapLookup, VacuumLiesBelowTheMapWithoutError) {
    const std::vector<MapGlass> special =
        lookUpMapCatalog(glass::specialTable(), fixtures::standardEnvironment(), false);
    const auto vacuum =
        std::find_if(special.begin(), special.end(), [](const MapGlass& g) { return g.name == "VACUUM"; });
    ASSERT_NE(vacuum, special.end());
    // VACUUM yields an nd just under 1 rather than an error.
    EXPECT_LT(vacuum->nd, 1.0f);
    EXPECT_GT(vacuum->nd, 0.999f);
}

TEST(GlassMapLookup, AGlassWithoutDispersionIsAFaultNotAPoint) {
    // FLAT has the same index at every wavelength, so nF − nC is 0 and Vd divides by zero.
    // Position 3 lies past the catalog's two glasses.
    EXPECT_THROW(lookUpMapCatalog(fixtures::flatCatalog(), fixtures::standardEnvironment(), false),
                 DivisionByZeroError);
    EXPECT_THROW(lookUpMapGlass(fixtures::flatCatalog(), 3, fixtures::standardEnvironment(), false),
                 IndexOutOfRangeError);
}

TEST(GlassMapLookup, IndicesFollowTheEnvironment) {
    const glass::CatalogTable& schott = glass::schottTable();
    glass::GlassRegisters warm = fixtures::standardEnvironment();
    // 60 °C against the default registers. nd must change, but by less than 1e-3.
    warm.Temperature = 60;
    const int k = positionOf(schott, "SF6");
    const MapGlass cold = lookUpMapGlass(schott, k, fixtures::standardEnvironment(), false);
    const MapGlass hot = lookUpMapGlass(schott, k, warm, false);
    EXPECT_NE(cold.nd, hot.nd);
    EXPECT_NEAR(cold.nd, hot.nd, 1e-3);
}

} // namespace
} // namespace orvex::glassplots
