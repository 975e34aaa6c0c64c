/*
 * Checks how a point on a glass map is traced back to a catalog glass. ReadoutTables hold one
 * point per catalog position for each of seven catalog rows, and zeroReadoutTables sizes them from
 * the catalog rows. findMapHit searches the ticked rows for a point strictly inside an x and y
 * tolerance and returns its row and position. readoutGlassText then turns that hit into a prefixed
 * glass name. The last test fills row 0 with real Schott nd/vd points, so the search runs on
 * catalog data.
 */
#include "GlassPlotFixtures.h"

#include "glass/GlassCatalogs.h"
#include "glassplots/MapGlassLookup.h"
#include "glassplots/MapReadout.h"
#include "glassplots/NdVdMap.h"

#include <gtest/gtest.h>

namespace orvex::glassplots {
namespace {

// Ticks all seven catalog rows so that findMapHit searches every one of them.
constexpr std::array<bool, 7> kAll = {true, true, true, true, true, true, true};

// Builds tables in which only one row holds points; every other row stays as a default-constructed
// ReadoutTables leaves it.
ReadoutTables tablesWith(std::size_t row, std::vector<ReadoutPoint> points) {
    ReadoutTables tables;
    tables[row] = std::move(points);
    return tables;
}

TEST(MapReadout, TablesStartAtZeroWithOneEntryPerPosition) {
    const ReadoutTables tables = zeroReadoutTables(glassMapCatalogs());
    EXPECT_EQ(tables[0].size(), 357u);
    EXPECT_EQ(tables[5].size(), 264u);
    EXPECT_EQ(tables[6].size(), 18u);
    EXPECT_EQ(tables[0][356].x, 0.0f);
}

TEST(MapReadout, HitIsStrictlyInsideTheTolerances) {
    const ReadoutTables tables = tablesWith(0, {{64.17f, 1.517f}});
    struct Case {
        double x, y;
        bool hit;
    };
    // The cases sit on either side of each tolerance. An x offset of 0.14 or a y offset of 0.0009
    // still hits, while 0.16 in x or 0.0015 in y misses.
    const Case cases[] = {{64.17, 1.517, true},  {64.31, 1.5179, true},  {64.03, 1.5161, true},
                          {64.33, 1.517, false}, {64.17, 1.5185, false}, {63.9, 1.517, false}};
    for (const Case& c : cases)
        EXPECT_EQ(findMapHit(tables, kAll, c.x, c.y, kNdVdHitVd, kNdVdHitNd).has_value(), c.hit)
            << c.x << ", " << c.y;
}

TEST(MapReadout, LowestPositionOfALaterCatalogWins) {
    ReadoutTables tables;
    tables[0] = {{50, 1.6f}};
    // Positions count from 1. Position 2 is {50.05, 1.6}, which lies inside the x tolerance and
    // comes before the exact match at position 3.
    tables[1] = {{10, 1.0f}, {50.05f, 1.6f}, {50, 1.6f}};
    const auto hit = findMapHit(tables, kAll, 50, 1.6, kNdVdHitVd, kNdVdHitNd);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 1);
    EXPECT_EQ(hit->position, 2);

    // With only row 0 ticked, row 1 is skipped and the search falls back to the Schott row.
    std::array<bool, 7> onlySchott{};
    onlySchott[0] = true;
    const auto schott = findMapHit(tables, onlySchott, 50, 1.6, kNdVdHitVd, kNdVdHitNd);
    ASSERT_TRUE(schott);
    EXPECT_EQ(schott->row, 0);
    // An all-false tick array searches no row, so there is no hit even over an exact point.
    EXPECT_FALSE(findMapHit(tables, {}, 50, 1.6, kNdVdHitVd, kNdVdHitNd));
}

TEST(MapReadout, HoveringOverNBK7NamesTheFirstGlassAtItsPlace) {
    const MapCatalogRows& rows = glassMapCatalogs();
    ReadoutTables tables = zeroReadoutTables(rows);
    const std::vector<MapGlass> schott =
        lookUpMapCatalog(glass::schottTable(), fixtures::standardEnvironment(), false);
    // Only the Schott positions are filled; the other rows keep their zero points from
    // zeroReadoutTables.
    for (std::size_t k = 0; k < schott.size(); ++k)
        tables[0][k] = ndVdReadoutPoint(schott[k]);
    const auto hit = findMapHit(tables, kAll, 64.17, 1.5168, kNdVdHitVd, kNdVdHitNd);
    ASSERT_TRUE(hit);
    // The obsolete BK7 has the same data and comes first in the catalog.
    EXPECT_EQ(readoutGlassText(rows, *hit), "Schott: BK7");
    for (std::size_t k = 0; k < schott.size(); ++k)
        if (schott[k].name == "N-BK7") {
            // The stored readout point is rounded to the map's precision: vd 64.17 and nd 1.517,
            // not the 1.5168 hovered at.
            EXPECT_FLOAT_EQ(tables[0][k].x, 64.17f);
            EXPECT_FLOAT_EQ(tables[0][k].y, 1.517f);
        }
    // Row 6 with position 1 must produce text that begins with that row's own prefix.
    EXPECT_EQ(readoutGlassText(rows, {6, 1}).rfind("SPECIAL: ", 0), 0u);
}

} // namespace
} // namespace orvex::glassplots
