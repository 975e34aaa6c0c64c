/*
 * Tests RenumberOptimizerMarksAfterDeletion, which moves the optimiser's marks in the variable
 * grid up over the deleted surfaces and reports the deletion to the records. Pickups keep their
 * values but are renumbered: a source after the deleted block moves down by the count, a source in
 * front of it or at 0, the object distance, stays, and a pickup whose source is deleted is cleared
 * to unmarked. Marks on deleted rows go with them, and data columns next to the mark columns keep
 * their rows.
 */
#include "FakeOptimizerRecords.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
namespace og = orvex::optimizer_grid;

TEST(DeletionMarks, MarksAndPickupsFollowTheirSurfacesOverTheDeletedOnes) {
    // Eight surfaces and the image row 9; surfaces 3 and 4 go.
    FakeOptimizerRecords records(8);
    GridModel& grid = records.grid;
    grid.setText(6, og::Thickness, "V");
    grid.setText(7, og::Curvature, "P");
    records.setPickup(og::Curvature, "P", 7, {6, -1, 0});
    grid.setText(8, og::Curvature, "P");
    records.setPickup(og::Curvature, "P", 8, {2, 1, 0});
    grid.setText(6, og::HighOrder, "V");
    grid.setText(6, og::HighOrder - 1, "High-Order SRF.");
    grid.setText(5, og::Conic, "P");
    records.setPickup(og::Conic, "P", 5, {3, 0, 0}); // its source goes
    grid.setText(7, og::Thickness, "P");
    records.setPickup(og::Thickness, "P", 7, {0, 1, 2.5}); // from the object distance
    grid.setText(2, og::Curvature, "P");
    records.setPickup(og::Curvature, "P", 2, {6, 2, 0}); // in front, its source moves
    grid.setText(8, og::Glass, "P-");
    records.setPickup(og::Glass, "P-", 8, {5, 0, 0});
    grid.setText(3, og::Curvature, "V"); // goes with its surface
    grid.setText(9, og::Thickness, "V"); // the image row

    // Surfaces 3 and 4 go: rows 6, 7 and 8 become 4, 5 and 6, image row 9 becomes 7, and the grid
    // shrinks from 10 rows to 8.
    const SurfaceDeletion del{3, 2, 8};
    RenumberOptimizerMarksAfterDeletion(grid, records, del);

    EXPECT_EQ(records.removed.first, 3);
    EXPECT_EQ(records.removed.count, 2);
    ASSERT_EQ(grid.rows(), 8);
    EXPECT_EQ(grid.text(4, og::Thickness), "V");
    EXPECT_EQ(grid.backColor(4, og::Thickness), og::MarkedBack);
    EXPECT_EQ(grid.text(4, og::HighOrder), "V");
    EXPECT_EQ(grid.text(6, og::HighOrder - 1), "High-Order SRF."); // a data column keeps its row
    EXPECT_EQ(grid.text(5, og::Curvature), "P");
    // The pickup at old row 7 read surface 6, which is now 4; its scale of -1 is kept.
    EXPECT_EQ(records.pickup(og::Curvature, "P", 5).from, 4);
    EXPECT_EQ(records.pickup(og::Curvature, "P", 5).scale, -1);
    EXPECT_EQ(grid.text(6, og::Curvature), "P");
    EXPECT_EQ(records.pickup(og::Curvature, "P", 6).from, 2);
    // The conic pickup of old surface 5 read deleted surface 3, so at its new row 3 it is cleared
    // and unmarked.
    EXPECT_EQ(grid.text(3, og::Conic), "");
    EXPECT_EQ(grid.backColor(3, og::Conic), og::UnmarkedBack);
    const OptimizerPickup thickness = records.pickup(og::Thickness, "P", 5);
    EXPECT_EQ(grid.text(5, og::Thickness), "P");
    EXPECT_EQ(thickness.from, 0);
    EXPECT_EQ(thickness.offset, 2.5);
    // The pickup on surface 2 lies in front of the deletion and keeps its row, but its source 6
    // becomes 4.
    EXPECT_EQ(records.pickup(og::Curvature, "P", 2).from, 4);
    EXPECT_EQ(grid.text(6, og::Glass), "P-");
    EXPECT_EQ(records.pickup(og::Glass, "P-", 6).from, 3);
    EXPECT_EQ(grid.text(3, og::Curvature), "");
    EXPECT_EQ(grid.text(7, og::Thickness), "V");
}

// Deleting surface 4 of five removes the source of the curvature pickup on surface 1, which lies
// in front and keeps its row; its mark is cleared and the parameter becomes fixed.
TEST(DeletionMarks, APickupInFrontWhoseSourceGoesBecomesFixed) {
    FakeOptimizerRecords records(5);
    records.grid.setText(1, og::Curvature, "P");
    records.setPickup(og::Curvature, "P", 1, {4, 1, 0});
    RenumberOptimizerMarksAfterDeletion(records.grid, records, SurfaceDeletion{4, 1, 5});
    EXPECT_EQ(records.grid.text(1, og::Curvature), "");
}

TEST(DeletionMarks, AGridWithoutTheGlassColumnIsRefused) {
    FakeOptimizerRecords records(3);
    // This grid has 10 columns against the 12 of the records' layout, so the glass column is out
    // of range and the call throws IndexOutOfRangeError.
    GridModel narrow(5, 10);
    EXPECT_THROW(RenumberOptimizerMarksAfterDeletion(narrow, records, SurfaceDeletion{1, 1, 3}),
                 IndexOutOfRangeError);
}
