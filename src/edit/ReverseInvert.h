#pragma once
#include "core/FrameDesignCommands.h"
#include "base/Progress.h"
#include "core/Workspace.h"
#include "edit/SurfaceData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of a block the Reverse/Invert dialog refuses.
inline constexpr std::string_view kInvalidReverseEntry = "Invalid Entry!";
/// The title of the Reverse/Invert dialog's help message.
inline constexpr std::string_view kReverseHelpTitle = "REVERSE/INVERT ";

/// The text of the Reverse/Invert dialog's help message.
std::string reverseInvertHelpText();

/// The block the dialog's two boxes ask for, each number rounded half to even; nothing when either
/// number is below 1 or above n before rounding, or too large to read. A first surface after the last
/// is accepted: such a block holds no surface.
std::optional<SurfaceBlock> reverseBlockFromDialog(std::string_view fromText, std::string_view toText, int n);

struct ReverseResult {
    /// The block was rewritten and the update ran (its failure, if any, is among the messages).
    bool done = false;
    /// Texts to show in this order, each in an OK box.
    std::vector<std::string> messages;
};

/// REVERSE: turns the block end for end. Surface first + k takes the surface that stood at last - k
/// with its radius negated (a flat one stays flat), its shape, decentres, tilts, obscuration and
/// semi-diameter with its margin and automatic mark; each space inside the block (thickness, medium,
/// glass names, signed indices, DIRECT law, spacer expansion) moves with the two surfaces that bound
/// it, and the space after the block stays after it. The stop stays on its surface number; no index is
/// recomputed. Then pending events are let through once and the update runs. A failing command
/// changes nothing and says why. Never throws an engine error.
ReverseResult ReverseSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceBlock& block,
                              Progress& progress);

/// INVERT: negates the radius (a flat one stays flat), the thickness and every index of each surface
/// of the block in place and swaps "AIR (Posit)" and "AIR (Negat)"; nothing else changes. Then pending
/// events are let through once and the update runs. A failing command changes nothing and says why.
/// Never throws an engine error.
ReverseResult InvertSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceBlock& block,
                             Progress& progress);

} // namespace orvex
