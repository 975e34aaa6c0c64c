/*
 * Registers FrmTolerance1 as a child window whose factory calls design() on each creation, so
 * every new window binds to the workspace current at that moment; the one-argument form passes
 * workspace().
 */
#include "tolerance/windows/ToleranceWindows.h"

#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"
#include "tolerance/windows/FrmTolerance1.h"

namespace orvex::tolerance {

void registerToleranceWindows(std::function<Workspace&()> design, AppState& app) {
    platform::windows().registerWindow(
        QLatin1String(FrmTolerance1::Name), [design, &app] { return new FrmTolerance1(design(), app); },
        platform::WindowKind::Child);
}

void registerToleranceWindows(AppState& app) {
    registerToleranceWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::tolerance
