#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::tolerance {

/// Makes the tolerance sensitivity window (FrmTolerance1) known to the window registry as a child of
/// the frame, made on the design `design` gives at that moment.
void registerToleranceWindows(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerToleranceWindows(AppState& app);

} // namespace orvex::tolerance
