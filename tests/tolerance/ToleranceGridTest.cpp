/*
 * Checks the free functions that lay out, fill, edit, read and colour the tolerance window's grid,
 * on a three-surface lens with one decentre and one tilt. Row 0 is the header, rows 1..n are the
 * surfaces and row n+1 is the image. After the surface column each of the seven kinds takes three
 * columns: nominal, tolerance and result. The asserts place kind k's tolerance in column 2+3k and
 * its result in 3+3k. Every test calls LoadToleranceGrid first, then refreshes, edits, negates,
 * reads or writes results on that same grid.
 */
#include "tolerance/ToleranceGrid.h"

#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::tolerance;
using namespace orvex::tolerance::tolerance_grid;

namespace {

// Radius and thickness are ticked and the other five kinds are not. The kinds go in the order
// radius, thickness, conic, decenter X, decenter Y, tilt A, tilt B.
const std::array<bool, kToleranceKindCount> kOpening = {true, true, false, false, false, false, false};

// Three surfaces: a convex face, a flat one and a concave mirror.
LensSystem threeSurfaces() {
    LensSystem lens;
    lens.SurfaceCount = 3;
    // Surfaces are indexed from 1, so radii[0] is never read. The thicknesses come out as 10, 20
    // and 30.
    const double radii[] = {0, 100, kFlatRadius, -2000};
    for (int i = 1; i <= 3; ++i) {
        lens.Radius[i] = radii[i];
        lens.Thickness[i] = 10 * i;
        lens.SurfaceType[i] = surface_type::Sphere;
    }
    lens.DecenterY[2] = 0.25f;
    // Half a degree, in radians. The grid shows it back in degrees, as ".5" in row 3.
    lens.TiltA[3] = 0.5 * 3.14159265358979 / 180;
    return lens;
}

TEST(ToleranceGrid, LoadLaysOutTheGridWithTheOpeningDefaults) {
    const LensSystem lens = threeSurfaces();
    GridModel grid;
    LoadToleranceGrid(grid, lens, kOpening, ToleranceCriterion::RmsSpot);
    // Three surfaces plus a header row and an image row make 5 rows. The surface column plus 3
    // columns for each of the 7 kinds makes 22.
    ASSERT_EQ(grid.rows(), 5);
    ASSERT_EQ(grid.cols(), 22);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.text(0, 0), "Srf.");
    EXPECT_EQ(grid.text(0, 1), "Nominal Radius");
    EXPECT_EQ(grid.text(0, 20), "+/- Tol.(deg.)");
    EXPECT_EQ(grid.text(0, 21), "RMS SPOT");
    // Surface labels carry a trailing space. The image row is labelled "Img", and its nominal
    // radius starts at "0".
    EXPECT_EQ(grid.text(2, 0), "2 ");
    EXPECT_EQ(grid.text(4, 0), "Img");
    EXPECT_EQ(grid.text(4, 1), "0");
    EXPECT_EQ(grid.rowHeight(0), 460);
    EXPECT_EQ(grid.colWidth(1), 1400);

    struct Cell {
        int row, col;
        const char* text;
    };
    // Worked radius defaults: 100 gives 0.200 and -2000 gives -4.000. The flat surface takes 0.2 %
    // of kFlatRadius.
    const Cell defaults[] = {
        {1, 2, "0.200"},  {2, 2, "199999999.980"},
        {3, 2, "-4.000"}, // radius: 0.2 % with 3 decimals
        {1, 5, "0.2"},    {2, 5, "0.2"},
        {3, 5, "0"},                   // the last row is the focus offset
        {1, 8, ""},       {1, 11, ""}, // kinds not ticked stay empty
    };
    for (const Cell& c : defaults)
        EXPECT_EQ(grid.text(c.row, c.col), c.text) << c.row << "," << c.col;

    // Header cells, tolerance headers, nominal cells and result cells each get their own colour.
    // The image row's label uses the header colour.
    EXPECT_EQ(grid.backColor(0, 0), kHeaderColour);
    EXPECT_EQ(grid.backColor(0, 5), kToleranceHeaderColour);
    EXPECT_EQ(grid.backColor(2, 4), kNominalColour);
    EXPECT_EQ(grid.backColor(2, 6), kResultColour);
    EXPECT_EQ(grid.backColor(4, 0), kHeaderColour);
}

TEST(ToleranceGrid, EveryKindBoxWritesItsOwnDefaultsOnly) {
    const LensSystem lens = threeSurfaces();
    GridModel grid;
    LoadToleranceGrid(grid, lens, kOpening, ToleranceCriterion::RmsSpot);
    // A typed radius tolerance and a thickness result, so the test can see which cells each box
    // touches.
    grid.setText(1, toleranceColumn(0), "0.5"); // typed radius tolerance
    grid.setText(1, resultColumn(1), "0.1234");
    struct Box {
        ToleranceKind kind;
        const char* value;
    };
    const Box boxes[] = {{ToleranceKind::Conic, "0.01"},
                         {ToleranceKind::DecenterX, "0.1"},
                         {ToleranceKind::DecenterY, "0.1"},
                         {ToleranceKind::TiltA, "0.01"},
                         {ToleranceKind::TiltB, "0.01"}};
    for (const Box& box : boxes) {
        // Ticking a box overwrites that kind's tolerance in every surface row, the last one
        // included, with the kind's fixed default.
        ApplyKindBox(grid, lens, box.kind, true);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(grid.text(r, toleranceColumn(static_cast<int>(box.kind))), box.value);
    }
    EXPECT_EQ(grid.text(1, toleranceColumn(0)), "0.5"); // what was typed for another kind stays

    // Unticking resets the kind's tolerance to 0 and clears its result, as row 1 shows, while
    // other kinds keep what was typed.
    ApplyKindBox(grid, lens, ToleranceKind::Thickness, false);
    EXPECT_EQ(grid.text(1, toleranceColumn(1)), "0");
    EXPECT_EQ(grid.text(1, resultColumn(1)), "");
    EXPECT_EQ(grid.text(1, toleranceColumn(0)), "0.5");
}

TEST(ToleranceGrid, HeaderClickNegatesAndASecondRestores) {
    const LensSystem lens = threeSurfaces();
    GridModel grid;
    LoadToleranceGrid(grid, lens, kOpening, ToleranceCriterion::RmsSpot);
    // An emptied cell, to show how negation treats blanks.
    grid.setText(2, toleranceColumn(1), "");
    // Negation rewrites each number in general format, so "0.200" becomes "-.2" and "-4.000"
    // becomes "4".
    NegateToleranceColumn(grid, toleranceColumn(0));
    NegateToleranceColumn(grid, toleranceColumn(1));
    EXPECT_EQ(grid.text(1, toleranceColumn(0)), "-.2");
    EXPECT_EQ(grid.text(3, toleranceColumn(0)), "4");
    EXPECT_EQ(grid.text(1, toleranceColumn(1)), "-.2");
    EXPECT_EQ(grid.text(2, toleranceColumn(1)), "0"); // an empty cell becomes 0
    NegateToleranceColumn(grid, toleranceColumn(0));
    EXPECT_EQ(grid.text(1, toleranceColumn(0)), ".2");
    EXPECT_EQ(grid.text(3, toleranceColumn(0)), "-4");
    // Column 4 is the nominal thickness, so its header text is unchanged.
    NegateToleranceColumn(grid, 4); // a nominal column is left alone
    EXPECT_EQ(grid.text(0, 4), "Nomin. Thick.");
}

TEST(ToleranceGrid, OnlyImageRadiusAndTolerancesAreEditable) {
    GridModel grid;
    LoadToleranceGrid(grid, threeSurfaces(), kOpening, ToleranceCriterion::RmsSpot);
    struct Cell {
        int row, col;
        bool editable;
    };
    // Editable cells are the image row's radius (4,1) and surface-row tolerance cells such as
    // (1,2) and (3,20). Nominal, result, header, image-row tolerance and surface-label cells are
    // not editable.
    const Cell cells[] = {{4, 1, true},  {1, 2, true},  {3, 20, true}, {1, 1, false}, {1, 3, false},
                          {0, 2, false}, {4, 2, false}, {2, 0, false}, {0, 1, false}};
    for (const Cell& c : cells)
        EXPECT_EQ(IsEditableToleranceCell(grid, c.row, c.col), c.editable) << c.row << "," << c.col;
}

TEST(ToleranceGrid, RefreshShowsNominalsAndRebuildsForANewSurfaceCount) {
    LensSystem lens = threeSurfaces();
    ParaxialData paraxial;
    paraxial.Bfl = 123.456789;
    GridModel grid;
    LoadToleranceGrid(grid, lens, kOpening, ToleranceCriterion::Strehl);
    // With an unchanged surface count, Refresh returns false and does not rebuild the grid, yet it
    // still fills in the nominals.
    EXPECT_FALSE(RefreshToleranceGrid(grid, lens, paraxial, kOpening, ToleranceCriterion::Strehl));
    EXPECT_EQ(grid.text(1, 1), "100");
    EXPECT_EQ(grid.text(2, 1), "0"); // flat
    // The last surface's nominal thickness shows the paraxial back focal length to five decimals:
    // 123.456789 becomes 123.45679.
    EXPECT_EQ(grid.text(3, 4), "123.45679");
    // Decentres and tilts are shown without a leading zero, and the tilt is converted from radians
    // to degrees.
    EXPECT_EQ(grid.text(2, 13), ".25");
    EXPECT_EQ(grid.text(3, 16), ".5");

    lens.SurfaceCount = 4;
    lens.Radius[4] = 50;
    // A fourth surface makes Refresh rebuild and return true. The image moves to row 5, and the
    // header follows the criterion.
    EXPECT_TRUE(RefreshToleranceGrid(grid, lens, paraxial, kOpening, ToleranceCriterion::Strehl));
    EXPECT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.text(5, 0), "Img");
    EXPECT_EQ(grid.text(4, 1), "50");
    EXPECT_EQ(grid.text(0, 3), "STREHL");
}

TEST(ToleranceGrid, ReadsTheRunsInputsAndShowsItsResults) {
    LensSystem lens = threeSurfaces();
    ParaxialData paraxial;
    paraxial.Bfl = 50;
    GridModel grid;
    LoadToleranceGrid(grid, lens, kOpening, ToleranceCriterion::RmsSpot);
    RefreshToleranceGrid(grid, lens, paraxial, kOpening, ToleranceCriterion::RmsSpot);
    // The thickness tolerance of the last surface is read as the focus offset, not as a thickness
    // tolerance.
    grid.setText(3, toleranceColumn(1), "0.3");
    grid.setText(4, 1, "-120");
    // A number with trailing characters; the asserts below read it as 1.
    grid.setText(2, toleranceColumn(5), "1x");
    ToleranceSettings s;
    ReadToleranceGrid(grid, s);
    // The radius tolerance of row 3 keeps its loaded default, -4.
    EXPECT_DOUBLE_EQ(s.toleranceOf(ToleranceKind::Radius, 3), -4);
    EXPECT_DOUBLE_EQ(s.toleranceOf(ToleranceKind::TiltA, 2), 1);
    // This comes from the Bfl of 50 that Refresh wrote into row 3, column 4.
    EXPECT_DOUBLE_EQ(s.nominalImageDistanceMm, 50);
    EXPECT_DOUBLE_EQ(s.focusOffsetMm, 0.3);
    EXPECT_DOUBLE_EQ(s.imageRadiusMm, -120);

    ToleranceRunResult result;
    ToleranceColumn& radius = result.columns[0];
    radius.run = true;
    // Index 0 is unused. Row 2 carries the failed-case marker text into the grid unchanged.
    const char* texts[] = {"", "0.1000", kFailedCaseText, "0.3000"};
    for (int r = 1; r <= 3; ++r) {
        radius.cases[r].evaluated = true;
        radius.cases[r].text = texts[r];
    }
    // The worst row gets kWorstColour in its result cell (3,3), while the other evaluated rows
    // keep the result colour.
    radius.worstRow = 3;
    ToleranceColumn& conic = result.columns[2];
    conic.run = true;
    // The conic kind ran but has no worst surface (row 0), so its header (0,9) is marked instead.
    conic.worstRow = 0;
    WriteToleranceResults(grid, result);
    EXPECT_EQ(grid.text(2, 3), kFailedCaseText);
    EXPECT_EQ(grid.backColor(3, 3), kWorstColour);
    EXPECT_EQ(grid.backColor(1, 3), kResultColour);
    EXPECT_EQ(grid.backColor(0, 9), kWorstColour);  // no worst surface: the header is marked
    EXPECT_EQ(grid.backColor(0, 6), kHeaderColour); // a kind that did not run keeps its header
}

} // namespace
