#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::wavefront {

/// Makes the OPD fans (FrmOPDfan), wavefront map (FrmWFront), interferogram (FrmInterferogram),
/// Ronchigram (FrmRonchi), Foucault (FrmFocault) and Zernike (FrmZernike) windows known to the window
/// registry as children of the frame, each made on the design `design` gives at that moment.
void registerWavefrontWindows(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerWavefrontWindows(AppState& app);

} // namespace orvex::wavefront
