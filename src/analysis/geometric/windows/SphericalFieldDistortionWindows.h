#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::analysis {

/// What the windows of the zonal spherical aberration, the field curvature and the distortion work on.
struct AberrationContext {
    Workspace& ws;
    AppState& app;
};

/// Gives the context at the moment a window is made.
using AberrationContextSource = std::function<AberrationContext()>;

/// Makes the spherical aberration window (Frmabsferica), the field curvature window (Frmcodding) and the
/// distortion window (FrmDist), children of the frame, known to the window registry, and the text report
/// window (FrmUniv) when nothing registered it yet; sets the frame's field curvature step
/// (ShellHooks::plotFieldCurvature), whose failure reaches the command's own message.
void registerSphericalFieldDistortionWindows(AberrationContextSource source);
/// The same on the program's design (workspace()) and state (shell::appState()).
void registerSphericalFieldDistortionWindows();

} // namespace orvex::analysis
