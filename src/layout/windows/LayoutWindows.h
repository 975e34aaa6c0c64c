#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::layout {

/// Makes the 2D layout (Frmlayout), 3D layout (Frmlayout3D), footprint (FrmFootPrint) and element
/// drawing (FrmVolume) windows known to the window registry as children of the frame, each made on the
/// design `design` gives at that moment.
void registerLayoutWindows(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerLayoutWindows(AppState& app);

} // namespace orvex::layout
