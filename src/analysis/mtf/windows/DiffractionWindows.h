#pragma once
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::mtf {

/// Makes the diffraction PSF (FrmDiffPSF), through-focus (FrmDiffrTFPSF), total-field (FrmDiffTotalPSF) and
/// colour image (FrmVisualPSF), energy (FrmEEPDiff) and diffraction MTF (FrmMTFfield, FrmMTFfocus,
/// FrmMTFsingleFreqDiff) windows known to the window registry as a child of the frame, made on the design
/// `design` gives at that moment.
void registerDiffractionWindows(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerDiffractionWindows(AppState& app);

} // namespace orvex::mtf
