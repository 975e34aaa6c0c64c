#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::mtf {

/// Makes the geometric MTF windows (FrmMTFGeoField, FrmMTFGeotfocus, FrmMTFsingleFreq) known to the
/// window registry as children of the frame, made on the design `design` gives at that moment.
void registerGeometricMtfWindows(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerGeometricMtfWindows(AppState& app);

} // namespace orvex::mtf
