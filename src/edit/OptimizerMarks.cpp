/*
 * Writes, recognises and notes the marks of the variable grid, and carries them across an
 * insertion of surfaces. noteOptimizerMarks snapshots the marks and pickup records by (row,
 * column). RenumberOptimizerMarks takes that snapshot before the records rebuild the grid for the
 * new count, then writes the marks back. New rows are left unmarked, later rows are shifted, and
 * every pickup source is renumbered by the same rule.
 */
#include "edit/OptimizerMarks.h"

#include "base/Errors.h"

namespace orvex {

namespace {

// A source at or before the insertion point keeps its number; a later one moves by the count. With
// pos 2 and count 3, source 2 stays 2 and source 4 becomes 7.
int resourced(int from, const SurfaceInsertion& ins) {
    return from <= ins.pos ? from : from + ins.count;
}

bool isMark(int column, const std::string& mark) {
    // Only the glass column takes "P+" and "P-"; in the other columns those texts are no marks.
    if (column == optimizer_grid::Glass)
        return mark == "V" || isPickupMark(mark);
    return mark == "V" || mark == "P";
}

} // namespace

void writeOptimizerMark(GridModel& grid, int row, int col, std::string_view mark) {
    grid.setText(row, col, std::string(mark));
    // The colour follows the text, so an empty mark also resets the cell to the unmarked
    // background.
    grid.setBackColor(row, col, mark.empty() ? optimizer_grid::UnmarkedBack : optimizer_grid::MarkedBack);
}

bool isPickupMark(std::string_view mark) {
    return mark == "P" || mark == "P+" || mark == "P-";
}

std::map<std::pair<int, int>, NotedMark> noteOptimizerMarks(const GridModel& grid,
                                                            const OptimizerSurfaceRecords& records) {
    // The check comes before any cell is read, so a narrow grid fails without partial notes.
    if (grid.cols() <= optimizer_grid::Glass)
        throw IndexOutOfRangeError("The variable grid has no glass column");
    std::map<std::pair<int, int>, NotedMark> notes;
    // Row 0 is skipped: marks are read from row 1 to the last grid row, the image row included.
    for (int row = 1; row < grid.rows(); ++row)
        for (int col : optimizer_grid::MarkColumns) {
            const std::string& mark = grid.text(row, col);
            if (!isMark(col, mark))
                continue;
            NotedMark note{mark, {}};
            if (isPickupMark(mark))
                note.pickup = records.pickup(col, mark, row);
            notes.emplace(std::pair{row, col}, note);
        }
    return notes;
}

void RenumberOptimizerMarks(GridModel& grid, OptimizerSurfaceRecords& records, const SurfaceInsertion& ins) {
    // Every mark of the old layout, by old row: rows after the insertion point move, and pickups in
    // front of it may take their source from a surface that moves.
    const auto notes = noteOptimizerMarks(grid, records);

    records.moveSurfaceFlags(ins);
    records.rebuildVariableGrid(ins.newCount());

    for (const auto& [key, note] : notes) {
        const auto [row, col] = key;
        // Rows after the insertion point are handled by the later loop. In front of it, the
        // rebuild keeps texts by row, so only pickups need their source moved.
        if (row > ins.pos || !isPickupMark(note.mark))
            continue;
        OptimizerPickup pickup = note.pickup;
        pickup.from = resourced(pickup.from, ins);
        records.setPickup(col, note.mark, row, pickup);
    }
    // The rebuild kept old texts by row number, so the inserted rows would otherwise show the
    // marks of the surfaces that stood there before.
    for (int row = ins.pos + 1; row <= ins.pos + ins.count; ++row)
        for (int col : optimizer_grid::MarkColumns)
            writeOptimizerMark(grid, row, col, "");
    for (int row = ins.pos + ins.count + 1; row <= ins.newCount() + 1; ++row)
        for (int col : optimizer_grid::MarkColumns) {
            // New row r holds the surface of old row r - count: with pos 2 and count 3, new row 6
            // takes old row 3, up to the image row n + 1.
            const auto found = notes.find(std::pair{row - ins.count, col});
            if (found == notes.end()) {
                writeOptimizerMark(grid, row, col, "");
                continue;
            }
            const NotedMark& note = found->second;
            writeOptimizerMark(grid, row, col, note.mark);
            if (isPickupMark(note.mark)) {
                OptimizerPickup pickup = note.pickup;
                pickup.from = resourced(pickup.from, ins);
                records.setPickup(col, note.mark, row, pickup);
            }
        }
}

} // namespace orvex
