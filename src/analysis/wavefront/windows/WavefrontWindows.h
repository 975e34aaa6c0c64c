#pragma once
#include "core/Workspace.h"
#include "platform/WindowRegistry.h"
#include "shell/AppState.h"

#include <functional>

namespace orvex::wavefront {

/// Makes the OPD fans (FrmOPDfan), wavefront map (FrmWFront), interferogram (FrmInterferogram),
/// Ronchigram (FrmRonchi), Foucault (FrmFocault) and Zernike (FrmZernike) windows known to the window
/// registry as children of the frame, each made on the design `design` gives at that moment.
void registerWavefrontWindows(std::function<Workspace&()> design, AppState& app);
/// The same on the program's design (workspace()).
void registerWavefrontWindows(AppState& app);

/// Registers one window of the wavefront family (wavefront and diffraction windows) under its Name, as a
/// child of the frame made on the design `design` gives at that moment.
template <class Window> void registerFamilyWindow(const std::function<Workspace&()>& design, AppState& app) {
    platform::windows().registerWindow(
        QLatin1String(Window::Name), [design, &app] { return new Window(design(), app); },
        platform::WindowKind::Child);
}

} // namespace orvex::wavefront
