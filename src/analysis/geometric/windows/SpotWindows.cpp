/*
 * Registers factories for four spot windows with the window registry. Each factory builds its
 * window on the workspace() current at the moment the registry asks for it, with no parent passed.
 * The MdiFrame header is included so the registry's frame type is complete where it is used.
 */
#include "analysis/geometric/windows/SpotWindows.h"

#include "analysis/geometric/windows/FrmMatrix.h"
#include "analysis/geometric/windows/FrmSpotStandard.h"
#include "analysis/geometric/windows/Frmmultispot.h"
#include "analysis/geometric/windows/frmspot.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/WindowRegistry.h"

namespace orvex::geometric {

void registerSpotWindows() {
    platform::WindowRegistry& registry = platform::windows();
    // The lambdas capture nothing, so every window made reads workspace() again when it is
    // created.
    registry.registerWindow(frmspot::Name, [] { return new frmspot(workspace()); });
    registry.registerWindow(FrmSpotStandard::Name, [] { return new FrmSpotStandard(workspace()); });
    registry.registerWindow(Frmmultispot::Name, [] { return new Frmmultispot(workspace()); });
    registry.registerWindow(FrmMatrix::Name, [] { return new FrmMatrix(workspace()); });
}

} // namespace orvex::geometric
