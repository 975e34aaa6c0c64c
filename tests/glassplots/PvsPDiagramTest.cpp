/*
 * Checks the P-versus-P diagram of partial dispersions. pvsPCatalogs fixes the catalog rows and
 * their readout prefixes. computePvsPValues derives P1, P2 and Ve for each glass of a catalog at
 * chosen wavelengths, and extendPvsPExtent gathers the extremes of those values. pvsPFullView and
 * pvsPZoomView turn the extremes into plot views. pvsPHitX/pvsPHitY size the hit tolerance from
 * the view, and findMapHit uses it to look up points built by pvsPPoints. Catalog faults are
 * expected to throw instead of returning partial results.
 */
#include "GlassPlotFixtures.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"
#include "glassplots/MapCatalogs.h"
#include "glassplots/PvsPDiagram.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvex::glassplots {
namespace {

// Returns the glass's 1-based position in the catalog, or 0 when no glass has that name.
int positionOf(const glass::CatalogTable& catalog, std::string_view name) {
    for (std::size_t k = 0; k < catalog.glasses.size(); ++k)
        if (catalog.glasses[k].name == name)
            return static_cast<int>(k) + 1;
    return 0;
}

TEST(PvsPDiagram, CatalogOrderAndDefaultPairs) {
    const MapCatalogRows& rows = pvsPCatalogs();
    // The expected catalog word for each row, in the order the rows must appear.
    const char* words[] = {"SCHOTT", "OHARA", "CORNING", "HOYA", "LZOS", "SPECIAL", "CHENGDU"};
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r].catalog->word, words[r]);
    EXPECT_EQ(rows[5].readoutPrefix, "Special: ");
    // By default P1 pairs 0.4358 with 0.5460 µm and P2 pairs 0.5460 with 0.6562 µm. The texts keep
    // their trailing space.
    EXPECT_EQ(kPvsPWavelengthTexts[kPvsPDefaultPX1], "0.4358 ");
    EXPECT_EQ(kPvsPWavelengthTexts[kPvsPDefaultPY1], "0.5460 ");
    EXPECT_EQ(kPvsPWavelengthTexts[kPvsPDefaultPX2], "0.5460 ");
    EXPECT_EQ(kPvsPWavelengthTexts[kPvsPDefaultPY2], "0.6562 ");
}

TEST(PvsPDiagram, NBK7AtTheMakersPartialDispersions) {
    // The maker gives P g,F 0.5349 and P F,e 0.4537: P g,e is their sum and P e,C is 1 - P F,e.
    const glass::CatalogTable& schott = glass::schottTable();
    const PvsPValues values = computePvsPValues(schott, {}, fixtures::standardEnvironment());
    ASSERT_EQ(values.P1.size(), 357u);
    const std::size_t k = static_cast<std::size_t>(positionOf(schott, "N-BK7") - 1);
    EXPECT_NEAR(values.P1[k], 0.5349 + 0.4537, 1e-3);
    EXPECT_NEAR(values.P2[k], 1 - 0.4537, 1e-3);
    // Ve is checked as ne minus 1 over a dispersion rebuilt from nd−1 = 0.5168 and vd = 64.17, so
    // only a loose tolerance of 0.05 applies.
    EXPECT_NEAR(values.Ve[k], (1.51872 - 1) / (0.5168 / 64.17), 0.05);
}

TEST(PvsPDiagram, FullViewHasMarginsOfHalfAPercentOfEachExtreme) {
    // P1 spans 0.9 to 1.1, P2 spans 0.5 to 0.6 and Ve holds 60 and 30.
    PvsPValues values{{0.9f, 1.1f}, {0.5f, 0.6f}, {60, 30}};
    PvsPExtent extent;
    extendPvsPExtent(extent, values);
    EXPECT_FLOAT_EQ(extent.p2Min, 0.5f);
    EXPECT_FLOAT_EQ(extent.p1Max, 1.1f);
    const PlotView view = pvsPFullView(extent);
    // P2 runs along x and P1 along y. Each minimum shrinks by 0.5% and each maximum grows by 0.5%,
    // so left is 0.4975 and right is 0.603.
    EXPECT_NEAR(view.left, 0.5 * 0.995, 1e-7);
    EXPECT_NEAR(view.right, 0.6 * 1.005, 1e-7);
    EXPECT_NEAR(view.top, 1.1 * 1.005, 1e-7);
    EXPECT_NEAR(view.bottom, 0.9 * 0.995, 1e-7);
}

TEST(PvsPDiagram, AllNegativeValuesStillRunUpToZero) {
    // The longer wavelength first: every P1 is negative.
    PvsPWavelengths swapped;
    swapped.px1 = 0.546f;
    swapped.py1 = 0.4358f;
    const PvsPValues values = computePvsPValues(glass::lzosTable(), swapped, fixtures::standardEnvironment());
    PvsPExtent extent;
    extendPvsPExtent(extent, values);
    EXPECT_LT(extent.p1Min, 0.0f);
    // The extent's upper bound for P1 stays at 0 even though no value reaches it, and 0 scaled by
    // 1.005 is still 0 at the top.
    EXPECT_EQ(extent.p1Max, 0.0f);
    EXPECT_EQ(pvsPFullView(extent).top, 0.0);
}

TEST(PvsPDiagram, APairOfEqualWavelengthsGivesAViewThatCanBeSet) {
    PvsPWavelengths same;
    same.px1 = same.py1 = 0.5f;
    const PvsPValues values = computePvsPValues(glass::lzosTable(), same, fixtures::standardEnvironment());
    PvsPExtent extent;
    extendPvsPExtent(extent, values);
    const PlotView view = pvsPFullView(extent);
    // Equal wavelengths would leave P1 with no span. The view still gets a height of 0.02, so a
    // usable plot area remains.
    EXPECT_NEAR(view.top - view.bottom, 0.02, 1e-12);
    EXPECT_GT(view.right, view.left);
}

TEST(PvsPDiagram, ThreeZoomsShowZeroPointSevenFiveCubedCentredOnTheLastClick) {
    // The view is given as left, top, right and bottom: 0.1 wide and 0.2 high.
    PlotView view{0.5, 1.1, 0.6, 0.9};
    view = pvsPZoomView(view, 0.55, 1.0);
    view = pvsPZoomView(view, 0.56, 1.01);
    view = pvsPZoomView(view, 0.57, 1.02);
    // Each zoom scales both spans by 0.75 and centres them on the click. After three zooms the
    // factor is 0.75³ = 0.421875.
    EXPECT_NEAR(view.right - view.left, 0.1 * 0.421875, 1e-7);
    EXPECT_NEAR(view.top - view.bottom, 0.2 * 0.421875, 1e-7);
    EXPECT_NEAR((view.left + view.right) / 2, 0.57, 1e-12);
    EXPECT_NEAR((view.top + view.bottom) / 2, 1.02, 1e-12);
}

TEST(PvsPDiagram, AGlassOneFiveHundredthOfTheViewAwayIsNotHit) {
    // This view is 0.25 wide and 0.5 high. A five-hundredth of each gives the 0.0005 and 0.001
    // tolerances checked below.
    const PlotView view{0.5, 1.0, 0.75, 0.5};
    const double dx = pvsPHitX(view);
    const double dy = pvsPHitY(view);
    EXPECT_NEAR(dx, 0.0005, 1e-9);
    EXPECT_NEAR(dy, 0.001, 1e-9);
    ReadoutTables tables;
    // pvsPPoints takes P2 as x and P1 as y, which is why the glass sits at x 0.625 and y 0.75.
    tables[0] = pvsPPoints({{0.75f}, {0.625f}, {60}});
    std::array<bool, 7> ticked{};
    ticked[0] = true;
    const double x = static_cast<double>(0.625f);
    const double y = static_cast<double>(0.75f);
    // At 0.99 of each tolerance the glass is hit. At exactly one tolerance in either direction it
    // is not, because a hit must lie strictly inside.
    EXPECT_TRUE(findMapHit(tables, ticked, x + dx * 0.99, y - dy * 0.99, dx, dy));
    EXPECT_FALSE(findMapHit(tables, ticked, x + dx, y, dx, dy));
    EXPECT_FALSE(findMapHit(tables, ticked, x, y - dy, dx, dy));
}

TEST(PvsPDiagram, FaultsOfTheCatalogsRiseInsteadOfLeavingHalfTheValues) {
    PvsPWavelengths atZero;
    atZero.px1 = 0;
    // The power-series glass has a pole at 0 µm.
    EXPECT_THROW(computePvsPValues(fixtures::flatCatalog(), atZero, fixtures::standardEnvironment()),
                 OrvexError);
    // Even the default wavelengths fail on this catalog, and the failure surfaces as a
    // DivisionByZeroError rather than as a partial result.
    EXPECT_THROW(computePvsPValues(fixtures::flatCatalog(), {}, fixtures::standardEnvironment()),
                 DivisionByZeroError);
}

} // namespace
} // namespace orvex::glassplots
