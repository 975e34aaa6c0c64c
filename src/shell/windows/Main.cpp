/*
 * Keeps the program's single AppState, registers the shell's own top-level windows with the window
 * registry by name, and starts the program by showing the splash. Main shows the splash under the
 * name registerShellWindows gives it.
 */
#include "shell/windows/Main.h"

#include "platform/MdiFrame.h" // complete before the registry hands out its frame
#include "platform/WindowRegistry.h"
#include "shell/windows/Frmabout.h"
#include "shell/windows/Frmguidadati.h"
#include "shell/windows/Frmguidaindici.h"
#include "shell/windows/Frmguidaraggi.h"
#include "shell/windows/Frmguidaspessori.h"
#include "shell/windows/Frmguidatiposup.h"
#include "shell/windows/ProcessState.h"
#include "shell/windows/frmSplash.h"

namespace orvex::shell {

using platform::WindowKind;
using platform::windows;

AppState& appState() {
    // The function-local static is built on first call, with thread-safe initialisation, and is
    // shared by every later caller.
    static AppState state;
    return state;
}

void registerShellWindows() {
    // Each name is paired with a factory lambda, so a window is only constructed when the registry
    // asks for it, not when it is registered.
    windows().registerWindow(
        "frmSplash", [] { return new frmSplash; }, WindowKind::TopLevel);
    windows().registerWindow(
        "Frmabout", [] { return new Frmabout; }, WindowKind::TopLevel);
    windows().registerWindow(
        "Frmguidadati", [] { return new Frmguidadati; }, WindowKind::TopLevel);
    windows().registerWindow(
        "Frmguidaraggi", [] { return new Frmguidaraggi; }, WindowKind::TopLevel);
    windows().registerWindow(
        "Frmguidaspessori", [] { return new Frmguidaspessori; }, WindowKind::TopLevel);
    windows().registerWindow(
        "Frmguidaindici", [] { return new Frmguidaindici; }, WindowKind::TopLevel);
    windows().registerWindow(
        "Frmguidatiposup", [] { return new Frmguidatiposup; }, WindowKind::TopLevel);
}

void Main() {
    windows().show("frmSplash");
}

} // namespace orvex::shell
