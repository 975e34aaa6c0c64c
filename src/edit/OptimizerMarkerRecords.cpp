/*
 * Carries the optimiser's marks across a deletion of surfaces. It first notes every mark and
 * pickup record of the old layout. Then it lets the records drop the deleted surfaces' flags and
 * rebuild the variable grid for the new count, and writes the marks back. Rows in front of the
 * deletion keep their marks, and their pickups get a renumbered source. Rows from the deletion on
 * take the marks noted further down. The notes must be taken before the rebuild, which keeps cells
 * by row number only.
 */
#include "edit/OptimizerMarkerRecords.h"

namespace orvex {

namespace {

// Writes a noted mark into its new row; a pickup whose source is gone is dropped.
void carry(GridModel& grid, OptimizerMarkerRecords& records, const SurfaceDeletion& del, int row, int col,
           const NotedMark& note) {
    // A "V" mark has no pickup record, so it is written as it stands.
    if (!isPickupMark(note.mark)) {
        writeOptimizerMark(grid, row, col, note.mark);
        return;
    }
    // Source 0 is the object distance of a thickness pickup: it never moves.
    const int from = note.pickup.from;
    // The source surface is gone, so the cell is emptied and no pickup record is written for it:
    // the surface becomes fixed.
    if (from >= 1 && del.isDeleted(from)) {
        writeOptimizerMark(grid, row, col, "");
        return;
    }
    OptimizerPickup pickup = note.pickup;
    // The source's new number comes from the deletion, while the scale and offset are kept
    // unchanged.
    pickup.from = from >= 1 ? del.renumbered(from) : from;
    writeOptimizerMark(grid, row, col, note.mark);
    records.setPickup(col, note.mark, row, pickup);
}

} // namespace

void RenumberOptimizerMarksAfterDeletion(GridModel& grid, OptimizerMarkerRecords& records,
                                         const SurfaceDeletion& del) {
    const auto notes = noteOptimizerMarks(grid, records);

    records.removeSurfaceFlags(del);
    records.rebuildVariableGrid(del.newCount());

    for (const auto& [key, note] : notes) {
        const auto [row, col] = key;
        // The rebuild keeps these rows' texts, so only their pickups need a new source; a "V"
        // needs nothing.
        if (row < del.first && isPickupMark(note.mark))
            carry(grid, records, del, row, col, note);
    }
    const int imageRow = del.newCount() + 1;
    for (int row = del.first; row <= imageRow && row < grid.rows(); ++row)
        for (int col : optimizer_grid::MarkColumns) {
            // New row r holds the surface that stood at r + count: deleting 2 surfaces from 3
            // gives row 3 the marks of old row 5. The loop runs to the image row but stops at the
            // grid's last row.
            const auto found = notes.find(std::pair{row + del.count, col});
            if (found == notes.end())
                writeOptimizerMark(grid, row, col, "");
            else
                carry(grid, records, del, row, col, found->second);
        }
}

} // namespace orvex
