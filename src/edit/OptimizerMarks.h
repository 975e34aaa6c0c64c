#pragma once
#include "base/GridModel.h"
#include "edit/SurfaceRenumbering.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace orvex {

/// Columns of the optimisation window's variable grid that hold marks: "V" (variable) or "P"
/// (pickup) for curvature, thickness, conic and high-order terms, and "V", "P" (or "P+") or "P-" for
/// the glass.
namespace optimizer_grid {
inline constexpr int Curvature = 3;
inline constexpr int Thickness = 5;
inline constexpr int Conic = 7;
inline constexpr int HighOrder = 9;
inline constexpr int Glass = 11;
inline constexpr GridModel::Color MarkedBack = GridModel::rgb(200, 255, 255);
inline constexpr GridModel::Color UnmarkedBack = GridModel::rgb(255, 255, 255);
/// The mark columns, in the order a renumbering carries them.
inline constexpr std::array<int, 5> MarkColumns = {Curvature, Thickness, Conic, HighOrder, Glass};
} // namespace optimizer_grid

/// The pickup of one surface in one mark column: its source surface, and for a curvature its factor,
/// for a thickness its factor and offset.
struct OptimizerPickup {
    int from = 0;
    double scale = 0;
    double offset = 0;
};

/// The optimiser's records that an insertion of surfaces renumbers; the optimisation window provides
/// them over OptimizerState and its variable grid.
class OptimizerSurfaceRecords {
  public:
    virtual ~OptimizerSurfaceRecords() = default;
    /// The pickup of surface `row` in a mark column; `mark` is "P" in columns 3 to 9 and "P" (or "P+")
    /// or "P-" in the glass column (PickupGlassFrom, PickupGlassMinusFrom).
    virtual OptimizerPickup pickup(int column, std::string_view mark, int row) const = 0;
    virtual void setPickup(int column, std::string_view mark, int row, const OptimizerPickup& pickup) = 0;
    /// Moves the flags kept by surface number (VarA4, VarA6, VarA8 and the catalogs a variable glass
    /// may take) with their surfaces; new surfaces get none.
    virtual void moveSurfaceFlags(const SurfaceInsertion& insertion) = 0;
    /// Rebuilds the variable grid for `surfaceCount` surfaces (rows 0..n+1), keeping cell texts and
    /// colours by row number, and refreshes its data columns from the design.
    virtual void rebuildVariableGrid(int surfaceCount) = 0;
};

/// Writes `mark` into a mark cell of the variable grid, on the background of a marked cell, or of an
/// unmarked one for an empty mark. Throws IndexOutOfRangeError for a cell outside the grid.
void writeOptimizerMark(GridModel& variableGrid, int row, int col, std::string_view mark);

/// True for a pickup mark: "P", or "P+" or "P-" of the glass column.
bool isPickupMark(std::string_view mark);

/// A mark of the variable grid as noted before a renumbering rebuilds the grid; a pickup with its record.
struct NotedMark {
    std::string mark;
    OptimizerPickup pickup;
};

/// Every mark in rows 1.. of the variable grid's mark columns, by (row, column): "V" or "P" in columns 3
/// to 9, "V", "P", "P+" or "P-" in the glass column; other texts are no marks. Throws
/// IndexOutOfRangeError when the grid has fewer columns than the glass column needs.
std::map<std::pair<int, int>, NotedMark> noteOptimizerMarks(const GridModel& variableGrid,
                                                            const OptimizerSurfaceRecords& records);

/// Carries the marks of the optimiser's variable grid (columns 3, 5, 7, 9 and the glass column 11)
/// with their surfaces after an insertion, the image row included: new rows are unmarked, pickups keep
/// their factors and offsets and point to their source surface's new number wherever they are.
/// The grid must still be laid out for the design before the insertion. Throws
/// IndexOutOfRangeError when it has fewer columns than the glass column needs.
void RenumberOptimizerMarks(GridModel& variableGrid, OptimizerSurfaceRecords& records,
                            const SurfaceInsertion& insertion);

} // namespace orvex
