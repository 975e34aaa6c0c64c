#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of a margin the Semi-Diameter Solve dialog cannot take.
inline constexpr std::string_view kInvalidMarginEntry = "Invalid Entry!";

/// How the Semi-Diameter Solve dialog opens on a lens grid row.
struct SemiDiameterSolveOpening {
    bool automatic = false;
    /// The margin box: the row's margin as number text when automatic, else "0".
    std::string margin = "0";
};

/// The opening of the dialog on lens grid row `row`: automatic with the surface's margin (mm) when the
/// row's semi-diameter cell has the automatic colour, else fixed with a margin of 0. Nothing is
/// changed. A row outside the surfaces opens fixed.
SemiDiameterSolveOpening semiDiameterSolveOpening(const Workspace& ws, int row);

struct SemiDiameterSolveResult {
    /// The mark was set and the update ran (its failure, if any, is among the messages).
    bool applied = false;
    std::vector<std::string> messages;
};

/// UPDATE of the dialog: makes the semi-diameter of surface `row` fixed (the cell keeps its number) or
/// automatic with the margin of `marginText` (mm, read by the number rule, any sign) and runs the
/// update, which recomputes every automatic semi-diameter. A row that is no surface of the design
/// changes nothing; a margin a single-precision number cannot hold is refused with nothing changed.
/// Never throws an engine error.
SemiDiameterSolveResult SolveSemiDiameter(Workspace& ws, FrameDesignCommands& frame, int row, bool automatic,
                                          std::string_view marginText);

} // namespace orvex
