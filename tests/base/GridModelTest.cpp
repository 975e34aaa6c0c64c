/*
 * Exercises GridModel as a table of per-cell text, colours and bold flags whose row and column
 * counts can change, whose current cell can move and whose observers are told of changes. Each
 * test builds its own grid, writes through setters and reads back through the matching getters.
 * The expectations pin down what an unset cell reads, what survives a resize, which indices throw
 * IndexOutOfRangeError and which calls notify observers.
 */
#include "base/GridModel.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using orvex::GridChange;
using orvex::GridModel;

TEST(GridModel, ColoursAreRgbNumbersAndUnsetCellsReadTheDefault) {
    // rgb packs red into the low byte and blue into the high byte: 230 + 255·256 + 160·65536 is
    // 0xA0FFE6.
    EXPECT_EQ(GridModel::rgb(230, 255, 160), 0xA0FFE6);
    EXPECT_EQ(GridModel::rgb(255, 255, 255), 16777215);
    GridModel grid(3, 8);
    grid.setText(1, 3, "12.5");
    grid.setBackColor(1, 2, GridModel::rgb(230, 255, 160));
    grid.setForeColor(0, 0, GridModel::rgb(0, 0, 120));
    grid.setBold(0, 0, true);
    EXPECT_EQ(grid.text(1, 3), "12.5");
    EXPECT_EQ(grid.backColor(1, 2), GridModel::rgb(230, 255, 160));
    // Blue 120 alone lands in bits 16 to 23, so the foreground reads 120 << 16.
    EXPECT_EQ(grid.foreColor(0, 0), 120 << 16);
    EXPECT_TRUE(grid.bold(0, 0));
    // Cell (2, 2) was never set, so its colour reads DefaultColor and its bold flag reads false.
    EXPECT_EQ(grid.backColor(2, 2), GridModel::DefaultColor);
    EXPECT_FALSE(grid.bold(2, 2));
}

TEST(GridModel, RowsRemovedTakeTheirCellsAndNewRowsComeEmpty) {
    GridModel grid(5, 3);
    for (int r = 1; r < 5; ++r) {
        grid.setText(r, 1, "row " + std::to_string(r));
        grid.setBackColor(r, 2, GridModel::rgb(230, 255, 160));
    }
    // With the current cell on row 4, shrinking to 3 rows leaves it past the end, and the test
    // expects it moved to the last row, 2.
    grid.setCurrent(4, 2);
    grid.setRows(3);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.row(), 2) << "the current cell follows the grid's end";
    EXPECT_THROW(grid.text(3, 1), orvex::IndexOutOfRangeError);
    // Growing back shows what the shrink kept: rows 0 to 2 keep text and colour, while rows 3 and
    // 4 return empty instead of getting their removed cells back.
    grid.setRows(5);
    EXPECT_EQ(grid.text(2, 1), "row 2");
    EXPECT_EQ(grid.backColor(2, 2), GridModel::rgb(230, 255, 160));
    EXPECT_EQ(grid.text(3, 1), "");
    EXPECT_EQ(grid.backColor(4, 2), GridModel::DefaultColor);

    // Dropping to 2 columns and returning to 4 clears column 2 but leaves column 1 untouched.
    grid.setCols(2);
    grid.setCols(4);
    EXPECT_EQ(grid.text(2, 1), "row 2") << "cells of columns that stay keep their place";
    EXPECT_EQ(grid.backColor(2, 2), GridModel::DefaultColor);
}

TEST(GridModel, EveryIndexOutsideTheGridThrows) {
    GridModel grid(3, 8);
    // Valid rows are 0 to 2 and columns 0 to 7, so row 3, column 8 and row -1 each sit just
    // outside.
    EXPECT_THROW(grid.setText(3, 0, "x"), orvex::IndexOutOfRangeError);
    EXPECT_THROW(grid.setText(0, 8, "x"), orvex::IndexOutOfRangeError);
    EXPECT_THROW(grid.setBackColor(-1, 0, 0), orvex::IndexOutOfRangeError);
    EXPECT_THROW(grid.setColWidth(8, 480), orvex::IndexOutOfRangeError);
    EXPECT_THROW(grid.setRowHeight(3, 298), orvex::IndexOutOfRangeError);
    EXPECT_THROW(grid.setCurrent(1, 9), orvex::IndexOutOfRangeError);
    // Counts are checked as well as indices: 0 rows is refused, and 9 fixed columns exceed the 8
    // the grid has.
    EXPECT_THROW(grid.setRows(0), orvex::IndexOutOfRangeError) << "below the fixed row";
    EXPECT_THROW(grid.setFixedCols(9), orvex::IndexOutOfRangeError);
}

TEST(GridModel, ObserversHearEachChangeUntilRemovedAndTheModelsEnd) {
    std::vector<std::tuple<GridChange, int, int>> heard;
    auto grid = std::make_unique<GridModel>(3, 3);
    // Observers receive the kind of change with a row and column; the id from addObserver is what
    // removeObserver takes.
    const int id = grid->addObserver([&](GridChange c, int r, int col) { heard.emplace_back(c, r, col); });
    grid->setText(1, 2, "a");
    grid->setRowHeight(2, 298);
    grid->setCurrent(2, 1);
    // The second move repeats the cell that is already current and must add nothing to heard.
    grid->setCurrent(2, 1);
    ASSERT_EQ(heard.size(), 3u) << "moving to the cell that is already current tells nobody";
    EXPECT_EQ(heard[0], std::make_tuple(GridChange::Cell, 1, 2));
    // Only the kind of the Layout change is checked, not the row and column it carries.
    EXPECT_EQ(std::get<0>(heard[1]), GridChange::Layout);
    EXPECT_EQ(heard[2], std::make_tuple(GridChange::Current, 2, 1));

    grid->removeObserver(id);
    grid->setText(1, 1, "b");
    EXPECT_EQ(heard.size(), 3u);

    grid->addObserver([&](GridChange c, int r, int col) { heard.emplace_back(c, r, col); });
    // Destroying the model sends Destroyed to the observers still attached, so only the second
    // one, added after removeObserver, records it.
    grid.reset();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(std::get<0>(heard[3]), GridChange::Destroyed);
}
