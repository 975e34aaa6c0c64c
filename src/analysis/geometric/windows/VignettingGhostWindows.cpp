/*
 * Registers the vignetting and ghost windows as child windows of the frame. Both factories keep a
 * reference to the AppState passed in.
 */
#include "analysis/geometric/windows/VignettingGhostWindows.h"

#include "analysis/geometric/windows/FrmGhost.h"
#include "analysis/geometric/windows/FrmVign.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

namespace orvex::analysis {

void registerVignettingGhostWindows(AppState& app) {
    platform::windows().registerWindow(
        QStringLiteral("FrmVign"), [&app] { return new FrmVign(workspace(), app); },
        platform::WindowKind::Child);
    platform::windows().registerWindow(
        QStringLiteral("FrmGhost"), [&app] { return new FrmGhost(workspace(), app); },
        platform::WindowKind::Child);
}

} // namespace orvex::analysis
