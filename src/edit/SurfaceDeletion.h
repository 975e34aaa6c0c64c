#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of a deletion the Delete dialog refuses.
inline constexpr std::string_view kInvalidDeleteEntry = "Invalid Entry !!";
/// The stop mark the deletion writes into column 1.
inline constexpr std::string_view kDeletedStopMark = "AS ";

/// A deletion of `count` surfaces from surface `first` on out of a design of `oldCount` surfaces:
/// surfaces in front keep their numbers, every later one (the image plane oldCount+1 included) moves
/// down by `count`. Records kept by surface number follow it with these.
struct SurfaceDeletion {
    int first = 0;
    int count = 0;
    int oldCount = 0;

    int newCount() const { return oldCount - count; }
    int last() const { return first + count - 1; }
    bool isDeleted(int surface) const { return surface >= first && surface <= last(); }
    /// The number after the deletion of the surface numbered `old`, or 0 when it was deleted.
    int renumbered(int old) const { return old < first ? old : isDeleted(old) ? 0 : old - count; }
};

/// The deletion the Delete dialog asks for: the single surface of `surfaceText`, or (`range`) the
/// surfaces from `fromText` to `toText`; nothing when refused: a first surface outside 1..n, a range
/// that is empty or runs past surface n, numbers that are not whole, or every surface of the design.
std::optional<SurfaceDeletion> deletionFromDialog(bool range, std::string_view surfaceText,
                                                  std::string_view fromText, std::string_view toText, int n);

struct DeletionResult {
    /// The surfaces were removed and the update ran; records kept by surface number outside the
    /// workspace must now follow the deletion.
    bool deleted = false;
    /// Texts to show in this order, each in an OK box: why nothing was deleted, or the update's messages.
    std::vector<std::string> messages;
};

/// Removes the surfaces of `deletion`: every later surface moves down with all its data (shape,
/// medium, glass names, indices unchanged, DIRECT law, obscuration, decentres and tilts, expansion
/// coefficients, semi-diameter margin and automatic mark), the image plane keeps its decentres and
/// tilts, the freed slots are cleared, the stop follows its surface (a deleted stop goes to the surface
/// in front, or stays on surface 1) with the mark "AS ", and the lens grid is rewritten from the records
/// as the last update left them; then the update runs. A refused or failing deletion changes nothing
/// and says why. Never throws an engine error.
DeletionResult RemoveSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceDeletion& deletion);

} // namespace orvex
