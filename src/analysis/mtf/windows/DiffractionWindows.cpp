/*
 * Registers the eight diffraction window classes with the window registry through
 * wavefront::registerFamilyWindow, handing each the same workspace getter and AppState. The
 * one-argument overload only supplies a getter bound to workspace().
 */
#include "analysis/mtf/windows/DiffractionWindows.h"

#include "analysis/mtf/windows/FrmDiffPSF.h"
#include "analysis/mtf/windows/FrmDiffTotalPSF.h"
#include "analysis/mtf/windows/FrmDiffrTFPSF.h"
#include "analysis/mtf/windows/FrmEEPDiff.h"
#include "analysis/mtf/windows/FrmMTFfield.h"
#include "analysis/mtf/windows/FrmMTFfocus.h"
#include "analysis/mtf/windows/FrmMTFsingleFreqDiff.h"
#include "analysis/mtf/windows/FrmVisualPSF.h"
#include "analysis/wavefront/windows/WavefrontWindows.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

namespace orvex::mtf {

// Every class goes through the same template call. The calls run in the order of the header's
// list.
void registerDiffractionWindows(std::function<Workspace&()> design, AppState& app) {
    wavefront::registerFamilyWindow<FrmDiffPSF>(design, app);
    wavefront::registerFamilyWindow<FrmDiffrTFPSF>(design, app);
    wavefront::registerFamilyWindow<FrmDiffTotalPSF>(design, app);
    wavefront::registerFamilyWindow<FrmVisualPSF>(design, app);
    wavefront::registerFamilyWindow<FrmEEPDiff>(design, app);
    wavefront::registerFamilyWindow<FrmMTFfield>(design, app);
    wavefront::registerFamilyWindow<FrmMTFfocus>(design, app);
    wavefront::registerFamilyWindow<FrmMTFsingleFreqDiff>(design, app);
}

void registerDiffractionWindows(AppState& app) {
    // The lambda calls workspace() each time it is invoked, so a window made later gets whatever
    // workspace() returns at that moment.
    registerDiffractionWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::mtf
