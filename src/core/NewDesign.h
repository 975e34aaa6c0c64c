#pragma once
#include "core/CentralUpdate.h"
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of a surface count New Design refuses.
inline constexpr std::string_view kInvalidEntry = "Invalid Entry!";

/// Wavelength 1 of a new design, micrometres.
inline constexpr float kNewDesignWavelengthUm = 0.54607f;

struct NewDesignResult {
    /// The count was taken and the design built; false: kInvalidEntry and nothing changed.
    bool accepted = false;
    /// Texts to show in this order, each in an OK box: kInvalidEntry, or the update's messages.
    std::vector<std::string> messages;
};

/// True when New Design takes the text as its surface count: a number from 1 to 100.
bool isNewDesignCount(std::string_view countText);

/// New Design's O.K.: for a count of 1 to 100 (rounded half to even), clears surfaces 1 to 100, sets one
/// wavelength of 0.54607 µm, empties the notes and result labels, fills n rows of flat air surfaces
/// 1 mm apart with semi-diameter 1 (the last thickness 0), sets the beam to 1 and runs the update.
NewDesignResult NewDesign(Workspace& ws, FrameDesignCommands& frame, std::string_view countText);

} // namespace orvex
