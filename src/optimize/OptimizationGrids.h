#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "optimize/OptimizationRun.h"
#include "optimize/OptimizerRun.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvex {

/// Columns of the optimisation window's variable grid besides its mark columns (3, 5, 7, 9, 11).
namespace variable_grid {
inline constexpr int HalfDiameter = 1;
inline constexpr int Radius = 2;
inline constexpr int Thickness = 4;
inline constexpr int Conic = 6;
inline constexpr int HighOrder = 8;
inline constexpr int Glass = 10;
inline constexpr int ColumnCount = 12;
} // namespace variable_grid

/// Columns of the operand grid.
namespace operand_grid {
inline constexpr int Name = 1;
inline constexpr int First = 2;
inline constexpr int Second = 3;
inline constexpr int Current = 4;
inline constexpr int Target = 5;
inline constexpr int Weight = 6;
inline constexpr int Contribution = 7;
inline constexpr int ColumnCount = 8;
inline constexpr int RowCount = 101;
} // namespace operand_grid

/// The width and height (twips) of the variable grid for `surfaceCount` surfaces.
std::pair<int, int> VariableGridSize(int surfaceCount);

/// Lays out the variable grid for the design's surfaces (rows 0..n + 1, headers, widths) keeping the
/// cells' texts by row, and writes the back focal length (5 decimals), the image radius "0" and an
/// empty image thickness; lays out the operand grid of 100 operand rows.
void LayOutOptimizationGrids(GridModel& variables, GridModel& operands, const LensSystem& lens,
                             const ParaxialData& paraxial);

/// Refreshes the data columns of the variable grid from the design (marks untouched): half-diameter,
/// radius (0 for a flat surface), thickness (not the last surface's), conic, the high-order note and the
/// lens grid's glass text; the image row's half-diameter is the paraxial image height.
void RefreshVariableGrid(GridModel& variables, const LensSystem& lens, const ParaxialData& paraxial,
                         const GridModel& lensGrid);

/// The marks of the variable grid's rows 1..n + 1.
OptimizerMarks MarksOf(const GridModel& variables, int surfaceCount);

/// "Vary All": marks column 3 or 5 "V" for every surface row, the image row excepted.
void MarkAllVariable(GridModel& variables, int column, int surfaceCount);

/// Whether row `row` of the operand grid names an operand.
bool OperandRowFilled(const GridModel& operands, int row);

/// The headers of the operand grid's argument columns for the operand `name`: "Surf.", "Oper." or
/// empty; nothing for a name outside the list.
std::optional<std::pair<std::string, std::string>> OperandArgumentHeaders(std::string_view name);

/// Choosing `name` (empty: the empty entry) from the operand list for row `row`.
void ChooseOperand(GridModel& operands, int row, std::string_view name);

/// Writes the run's accepted values into the lens grid (radii of surface rows, thicknesses, type words)
/// and the variable grid (radii with the image row, thicknesses, conics, the high-order note), with the
/// pickups, as the end of a run does.
void WriteRunGrids(GridModel& lensGrid, GridModel& variables, const DampedLeastSquaresRun& run,
                   const OptimizerMarks& marks, const OptimizerState& state);

} // namespace orvex
