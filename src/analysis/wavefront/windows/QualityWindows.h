#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::wavefront {

/// Makes the six quality windows (Strehl ratio and RMS wavefront versus wavelength, focus and field) known to
/// the window registry as children of the frame, each made on the design `design` gives at that moment.
void registerQualityWindows(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerQualityWindows(AppState& app);

} // namespace orvex::wavefront
