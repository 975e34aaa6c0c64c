/*
 * Registers factories for four more geometric analysis windows. Each builds its window on the
 * workspace() current when the registry calls it. The MdiFrame header is included so the frame
 * type is complete where the registry hands it out.
 */
#include "analysis/geometric/windows/SpotWindowsII.h"

#include "analysis/geometric/windows/FrmRMS.h"
#include "analysis/geometric/windows/FrmTotalFieldSpot.h"
#include "analysis/geometric/windows/Frmeep.h"
#include "analysis/geometric/windows/Frmpsf.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/WindowRegistry.h"

namespace orvex::geometric {

void registerSpotWindowsII() {
    platform::WindowRegistry& registry = platform::windows();
    // The factories capture nothing, so each new window reads workspace() at the moment it is
    // made.
    registry.registerWindow(FrmTotalFieldSpot::Name, [] { return new FrmTotalFieldSpot(workspace()); });
    registry.registerWindow(FrmRMS::Name, [] { return new FrmRMS(workspace()); });
    registry.registerWindow(Frmeep::Name, [] { return new Frmeep(workspace()); });
    registry.registerWindow(Frmpsf::Name, [] { return new Frmpsf(workspace()); });
}

} // namespace orvex::geometric
