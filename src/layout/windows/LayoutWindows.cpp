/*
 * Registers the four layout windows with the window registry as children of the frame. Each
 * factory calls `design` when its window is made, so the window is built on whatever workspace the
 * function returns at that moment. The lambdas copy `design` but hold `app` by reference, so the
 * AppState must outlive any use of these factories.
 */
#include "layout/windows/LayoutWindows.h"

#include "core/windows/DesignWorkspace.h"
#include "layout/windows/FrmFootPrint.h"
#include "layout/windows/FrmVolume.h"
#include "layout/windows/Frmlayout.h"
#include "layout/windows/Frmlayout3D.h"
#include "platform/WindowRegistry.h"

namespace orvex::layout {

void registerLayoutWindows(std::function<Workspace&()> design, AppState& app) {
    using platform::WindowKind;
    platform::windows().registerWindow(
        QStringLiteral("Frmlayout"), [design, &app] { return new Frmlayout(design(), app); },
        WindowKind::Child);
    platform::windows().registerWindow(
        QStringLiteral("Frmlayout3D"), [design] { return new Frmlayout3D(design()); }, WindowKind::Child);
    platform::windows().registerWindow(
        QStringLiteral("FrmFootPrint"), [design] { return new FrmFootPrint(design()); }, WindowKind::Child);
    platform::windows().registerWindow(
        QStringLiteral("FrmVolume"), [design, &app] { return new FrmVolume(design(), app); },
        WindowKind::Child);
}

void registerLayoutWindows(AppState& app) {
    // The lambda calls workspace() each time a window is made, rather than capturing one workspace
    // now.
    registerLayoutWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::layout
