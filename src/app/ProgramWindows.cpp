#include "app/ProgramWindows.h"

#include "analysis/geometric/windows/AberrationWindowsB.h"
#include "analysis/geometric/windows/SphericalFieldDistortionWindows.h"
#include "analysis/geometric/windows/SpotWindows.h"
#include "analysis/geometric/windows/SpotWindowsII.h"
#include "analysis/wavefront/windows/WavefrontWindows.h"
#include "core/windows/Frmdati.h"
#include "edit/windows/EditToolWindows.h"
#include "edit/windows/EditWindows.h"
#include "files/windows/DesignFileCommands.h"
#include "focus/windows/FrmBestFocus.h"
#include "glass/windows/GlassWindows.h"
#include "glassplots/windows/GlassDiagramWindows.h"
#include "shell/windows/Main.h"
#include "shell/windows/ProcessState.h"

namespace orvex::app {

void registerProgramWindows() {
    shell::registerShellWindows();
    registerLensDataWindows();
    glass::registerGlassWindows();
    glassplots::registerGlassDiagramWindows();
    edit::registerEditWindows(shell::appState());
    edit::registerEditToolWindows(shell::appState());
    files::registerDesignFileCommands();
    geometric::registerSpotWindows();
    geometric::registerSpotWindowsII();
    focus::registerFocusWindows();
}

} // namespace orvex::app
