#include "edit/OptimizerMarks.h"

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
        return mark == "V" || mark == "P" || mark == "P+" || mark == "P-";
    return mark == "V" || mark == "P";
}

struct Note {
    std::string mark;
    OptimizerPickup pickup;
};

int resourced(int from, const SurfaceInsertion& ins) {
    return from <= ins.pos ? from : from + ins.count;
}

void writeMark(GridModel& grid, int row, int col, const std::string& mark) {
    grid.setText(row, col, mark);
    grid.setBackColor(row, col, mark.empty() ? optimizer_grid::UnmarkedBack : optimizer_grid::MarkedBack);
}

} // namespace

void RenumberOptimizerMarks(GridModel& grid, OptimizerSurfaceRecords& records, const SurfaceInsertion& ins) {
    if (grid.cols() <= optimizer_grid::Glass)
        throw IndexOutOfRangeError("The variable grid has no glass column");

    // Every mark of the old layout, by old row: rows after the insertion point move, and pickups in
    // front of it may take their source from a surface that moves.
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

    records.moveSurfaceFlags(ins);
    records.rebuildVariableGrid(ins.newCount());

    for (const auto& [key, note] : notes) {
        const auto [row, col] = key;
        if (row > ins.pos || !isPickup(note.mark))
            continue;
        OptimizerPickup pickup = note.pickup;
        pickup.from = resourced(pickup.from, ins);
        records.setPickup(col, note.mark, row, pickup);
    }
    for (int row = ins.pos + 1; row <= ins.pos + ins.count; ++row)
        for (int col : kMarkColumns)
            writeMark(grid, row, col, "");
    for (int row = ins.pos + ins.count + 1; row <= ins.newCount() + 1; ++row)
        for (int col : kMarkColumns) {
            const auto found = notes.find(std::pair{row - ins.count, col});
            if (found == notes.end()) {
                writeMark(grid, row, col, "");
                continue;
            }
            const Note& note = found->second;
            writeMark(grid, row, col, note.mark);
            if (isPickup(note.mark)) {
                OptimizerPickup pickup = note.pickup;
                pickup.from = resourced(pickup.from, ins);
                records.setPickup(col, note.mark, row, pickup);
            }
        }
}

} // namespace orvex
