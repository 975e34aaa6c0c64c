/*
 * Makes every window family known to the window registry at start-up: shell windows first, then
 * lens data, glass, editing, file commands, predesign, the analyses, optimization, tolerancing,
 * coating and reports. The families that need the shared AppState get the one from
 * shell::appState(). main calls this before connectProgramHooks and shell::Main, so every window
 * is registered before the frame can open one.
 */
#include "app/ProgramWindows.h"

#include "analysis/geometric/windows/AberrationWindowsB.h"
#include "analysis/geometric/windows/SphericalFieldDistortionWindows.h"
#include "analysis/geometric/windows/SpotWindows.h"
#include "analysis/geometric/windows/SpotWindowsII.h"
#include "analysis/geometric/windows/VignettingGhostWindows.h"
#include "analysis/mtf/windows/DiffractionWindows.h"
#include "analysis/mtf/windows/GeometricMtfWindows.h"
#include "analysis/overview/windows/FrmMultiAnl.h"
#include "analysis/wavefront/windows/QualityWindows.h"
#include "analysis/wavefront/windows/WavefrontWindows.h"
#include "coating/windows/CoatingWindows.h"
#include "core/windows/Frmdati.h"
#include "edit/windows/EditToolWindows.h"
#include "edit/windows/EditWindows.h"
#include "files/windows/DesignFileCommands.h"
#include "focus/windows/FrmBestFocus.h"
#include "glass/windows/GlassWindows.h"
#include "glassplots/windows/GlassDiagramWindows.h"
#include "layout/windows/LayoutWindows.h"
#include "optimize/windows/FrmOpt.h"
#include "platform/WindowRegistry.h"
#include "predesign/windows/LensWizardWindows.h"
#include "predesign/windows/MeniscusWindows.h"
#include "predesign/windows/PredesignWindows.h"
#include "predesign/windows/SchmidtWindows.h"
#include "reports/windows/ReportWindows.h"
#include "shell/windows/Main.h"
#include "shell/windows/ProcessState.h"
#include "tolerance/windows/ToleranceWindows.h"

namespace orvex::app {

void registerProgramWindows() {
    // Fetched once and passed by reference; factories such as registerFamilyWindow's capture that
    // reference, so it must stay valid for as long as windows can be made.
    AppState& app = shell::appState();
    shell::registerShellWindows();
    registerLensDataWindows();
    // The lens data are the design's one view: only a design reset or the program's end takes them away.
    platform::windows().keepOpenUntilUnloaded(QStringLiteral("Frmdati"));
    glass::registerGlassWindows();
    glassplots::registerGlassDiagramWindows();
    edit::registerEditWindows(app);
    edit::registerEditToolWindows(app);
    files::registerDesignFileCommands();
    predesign::registerPredesignWindows();
    predesign::registerSchmidtWindows();
    predesign::registerMeniscusWindows();
    predesign::registerLensWizardWindows();
    geometric::registerSpotWindows();
    geometric::registerSpotWindowsII();
    focus::registerFocusWindows();
    analysis::registerSphericalFieldDistortionWindows();
    analysis::registerAberrationWindowsB(app);
    analysis::registerVignettingGhostWindows(app);
    // The one-argument overload, so the wavefront windows are built on workspace() as it is when
    // each one opens.
    wavefront::registerWavefrontWindows(app);
    mtf::registerDiffractionWindows(app);
    overview::registerOverviewWindows();
    mtf::registerGeometricMtfWindows(app);
    wavefront::registerQualityWindows(app);
    layout::registerLayoutWindows(app);
    optimize::registerOptimizeWindows(app);
    tolerance::registerToleranceWindows(app);
    coating::registerCoatingWindows();
    reports::registerReportWindows();
}

} // namespace orvex::app
