#include "analysis/wavefront/windows/QualityWindows.h"

#include "analysis/wavefront/windows/QualityFocusWindows.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

namespace orvex::wavefront {

void registerQualityWindows(std::function<Workspace&()> design, AppState& app) {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(
        QLatin1String(FrmStrehlVSFocus::Name), [design, &app] { return new FrmStrehlVSFocus(design(), app); },
        platform::WindowKind::Child);
    registry.registerWindow(
        QLatin1String(FrmRMSwavefrontVSFocus::Name),
        [design, &app] { return new FrmRMSwavefrontVSFocus(design(), app); }, platform::WindowKind::Child);
}

void registerQualityWindows(AppState& app) {
    registerQualityWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::wavefront
