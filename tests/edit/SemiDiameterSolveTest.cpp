#include "EditToolsFixture.h"

#include "edit/SemiDiameterSolve.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

// A converging mirror (R -200, focus 100 mm in front) with a flat surface beyond its focus: there the
// upper rim ray has crossed below the axis.
std::unique_ptr<Workspace> mirrorAndFlat() {
    auto ws = newDesign(3);
    typeRow(*ws, 1, "30", "-200", "-60", true);
    typeRow(*ws, 2, "30", "0", "-80", true);
    typeRow(*ws, 3, "30", "0", "0", true);
    ws->frmdati.Text1.setText("20");
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

SemiDiameterSolveResult solve(Workspace& ws, int row, bool automatic, const char* margin) {
    NoFrameDesignCommands frame;
    return SolveSemiDiameter(ws, frame, row, automatic, margin);
}

} // namespace

TEST(SemiDiameterSolve, AnAutomaticSemiDiameterIsTheRimRayHeightPlusTheMargin) {
    auto ws = mirrorAndFlat();
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    EXPECT_FALSE(semiDiameterSolveOpening(*ws, 2).automatic);
    EXPECT_EQ(semiDiameterSolveOpening(*ws, 2).margin, "0");

    ASSERT_TRUE(solve(*ws, 2, true, "0").applied);
    EXPECT_EQ(grid.backColor(2, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    // 60 mm from a mirror of focal length 100, a beam of radius 20 has closed to about 8 mm (the
    // mirror's spherical aberration aside).
    EXPECT_NEAR(ws->lens.SemiDiam[2], 8, 0.3);
    ASSERT_TRUE(solve(*ws, 3, true, "0").applied);
    const double rim = ws->lens.SemiDiam[3];
    // 40 mm beyond the focus it has opened again to about 8 mm.
    EXPECT_NEAR(rim, 8, 0.3);
    ASSERT_TRUE(solve(*ws, 3, true, "2").applied);
    EXPECT_NEAR(ws->lens.SemiDiam[3], rim + 2, 1e-9);
    EXPECT_EQ(grid.text(3, lens_grid::SemiDiameter), numtext::fixedText(rim + 2, 3));
    const SemiDiameterSolveOpening opening = semiDiameterSolveOpening(*ws, 3);
    EXPECT_TRUE(opening.automatic);
    EXPECT_EQ(opening.margin, " 2");

    ASSERT_TRUE(solve(*ws, 3, true, "-1").applied);
    EXPECT_NEAR(ws->lens.SemiDiam[3], rim - 1, 1e-9);
}

TEST(SemiDiameterSolve, FixingKeepsTheLastComputedValue) {
    auto ws = mirrorAndFlat();
    ASSERT_TRUE(solve(*ws, 2, true, "1").applied);
    const double computed = ws->lens.SemiDiam[2];
    ASSERT_TRUE(solve(*ws, 2, false, "").applied);
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    EXPECT_EQ(grid.backColor(2, lens_grid::SemiDiameter), lens_grid::FixedSemiDiameterBack);
    EXPECT_EQ(ws->lens.SemiDiam[2], numtext::roundTo(computed, 3)); // as the cell shows it
    EXPECT_EQ(ws->lens.SDMargin[2], 1);                             // kept while the surface is fixed
    EXPECT_FALSE(semiDiameterSolveOpening(*ws, 2).automatic);
    EXPECT_EQ(semiDiameterSolveOpening(*ws, 2).margin, "0");

    ws->frmdati.MSFlexGrid1.setText(1, lens_grid::SemiDiameter, "25");
    ASSERT_TRUE(solve(*ws, 1, false, "").applied);
    EXPECT_EQ(ws->lens.SemiDiam[1], 25);
}

TEST(SemiDiameterSolve, TheHeaderRowAndAMarginTooLargeChangeNothing) {
    auto ws = mirrorAndFlat();
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    const GridModel::Color header = grid.backColor(0, lens_grid::SemiDiameter);
    EXPECT_FALSE(solve(*ws, 0, true, "1").applied);
    EXPECT_EQ(grid.backColor(0, lens_grid::SemiDiameter), header);
    const SemiDiameterSolveResult r = solve(*ws, 2, true, "1E39");
    EXPECT_FALSE(r.applied);
    EXPECT_EQ(r.messages, std::vector<std::string>({std::string(kInvalidMarginEntry)}));
    EXPECT_NE(grid.backColor(2, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    EXPECT_EQ(ws->lens.SDMargin[2], 0);
}
