#include "analysis/wavefront/windows/WavefrontWindows.h"

#include "analysis/wavefront/windows/FrmFocault.h"
#include "analysis/wavefront/windows/FrmInterferogram.h"
#include "analysis/wavefront/windows/FrmOPDfan.h"
#include "analysis/wavefront/windows/FrmRonchi.h"
#include "analysis/wavefront/windows/FrmWFront.h"
#include "analysis/wavefront/windows/FrmZernike.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

namespace orvex::wavefront {

namespace {

template <class Window> void registerOne(const std::function<Workspace&()>& design, AppState& app) {
    platform::windows().registerWindow(
        QLatin1String(Window::Name), [design, &app] { return new Window(design(), app); },
        platform::WindowKind::Child);
}

} // namespace

void registerWavefrontWindows(std::function<Workspace&()> design, AppState& app) {
    registerOne<FrmOPDfan>(design, app);
    registerOne<FrmWFront>(design, app);
    registerOne<FrmInterferogram>(design, app);
    registerOne<FrmRonchi>(design, app);
    registerOne<FrmFocault>(design, app);
    registerOne<FrmZernike>(design, app);
}

void registerWavefrontWindows(AppState& app) {
    registerWavefrontWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::wavefront
