#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "tolerance/ToleranceRun.h"

#include <optional>
#include <string>

namespace orvex::tolerance {

/// Columns of the tolerance grid: per kind a nominal value, a tolerance and a result column.
namespace tolerance_grid {
inline constexpr int Label = 0;
inline constexpr int ColumnCount = 22;
/// The nominal, tolerance and result columns of a kind (0..6).
inline constexpr int nominalColumn(int kind) {
    return 1 + 3 * kind;
}
inline constexpr int toleranceColumn(int kind) {
    return 2 + 3 * kind;
}
inline constexpr int resultColumn(int kind) {
    return 3 + 3 * kind;
}
/// The kind (0..6) of a tolerance column, or -1 for any other column.
inline constexpr int kindOfToleranceColumn(int col) {
    return col >= 2 && col <= 20 && (col - 2) % 3 == 0 ? (col - 2) / 3 : -1;
}
} // namespace tolerance_grid

/// The header of the result columns for a criterion ("GEOM.SPOT", "RMS SPOT", ...).
const char* CriterionHeader(ToleranceCriterion criterion);

/// Builds the grid for a design of `surfaceCount` surfaces: n + 2 rows (at least 2), headers, labels,
/// widths, alignments and colours, "0" as the image-surface radius, and the default tolerances of the
/// kinds ticked in `kinds`.
void LoadToleranceGrid(GridModel& grid, const LensSystem& lens,
                       const std::array<bool, kToleranceKindCount>& kinds, ToleranceCriterion criterion);

/// Shows the design's nominal values (radius 0 for a flat surface, tilts in degrees) and the paraxial
/// back focal length with 5 decimals as the last surface's thickness. A grid built for another surface
/// count is built afresh first; returns true when it was.
bool RefreshToleranceGrid(GridModel& grid, const LensSystem& lens, const ParaxialData& paraxial,
                          const std::array<bool, kToleranceKindCount>& kinds, ToleranceCriterion criterion);

/// The default tolerance text of a kind at surface r of n ("0.2", "0", radius 0.2 % with 3 decimals...).
std::string DefaultToleranceText(const LensSystem& lens, ToleranceKind kind, int surface);

/// A kind's box was ticked or unticked: a ticked kind gets its default tolerances, an unticked one "0"
/// and empty results. The other kinds keep what was typed.
void ApplyKindBox(GridModel& grid, const LensSystem& lens, ToleranceKind kind, bool ticked);

/// Writes every result column's header.
void SetCriterionHeaders(GridModel& grid, ToleranceCriterion criterion);

/// True for the cells a user may type into: the image-surface radius and the tolerances of rows 1..n.
bool IsEditableToleranceCell(const GridModel& grid, int row, int col);

/// Negates every tolerance of rows 1..n of a tolerance column (an empty cell becomes "0"). Returns
/// the first row whose number is too large for a double (typed or pasted), with nothing changed.
std::optional<int> NegateToleranceColumn(GridModel& grid, int col);

/// Reads the tolerances, the nominal image distance (the last surface's thickness cell), the focus offset
/// (its tolerance) and the image-surface radius into `settings`, by the program's reading rule.
void ReadToleranceGrid(const GridModel& grid, ToleranceSettings& settings);

/// Shows the run's results: for every kind that ran, the texts of its evaluated cases, the result
/// colour and its worst mark (on the header when no case beats the start value).
void WriteToleranceResults(GridModel& grid, const ToleranceRunResult& result);

/// Colours of the grid.
inline constexpr GridModel::Color kHeaderColour = GridModel::rgb(255, 255, 100);
inline constexpr GridModel::Color kToleranceHeaderColour = GridModel::rgb(100, 255, 100);
inline constexpr GridModel::Color kNominalColour = GridModel::rgb(240, 240, 240);
inline constexpr GridModel::Color kResultColour = GridModel::rgb(255, 255, 160);
inline constexpr GridModel::Color kWorstColour = GridModel::rgb(255, 130, 130);

} // namespace orvex::tolerance
