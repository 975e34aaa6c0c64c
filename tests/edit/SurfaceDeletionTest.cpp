/*
 * Tests surface deletion in two steps: reading the dialog's entries into a SurfaceDeletion, and
 * RemoveSurfaces, which shifts later surfaces' records and grid rows down. The cases check that
 * all the per-surface data moves with a surface, including the image plane's tilts and decentres.
 * They also check that the aperture stop follows its surface, that moved rows are redrawn from the
 * records, and that refused deletions leave the design as it was. Designs come from the fixture's
 * numberedSurfaces and row-typing helpers.
 */
#include "EditToolsFixture.h"

#include "edit/SurfaceDeletion.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

DeletionResult removeSurfaces(Workspace& ws, int first, int count) {
    NoFrameDesignCommands frame;
    // oldCount is taken from the current surface count, so this wrapper can only be refused
    // through first and count; the mismatched-count case calls RemoveSurfaces directly.
    return RemoveSurfaces(ws, frame, SurfaceDeletion{first, count, ws.lens.SurfaceCount});
}

} // namespace

TEST(SurfaceDeletion, TheDialogRefusesWhatCannotBeDeleted) {
    struct Case {
        bool range;
        const char* single;
        const char* from;
        const char* to;
        int first; // 0: refused
        int count;
    };
    // Accepted: a single number, one with a leading space, range 3..5 as three surfaces, and 8..8
    // as one. Refused: 0 and 11 outside 1..10, empty text, a reversed range, all ten surfaces, a
    // range starting at 0 or ending past 10, fractions, and numbers too large to read.
    const Case cases[] = {
        {false, "3", "", "", 3, 1},   {false, " 1", "", "", 1, 1},    {true, "", "3", "5", 3, 3},
        {true, "", "8", "8", 8, 1},   {false, "0", "", "", 0, 0},     {false, "11", "", "", 0, 0},
        {false, "", "", "", 0, 0},    {true, "", "4", "3", 0, 0},     {true, "", "1", "10", 0, 0},
        {true, "", "0", "2", 0, 0},   {true, "", "8", "12", 0, 0},    {false, "2.5", "", "", 0, 0},
        {true, "", "2", "3.5", 0, 0}, {false, "1E400", "", "", 0, 0}, {true, "", "2", "1E400", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.single) + "|" + c.from + "|" + c.to);
        const auto del = deletionFromDialog(c.range, c.single, c.from, c.to, 10);
        // A first surface of 0 in the table marks a case the dialog must refuse.
        ASSERT_EQ(del.has_value(), c.first != 0);
        if (del) {
            EXPECT_EQ(del->first, c.first);
            EXPECT_EQ(del->count, c.count);
            EXPECT_EQ(del->oldCount, 10);
        }
    }
    // With a single surface, deleting it would leave the design empty, so it is refused.
    EXPECT_FALSE(deletionFromDialog(false, "1", "", "", 1)); // a design keeps one surface
}

TEST(SurfaceDeletion, LaterSurfacesMoveDownWithAllTheirData) {
    auto ws = numberedSurfaces(5);
    LensSystem& lens = ws->lens;
    GridModel& grid = ws->frmdati.MSFlexGrid1;
    // Surfaces 4, 5 and the image slot 6 get extra data, so each field can be checked at its new
    // index after the deletion.
    lens.Conic[4] = -1;
    lens.SurfaceType[4] = surface_type::Conic;
    lens.ObsInner[5] = 2;
    lens.SurfaceType[5] = surface_type::ObsScreen;
    lens.DecenterY[4] = 0.5f;
    lens.DirectCoef(4, 1) = 2.25;
    lens.SpacerExpansion[4] = 0.000023;
    lens.MirrorExpansion[5] = 0.00000002;
    lens.SDMargin[5] = 1.5f;
    grid.setBackColor(5, lens_grid::SemiDiameter, lens_grid::AutoSemiDiameterBack);
    lens.TiltA[6] = 0.1; // the image plane
    lens.TiltOrder[6] = 2;
    ASSERT_TRUE(update(*ws).succeeded);

    // Deleting surface 3 moves old 4 to 3, old 5 to 4, and the image slot from 6 to 5.
    const DeletionResult r = removeSurfaces(*ws, 3, 1);
    ASSERT_TRUE(r.deleted);
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    EXPECT_EQ(lens.SurfaceCount, 4);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(radii(*ws), radiiOf({1, 2, 4, 5}));
    EXPECT_EQ(lens.Thickness[3], 4);
    EXPECT_EQ(lens.Conic[3], -1);
    EXPECT_EQ(grid.text(3, lens_grid::Type), "CONIC");
    EXPECT_EQ(grid.text(3, lens_grid::Radius), " 104");
    EXPECT_EQ(grid.text(3, lens_grid::Thickness), " 4");
    EXPECT_EQ(lens.DecenterY[3], 0.5f);
    EXPECT_EQ(lens.DirectCoef(3, 1), 2.25);
    EXPECT_EQ(lens.SpacerExpansion[3], 0.000023);
    EXPECT_EQ(lens.ObsInner[4], 2);
    EXPECT_EQ(lens.MirrorExpansion[4], 0.00000002);
    EXPECT_EQ(lens.SDMargin[4], 1.5f);
    EXPECT_EQ(grid.backColor(4, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    EXPECT_NE(grid.backColor(3, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    // The image plane keeps its tilt; the freed slots are empty.
    EXPECT_EQ(lens.TiltA[5], 0.1);
    EXPECT_EQ(lens.TiltOrder[5], 2);
    EXPECT_EQ(lens.TiltA[6], 0);
    // From slot 5 up, the freed slots must hold zero radius, positive air, glass "0" and no
    // obscuration.
    for (int k = 5; k <= 102; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lens.Radius[k], 0);
        EXPECT_EQ(lens.Medium[k], MediumCode::AirPositive);
        EXPECT_EQ(lens.GlassSchott[k], "0");
        EXPECT_EQ(lens.ObsInner[k], 0);
    }
}

TEST(SurfaceDeletion, TheStopFollowsItsSurface) {
    struct Case {
        int first;
        int count;
        int stop;
        int stopAfter;
    };
    // The stop follows its surface: after 3..5 go, stop 8 becomes 5 and stop 9 with 4..5 gone
    // becomes 7. A stop inside the block goes to the surface before it (stop 4 becomes 2), or to 1
    // when the block starts at 1. A stop before the block stays where it is.
    for (const Case c : {Case{3, 3, 8, 5}, Case{3, 3, 4, 2}, Case{3, 3, 2, 2}, Case{1, 1, 1, 1},
                         Case{10, 1, 10, 9}, Case{1, 2, 2, 1}, Case{4, 2, 9, 7}}) {
        SCOPED_TRACE("delete " + std::to_string(c.count) + " from " + std::to_string(c.first) + ", stop " +
                     std::to_string(c.stop));
        auto ws = numberedSurfaces(10, c.stop);
        ASSERT_TRUE(removeSurfaces(*ws, c.first, c.count).deleted);
        EXPECT_EQ(ws->lens.Stop, c.stopAfter);
        const GridModel& grid = ws->frmdati.MSFlexGrid1;
        for (int row = 1; row < grid.rows(); ++row)
            EXPECT_EQ(grid.text(row, lens_grid::Stop), row == c.stopAfter ? "AS " : "") << "row " << row;
    }
}

TEST(SurfaceDeletion, DeletingTheLastSurfaceMovesTheImagePlaneTilts) {
    // Deleting surface 4 of 4 moves the image plane's decentre from slot 5 to 4 and clears slot 5.
    // The stop moves to 3, and the new last surface's thickness becomes 0.
    auto ws = numberedSurfaces(4, 4);
    ws->lens.DecenterX[5] = 0.25f;
    ASSERT_TRUE(update(*ws).succeeded);
    ASSERT_TRUE(removeSurfaces(*ws, 4, 1).deleted);
    EXPECT_EQ(ws->lens.SurfaceCount, 3);
    EXPECT_EQ(radii(*ws), radiiOf({1, 2, 3}));
    EXPECT_EQ(ws->lens.DecenterX[4], 0.25f);
    EXPECT_EQ(ws->lens.DecenterX[5], 0);
    EXPECT_EQ(ws->lens.Stop, 3);
    EXPECT_EQ(ws->lens.Thickness[3], 0);
}

TEST(SurfaceDeletion, MovedRowsShowFlatRadiiAndTheirMediaFromTheRecords) {
    auto ws = newDesign(5);
    typeRow(*ws, 1, "10", "200", "5");
    typeRow(*ws, 2, "10", "0", "5");
    typeGlassRow(*ws, 3, "10", "-300", "4", MediumCode::Schott, "SCHOTT", "N-BK7");
    typeRow(*ws, 4, "10", "300", "5");
    typeDirectRow(*ws, 5, "10", "0", "0", 2.25, 0, true);
    ws->frmdati.Text1.setText("5");
    ASSERT_TRUE(update(*ws).succeeded);
    // A negative index record stands for a glass crossed backwards and must show as "- N-BK7" once
    // its row moves.
    ws->lens.IndexWL1[3] = -1.5168; // a glass crossed backwards
    // Typing that no update committed is replaced by the records.
    ws->frmdati.MSFlexGrid1.setText(1, lens_grid::Radius, "999");

    // Row 1 is refilled from old surface 2's records, so the uncommitted "999" disappears and the
    // flat radius shows as " 0".
    ASSERT_TRUE(removeSurfaces(*ws, 1, 1).deleted);
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    EXPECT_EQ(grid.text(1, lens_grid::Radius), " 0");
    EXPECT_EQ(ws->lens.Radius[1], kFlatRadius);
    EXPECT_EQ(grid.text(2, lens_grid::Medium), "SCHOTT");
    EXPECT_EQ(grid.text(2, lens_grid::GlassIndex), "- N-BK7");
    EXPECT_EQ(ws->lens.IndexWL1[2], -1.5168);
    EXPECT_EQ(grid.text(4, lens_grid::Medium), "DIRECT");
    EXPECT_EQ(grid.text(4, lens_grid::GlassIndex), "-1.6");
    EXPECT_EQ(grid.text(3, lens_grid::Medium), "AIR (Posit)");
    EXPECT_EQ(grid.text(3, lens_grid::GlassIndex), "+ 1");
}

TEST(SurfaceDeletion, ARefusedDeletionChangesNothing) {
    auto ws = numberedSurfaces(4, 2);
    const std::vector<double> before = radii(*ws);
    // A range past the last surface, every surface, a count that is not the design's.
    for (const SurfaceDeletion& del :
         {SurfaceDeletion{3, 3, 4}, SurfaceDeletion{1, 4, 4}, SurfaceDeletion{2, 1, 5}}) {
        NoFrameDesignCommands frame;
        const DeletionResult r = RemoveSurfaces(*ws, frame, del);
        EXPECT_FALSE(r.deleted);
        EXPECT_EQ(r.messages, std::vector<std::string>({std::string(kInvalidDeleteEntry)}));
    }
    // After the refusals, the count, the grid rows and the radii are all unchanged.
    EXPECT_EQ(ws->lens.SurfaceCount, 4);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.rows(), 5);
    EXPECT_EQ(radii(*ws), before);
}

TEST(SurfaceDeletion, TheGridFollowsEvenWhenTheCountBoxAlreadyHoldsTheNewCount) {
    auto ws = numberedSurfaces(5);
    // The count box already shows the new count, yet the grid must still shrink to 4 surface rows
    // plus the header row.
    ws->frmdati.txtnumsup.setText("4");
    ASSERT_TRUE(removeSurfaces(*ws, 5, 1).deleted);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.rows(), 5);
    EXPECT_EQ(ws->lens.SurfaceCount, 4);
}
