#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::analysis {

/// Makes the ray-intercept (FrmRayFan), chromatic focal shift (FrmCFS), lateral colour (FrmLatCol),
/// paraxial analysis (Frmseidel1) and real-ray (FrmRealRay) windows known to the window registry as
/// children of the frame, each made on the design `design` gives at that moment.
void registerAberrationWindowsB(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerAberrationWindowsB(AppState& app);

} // namespace orvex::analysis
