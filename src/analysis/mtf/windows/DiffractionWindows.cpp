#include "analysis/mtf/windows/DiffractionWindows.h"

#include "analysis/mtf/windows/FrmDiffPSF.h"
#include "analysis/mtf/windows/FrmDiffTotalPSF.h"
#include "analysis/mtf/windows/FrmDiffrTFPSF.h"
#include "analysis/mtf/windows/FrmEEPDiff.h"
#include "analysis/mtf/windows/FrmMTFfield.h"
#include "analysis/mtf/windows/FrmMTFfocus.h"
#include "analysis/mtf/windows/FrmMTFsingleFreqDiff.h"
#include "analysis/mtf/windows/FrmVisualPSF.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

namespace orvex::mtf {

namespace {

template <class Window> void registerOne(const std::function<Workspace&()>& design, AppState& app) {
    platform::windows().registerWindow(
        QLatin1String(Window::Name), [design, &app] { return new Window(design(), app); },
        platform::WindowKind::Child);
}

} // namespace

void registerDiffractionWindows(std::function<Workspace&()> design, AppState& app) {
    registerOne<FrmDiffPSF>(design, app);
    registerOne<FrmDiffrTFPSF>(design, app);
    registerOne<FrmDiffTotalPSF>(design, app);
    registerOne<FrmVisualPSF>(design, app);
    registerOne<FrmEEPDiff>(design, app);
    registerOne<FrmMTFfield>(design, app);
    registerOne<FrmMTFfocus>(design, app);
    registerOne<FrmMTFsingleFreqDiff>(design, app);
}

void registerDiffractionWindows(AppState& app) {
    registerDiffractionWindows([]() -> Workspace& { return workspace(); }, app);
}

} // namespace orvex::mtf
