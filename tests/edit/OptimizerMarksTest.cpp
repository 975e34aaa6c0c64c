#include "edit/OptimizerMarks.h"
#include "base/GridModel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

using namespace orvex;

namespace {

// The optimiser's records as the insertion sees them, kept in maps by (column, mark, row).
struct FakeRecords final : OptimizerSurfaceRecords {
    explicit FakeRecords(GridModel& grid) : grid(grid) {}

    OptimizerPickup pickup(int column, std::string_view mark, int row) const override {
        const auto found = pickups.find({column, std::string(mark), row});
        return found == pickups.end() ? OptimizerPickup{} : found->second;
    }
    void setPickup(int column, std::string_view mark, int row, const OptimizerPickup& p) override {
        pickups[{column, std::string(mark), row}] = p;
    }
    void moveSurfaceFlags(const SurfaceInsertion& ins) override { moved = ins; }
    void rebuildVariableGrid(int surfaceCount) override {
        grid.setRows(surfaceCount + 2);
        grid.setText(surfaceCount + 1, 0, "Img");
    }

    GridModel& grid;
    std::map<std::tuple<int, std::string, int>, OptimizerPickup> pickups;
    SurfaceInsertion moved{-1, -1, -1};
};

} // namespace

TEST(OptimizerMarks, MarksAndPickupsFollowTheirSurfaces) {
    // Seven surfaces and the image row, before two surfaces go in after surface 3.
    GridModel grid(9, 12);
    FakeRecords records(grid);
    grid.setText(5, optimizer_grid::Curvature, "P");
    records.setPickup(optimizer_grid::Curvature, "P", 5, {2, 1.5, 0});
    grid.setText(6, optimizer_grid::Curvature, "P");
    records.setPickup(optimizer_grid::Curvature, "P", 6, {4, -1, 0});
    grid.setText(7, optimizer_grid::Thickness, "P");
    records.setPickup(optimizer_grid::Thickness, "P", 7, {6, 2, 0.5});
    grid.setText(8, optimizer_grid::Curvature, "V");
    grid.setText(4, optimizer_grid::Glass, "P-");
    records.setPickup(optimizer_grid::Glass, "P-", 4, {1, 0, 0});
    grid.setText(2, optimizer_grid::Conic, "P");
    records.setPickup(optimizer_grid::Conic, "P", 2, {5, 0, 0});
    grid.setText(4, optimizer_grid::HighOrder, "V");
    grid.setText(4, optimizer_grid::Curvature, "note"); // not a mark: dropped like an empty cell

    const SurfaceInsertion ins{3, 2, 7};
    RenumberOptimizerMarks(grid, records, ins);

    ASSERT_EQ(grid.rows(), 11);
    EXPECT_EQ(records.moved.pos, 3);
    EXPECT_EQ(records.moved.count, 2);
    // Old surface 5 picks up from 2, which stays; old 6 from 4, which became 6.
    EXPECT_EQ(grid.text(7, optimizer_grid::Curvature), "P");
    EXPECT_EQ(grid.backColor(7, optimizer_grid::Curvature), optimizer_grid::MarkedBack);
    EXPECT_EQ(records.pickup(optimizer_grid::Curvature, "P", 7).from, 2);
    EXPECT_EQ(records.pickup(optimizer_grid::Curvature, "P", 7).scale, 1.5);
    EXPECT_EQ(grid.text(8, optimizer_grid::Curvature), "P");
    EXPECT_EQ(records.pickup(optimizer_grid::Curvature, "P", 8).from, 6);
    const OptimizerPickup thickness = records.pickup(optimizer_grid::Thickness, "P", 9);
    EXPECT_EQ(thickness.from, 8);
    EXPECT_EQ(thickness.scale, 2);
    EXPECT_EQ(thickness.offset, 0.5);
    // The image row keeps its mark in the new image row.
    EXPECT_EQ(grid.text(10, optimizer_grid::Curvature), "V");
    // The glass mark and its pickup move too.
    EXPECT_EQ(grid.text(6, optimizer_grid::Glass), "P-");
    EXPECT_EQ(records.pickup(optimizer_grid::Glass, "P-", 6).from, 1);
    EXPECT_EQ(grid.text(6, optimizer_grid::HighOrder), "V");
    // A surface in front keeps its mark; its pickup follows its source.
    EXPECT_EQ(grid.text(2, optimizer_grid::Conic), "P");
    EXPECT_EQ(records.pickup(optimizer_grid::Conic, "P", 2).from, 7);
    // The new surfaces and the rows the marks left are unmarked.
    for (int row : {4, 5}) {
        for (int col : {3, 5, 7, 9, 11}) {
            EXPECT_EQ(grid.text(row, col), "") << row << " " << col;
            EXPECT_EQ(grid.backColor(row, col), optimizer_grid::UnmarkedBack);
        }
    }
    EXPECT_EQ(grid.text(6, optimizer_grid::Curvature), "");
}

TEST(OptimizerMarks, AGridWithoutTheGlassColumnIsRefused) {
    GridModel grid(4, 10);
    FakeRecords records(grid);
    EXPECT_THROW(RenumberOptimizerMarks(grid, records, {1, 1, 2}), IndexOutOfRangeError);
    EXPECT_EQ(records.moved.pos, -1);
}
