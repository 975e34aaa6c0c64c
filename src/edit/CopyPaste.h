#pragma once
#include "core/FrameDesignCommands.h"
#include "base/Progress.h"
#include "core/Workspace.h"
#include "edit/SurfaceBuffer.h"
#include "edit/SurfaceData.h"
#include "edit/SurfaceRenumbering.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of a copy or paste the Copy/Paste dialog refuses.
inline constexpr std::string_view kInvalidCopyPasteEntry = "Invalid Entry!";

/// The block the copy fields ask for, each number rounded half to even; nothing when refused: a
/// number below 1 or above n (before rounding), a last surface that rounds below the first, a number
/// too large to read.
std::optional<SurfaceBlock> copyBlockFromDialog(std::string_view fromText, std::string_view toText, int n);

/// The surface number the block takes in a paste: 1 before surface 1, else the number of `positionText`
/// plus 1, rounded half to even. Nothing when refused: a position of 0 or less or above n (whichever
/// option is chosen), nothing copied yet (`count` 0), or more than 100 surfaces after the paste.
std::optional<int> pastePositionFromDialog(std::string_view positionText, bool beforeFirst, int n, int count);

struct CopyPasteResult {
    /// The copy was taken (its update succeeded), or the paste was made (its update's failure, if
    /// any, is among the messages).
    bool done = false;
    /// For a paste that was made: the insertion it amounts to, which records kept by surface number
    /// outside the workspace follow.
    std::optional<SurfaceInsertion> insertion;
    /// Texts to show in this order, each in an OK box.
    std::vector<std::string> messages;
};

/// Copies the surfaces of `block` into the buffer: the update commits the lens grid, lets pending
/// events through once (`progress`), and, when it succeeded, the buffer takes the whole design as the
/// update left it and the block's limits. A failed update leaves the buffer as it was. Never throws an
/// engine error.
CopyPasteResult CopySurfaces(Workspace& ws, FrameDesignCommands& frame, SurfaceBuffer& buffer,
                             const SurfaceBlock& block, Progress& progress);

/// Pastes the copied block as new surfaces `position` onwards: the surfaces from `position` on move
/// behind it with all their data, as the last update left them; the block's surfaces are the ones
/// copied, whole, as they were when copied; rows in front keep their cells; the image plane keeps its
/// decentres and tilts and the stop follows its surface. Then the update runs and pending events are
/// let through once. The buffer is left as it is, so the same block can be pasted again. A refused or
/// failing paste changes nothing and says why. Never throws an engine error.
CopyPasteResult PasteSurfaces(Workspace& ws, FrameDesignCommands& frame, SurfaceBuffer& buffer, int position,
                              Progress& progress);

} // namespace orvex
