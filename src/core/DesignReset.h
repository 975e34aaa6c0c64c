#pragma once
#include "core/CentralUpdate.h"
#include "core/FrameDesignCommands.h"
#include "core/LensSystem.h"
#include "core/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// Clears the per-surface data of surface i (0..102): indices, radius, thickness, semi-diameter, surface
/// type and tilt order (0), conic and aspheric terms, decentres, tilts, medium (AIR (Posit)) and glass
/// names ("0"). Throws IndexOutOfRangeError for another i.
void ClearSurface(LensSystem& lens, int i);

/// Clears the per-surface data of surfaces 1 to 102 as ClearSurface does. Element 0 and everything not
/// per surface stay. Cannot fail.
void ClearDesign(LensSystem& lens);

/// Sets the decentres and working tilts of elements 0 to 102 to 0 and their tilt order to 1; the tilts
/// as entered stay. Cannot fail.
void ResetDecentreTilt(LensSystem& lens);

struct ScaleSystemResult {
    /// The grid, the boxes and the records were rewritten and the update ran.
    bool scaled = false;
    /// Texts to show in this order, each in an OK box: why nothing was scaled, or the update's messages.
    std::vector<std::string> messages;
};

/// The message of a scaling that changed nothing.
inline constexpr std::string_view kScaleError =
    "The design cannot be scaled by this factor; nothing was changed.";

/// Scales the design by `factor`: semi-diameter cells (2 decimals), radii (3 decimals, record and
/// cell, a flat surface stays flat), HIGH-ORDER terms A4, A6, A8 divided by factor^3, ^5, ^7,
/// thickness cells (3 decimals), the beam box (2 decimals) and, for a finite object, the distance box
/// (3 decimals); then runs the update. Everything is computed first: a factor of 0 or a value no
/// number can hold changes nothing and gives kScaleError.
ScaleSystemResult ScaleSystem(Workspace& ws, FrameDesignCommands& frame, float factor);

} // namespace orvex
