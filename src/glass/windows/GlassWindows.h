#pragma once
#include "core/Workspace.h"
#include "glass/windows/FrmGlassPicker.h"

namespace orvex::glass {

/// Makes the glass windows known to the window registry: the seven pickers FrmSchott, FrmOh,
/// FrmCorning, FrmHoya, FrmLZOS, FrmSPECIAL, FrmChengdu and FrmDirect as windows of their own (the
/// lens data window shows them modally), FrmGlassData as a child of the frame. They work on `ws`; the
/// pickers run `update` after storing a glass.
void registerGlassWindows(Workspace& ws, DesignUpdate update);

/// The same for the program's design: the windows work on workspace() and the pickers run the lens
/// data window's update.
void registerGlassWindows();

} // namespace orvex::glass
