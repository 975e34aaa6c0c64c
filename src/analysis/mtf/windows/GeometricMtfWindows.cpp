/*
 * Registers the three geometric MTF windows with the window registry, either on a design chosen by
 * a caller's function or on the program's workspace().
 */
#include "analysis/mtf/windows/GeometricMtfWindows.h"

#include "analysis/mtf/windows/FrmMTFGeoField.h"
#include "analysis/mtf/windows/FrmMTFGeotfocus.h"
#include "analysis/mtf/windows/FrmMTFsingleFreq.h"
#include "analysis/wavefront/windows/WavefrontWindows.h"
#include "core/windows/DesignWorkspace.h"

namespace orvex::mtf {

void registerGeometricMtfWindows(std::function<Workspace&()> design, AppState& app) {
    wavefront::registerFamilyWindow<FrmMTFGeoField>(design, app);
    wavefront::registerFamilyWindow<FrmMTFGeotfocus>(design, app);
    wavefront::registerFamilyWindow<FrmMTFsingleFreq>(design, app);
}

void registerGeometricMtfWindows(AppState& app) {
    // The lambda calls workspace() each time it runs, so each window gets the design current when
    // it is made.
    registerGeometricMtfWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::mtf
