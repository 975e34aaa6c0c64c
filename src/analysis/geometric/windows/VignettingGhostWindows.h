#pragma once
#include "shell/AppState.h"

namespace orvex::analysis {

/// Makes the vignetting window (FrmVign) and the ghost analysis window (FrmGhost) known to the window
/// registry as children of the frame, each made on the program's design (workspace()).
void registerVignettingGhostWindows(AppState& app);

} // namespace orvex::analysis
