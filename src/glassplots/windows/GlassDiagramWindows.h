#pragma once
#include "core/Workspace.h"

#include <string>

namespace orvex::glassplots {

/// Makes the glass diagram windows known to the window registry as children of the frame:
/// FrmGlassNdVd, FrmGlassPFE, FrmPvsP, FrmDispVsWL and FrmTransmVSWL. They read the catalogs at the
/// temperature and pressure of ws.glassRegisters, the dispersion and transmission windows give ws.lens
/// a wavelength when it has none, and the transmission window reads its files from `programFolder`.
void registerGlassDiagramWindows(Workspace& ws, const std::string& programFolder);

/// The same for the program's design and the program's own folder.
void registerGlassDiagramWindows();

} // namespace orvex::glassplots
