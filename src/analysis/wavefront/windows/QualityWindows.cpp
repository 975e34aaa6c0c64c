/*
 * Registers the six Strehl and RMS quality windows with the platform window registry as child
 * windows, each under its class's Name. A table of plain function pointers pairs each name with a
 * make<> instance. Each registered lambda calls design() only when a window is created, so every
 * window binds to whichever Workspace that function returns at that moment.
 */
#include "analysis/wavefront/windows/QualityWindows.h"

#include "analysis/wavefront/windows/QualityFieldWindows.h"
#include "analysis/wavefront/windows/QualityFocusWindows.h"
#include "analysis/wavefront/windows/QualityWavelengthWindows.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

namespace orvex::wavefront {

namespace {

using QualityFactory = QualityFrame* (*)(Workspace&, AppState&);

template <class Window> QualityFrame* make(Workspace& ws, AppState& app) {
    return new Window(ws, app);
}

} // namespace

void registerQualityWindows(std::function<Workspace&()> design, AppState& app) {
    const std::pair<const char*, QualityFactory> windows[] = {
        {FrmStrehlVSWaveL::Name, make<FrmStrehlVSWaveL>},
        {FrmRMSwavefrontVSWL::Name, make<FrmRMSwavefrontVSWL>},
        {FrmStrehlVSFocus::Name, make<FrmStrehlVSFocus>},
        {FrmRMSwavefrontVSFocus::Name, make<FrmRMSwavefrontVSFocus>},
        {FrmStrehlVSField::Name, make<FrmStrehlVSField>},
        {FrmRMSwavefrontVSField::Name, make<FrmRMSwavefrontVSField>},
    };
    for (const auto& [name, factory] : windows)
        platform::windows().registerWindow(
            QLatin1String(name), [design, &app, factory] { return factory(design(), app); },
            platform::WindowKind::Child);
}

void registerQualityWindows(AppState& app) {
    registerQualityWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::wavefront
