#include "edit/OptimizerMarkerRecords.h"

#include "base/Errors.h"

#include <array>
#include <map>
#include <string>
#include <utility>

namespace orvex {

namespace {

constexpr std::array<int, 5> kMarkColumns = {optimizer_grid::Curvature, optimizer_grid::Thickness,
                                             optimizer_grid::Conic, optimizer_grid::HighOrder,
                                             optimizer_grid::Glass};

bool isPickup(const std::string& mark) {
    return mark == "P" || mark == "P+" || mark == "P-";
}

bool isMark(int column, const std::string& mark) {
    if (column == optimizer_grid::Glass)
        return mark == "V" || isPickup(mark);
    return mark == "V" || mark == "P";
}

struct Note {
    std::string mark;
    OptimizerPickup pickup;
};

void writeMark(GridModel& grid, int row, int col, const std::string& mark) {
    grid.setText(row, col, mark);
    grid.setBackColor(row, col, mark.empty() ? optimizer_grid::UnmarkedBack : optimizer_grid::MarkedBack);
}

// Writes a noted mark into its new row; a pickup whose source is gone is dropped.
void carry(GridModel& grid, OptimizerMarkerRecords& records, const SurfaceDeletion& del, int row, int col,
           const Note& note) {
    if (!isPickup(note.mark)) {
        writeMark(grid, row, col, note.mark);
        return;
    }
    // Source 0 is the object distance of a thickness pickup: it never moves.
    const int from = note.pickup.from;
    if (from >= 1 && del.isDeleted(from)) {
        writeMark(grid, row, col, "");
        return;
    }
    OptimizerPickup pickup = note.pickup;
    pickup.from = from >= 1 ? del.renumbered(from) : from;
    writeMark(grid, row, col, note.mark);
    records.setPickup(col, note.mark, row, pickup);
}

} // namespace

void RenumberOptimizerMarksAfterDeletion(GridModel& grid, OptimizerMarkerRecords& records,
                                         const SurfaceDeletion& del) {
    if (grid.cols() <= optimizer_grid::Glass)
        throw IndexOutOfRangeError("The variable grid has no glass column");

    std::map<std::pair<int, int>, Note> notes;
    for (int row = 1; row < grid.rows(); ++row)
        for (int col : kMarkColumns) {
            const std::string& mark = grid.text(row, col);
            if (!isMark(col, mark))
                continue;
            Note note{mark, {}};
            if (isPickup(mark))
                note.pickup = records.pickup(col, mark, row);
            notes.emplace(std::pair{row, col}, note);
        }

    records.removeSurfaceFlags(del);
    records.rebuildVariableGrid(del.newCount());

    for (const auto& [key, note] : notes) {
        const auto [row, col] = key;
        if (row < del.first && isPickup(note.mark))
            carry(grid, records, del, row, col, note);
    }
    const int imageRow = del.newCount() + 1;
    for (int row = del.first; row <= imageRow && row < grid.rows(); ++row)
        for (int col : kMarkColumns) {
            const auto found = notes.find(std::pair{row + del.count, col});
            if (found == notes.end())
                writeMark(grid, row, col, "");
            else
                carry(grid, records, del, row, col, found->second);
        }
}

} // namespace orvex
