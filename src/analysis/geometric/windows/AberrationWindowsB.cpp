/*
 * Registers five aberration windows with the window registry as children of the frame. The design
 * getter runs only when a window is made, so each new window opens on whichever design the getter
 * returns at that moment.
 */
#include "analysis/geometric/windows/AberrationWindowsB.h"

#include "analysis/geometric/windows/FrmCFS.h"
#include "analysis/geometric/windows/FrmLatCol.h"
#include "analysis/geometric/windows/FrmRayFan.h"
#include "analysis/geometric/windows/FrmRealRay.h"
#include "analysis/geometric/windows/Frmseidel1.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

namespace orvex::analysis {

namespace {

template <class Window>
void registerOne(const char* name, const std::function<Workspace&()>& design, AppState& app) {
    // The factory copies the getter but holds app by reference, so app has to outlive the
    // registry's entries.
    platform::windows().registerWindow(
        QLatin1String(name), [design, &app] { return new Window(design(), app); },
        platform::WindowKind::Child);
}

} // namespace

void registerAberrationWindowsB(std::function<Workspace&()> design, AppState& app) {
    registerOne<FrmRayFan>("FrmRayFan", design, app);
    registerOne<FrmCFS>("FrmCFS", design, app);
    registerOne<FrmLatCol>("FrmLatCol", design, app);
    registerOne<Frmseidel1>("Frmseidel1", design, app);
    registerOne<FrmRealRay>("FrmRealRay", design, app);
}

void registerAberrationWindowsB(AppState& app) {
    // workspace() is called at each window's creation, not once at registration.
    registerAberrationWindowsB([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::analysis
