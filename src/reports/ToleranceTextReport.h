#pragma once
#include "analysis/geometric/ListingText.h"
#include "core/LensSystem.h"

#include <array>
#include <string>
#include <vector>

namespace orvex::reports {

/// The seven kinds of perturbation, in the order of the tolerance window's check boxes.
inline constexpr int kToleranceReportKinds = 7;

/// What the report reads of the tolerance window, as values: the ticked kinds and the results grid's
/// cell texts (row 0 headings, row i surface i; for kind k column 3k + 2 the tolerance and 3k + 3 the
/// criterion value). The grid may hold fewer surface rows than the design.
struct ToleranceReportSource {
    std::array<bool, kToleranceReportKinds> ticked{};
    std::vector<std::vector<std::string>> cells;

    /// The text of cell (row, column); empty outside the grid.
    std::string cell(int row, int column) const;
    /// Surface rows held (rows less the heading row).
    int surfaceRows() const { return cells.empty() ? 0 : static_cast<int>(cells.size()) - 1; }
};

/// The report text: every ticked kind's header line (the radius header always) and one
/// "surface TAB nominal TAB tolerance TAB criterion" row per surface the grid holds, lines ended with
/// CR LF; a grid shorter than the design ends the text with a line that names the surfaces left out.
std::string toleranceReportText(const LensSystem& lens, const ToleranceReportSource& source);

/// The printed report: file title, description, a rule, the radius header and, when ticked, its rows.
Listing toleranceReportPrint(const LensSystem& lens, const ToleranceReportSource& source);

} // namespace orvex::reports
