/*
 * Registers the six wavefront-family windows with the window registry, on a design supplied by a
 * caller's function or on the program's own workspace(). Each call goes through
 * registerFamilyWindow, which stores a factory that asks the function for the design only when a
 * window is made.
 */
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

void registerWavefrontWindows(std::function<Workspace&()> design, AppState& app) {
    registerFamilyWindow<FrmOPDfan>(design, app);
    registerFamilyWindow<FrmWFront>(design, app);
    registerFamilyWindow<FrmInterferogram>(design, app);
    registerFamilyWindow<FrmRonchi>(design, app);
    registerFamilyWindow<FrmFocault>(design, app);
    registerFamilyWindow<FrmZernike>(design, app);
}

void registerWavefrontWindows(AppState& app) {
    // Because workspace() is called inside the lambda, each window is built on whatever design is
    // current when it opens, not the one current at registration.
    registerWavefrontWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::wavefront
