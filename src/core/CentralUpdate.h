#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of a failed update.
inline constexpr std::string_view kDataInputError = " Data Input ERROR ! ";

/// What one run of the central update did.
struct CentralUpdateResult {
    bool succeeded = false;
    /// Why it did not succeed (the engine's own text), for logs and tests; empty on success.
    std::string failure;
    /// Texts for the window to show in this order, each in an OK box without an icon: the environmental
    /// correction's notice and the message of a failed inner update when step 1 ran it, then
    /// kDataInputError when this run failed.
    std::vector<std::string> messages;
    /// Step 1 ran the environmental correction (the design had neither temperature nor pressure).
    bool environmentCorrected = false;
    /// Intercept of the last meridional ray that set ParaxialData.Bfl (ZonalTrace.LastIntercept).
    double lastIntercept = 0;
};

/// The UPDATE command of the lens data window, the commit point of the design. In this order: when
/// LensSystem.Temperature and Pressure are both 0, sets 20 °C and pressure 1 in the design and the
/// registers and runs the environmental correction (which runs a complete update itself); commits the
/// cell editor and hides the editors; enables the frame's design commands, whatever follows. Then it
/// reads the grid, the entry boxes and options of ws.frmdati into LensSystem, derives ParaxialData from
/// exact meridional rays at wavelength 1, converts the field, finds the entrance pupil, the image height
/// (mm) and the automatic semi-diameters, and writes the result labels, the last thickness cell and the
/// automatic semi-diameter cells. All of that is computed first and written only when every step
/// succeeded: a failure leaves the records, the grid and the labels as they were and gives the result
/// kDataInputError. Never throws an engine error.
CentralUpdateResult CmdUpdate_Click(Workspace& ws, FrameDesignCommands& frame);

} // namespace orvex
