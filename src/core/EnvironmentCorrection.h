#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <string>
#include <vector>

namespace orvex {

/// Who runs the environmental correction, which decides what a failing step does.
enum class EnvironmentRun {
    /// The Environmental Conditions window: any failing step leaves the design, its environment and the
    /// registers' environment as they were, and the correction reports it in one message.
    ByUser,
    /// The update of a design without temperature and pressure: a glass that cannot be looked up keeps
    /// its stored indices (and expands by 0), the rest goes on, and the glasses are reported once.
    ByUpdate,
};

struct EnvironmentCorrectionResult {
    /// The lengths and indices were written, the update ran and the design took the new environment.
    bool applied = false;
    /// Texts to show in this order, each in an OK box: this correction's report, then the messages of
    /// the update it ran.
    std::vector<std::string> messages;
};

/// Carries the design from its environment (LensSystem.Temperature, Pressure) to the registers'
/// (GlassRegisters.Temperature, Pressure): scales every semi-diameter, radius and thickness by the
/// linear expansion of its glass (a DIRECT medium by 0), spacer or mirror substrate, recomputes every
/// catalog index at every wavelength in use (to 10 decimals; air and DIRECT keep theirs), writes the
/// scaled lengths into the lens grid (semi-diameters to 3 decimals, radii and thicknesses to 4), runs
/// the update and then makes the registers' environment the design's. Never throws an engine error.
EnvironmentCorrectionResult Correggi_Parametri_Indici(Workspace& ws, FrameDesignCommands& frame,
                                                      EnvironmentRun run);

} // namespace orvex
