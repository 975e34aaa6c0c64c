#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/SurfaceRenumbering.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of an insertion the Insert Surface/s dialog refuses.
inline constexpr std::string_view kInvalidInsertEntry = "Invalid Entry !";

/// The insertion that the Insert Surface/s dialog asks for: after surface N (`before` false) or before
/// it, N read from `surfaceText` without its sign, the count from `countText`; nothing when refused
/// (a position outside 0..n, a count below 0, a position or count that is not a whole number, more
/// than 100 surfaces, a number too large to read).
std::optional<SurfaceInsertion> insertionFromDialog(std::string_view surfaceText, bool before,
                                                    std::string_view countText, int n);

struct InsertionResult {
    /// The design took the new surfaces and the update ran; records kept by surface number outside
    /// the workspace must now follow the insertion.
    bool inserted = false;
    /// Texts to show in this order, each in an OK box: why nothing was inserted, or the update's
    /// messages.
    std::vector<std::string> messages;
};

/// Inserts insertion.count flat air surfaces after surface insertion.pos: every later surface moves
/// up with all its data (shape, medium, glass, indices unchanged, DIRECT coefficients, obscuration,
/// decentres and tilts, expansion coefficients, semi-diameter margin and automatic flag), the image
/// plane keeps its decentres and tilts, the stop follows its surface with its "AS" mark, the new
/// surfaces are air of the direction after surface pos (index ±1) with the semi-diameter of their
/// slot (or of surface pos), and the lens grid is rewritten from the records; then the central update
/// runs. The slots beyond the new image plane up to 100 are cleared. A refused or failing insertion
/// changes nothing and says why. Never throws an engine error.
InsertionResult InsertSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceInsertion& insertion);

} // namespace orvex
