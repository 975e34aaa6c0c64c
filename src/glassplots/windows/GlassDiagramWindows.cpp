/*
 * Registers six glass and transmission windows by name with the window registry. Each window gets
 * a factory that builds a new instance on the shared workspace. The factories capture ws by
 * reference and the program folder by copy, so the workspace must outlive every factory call. The
 * parameterless overload uses the global workspace and the application's own directory as the
 * program folder.
 */
#include "glassplots/windows/GlassDiagramWindows.h"

#include "coating/windows/CoatingWindows.h"
#include "core/windows/DesignWorkspace.h"
#include "glassplots/windows/FrmDispVsWL.h"
#include "glassplots/windows/FrmGlassNdVd.h"
#include "glassplots/windows/FrmGlassPFE.h"
#include "glassplots/windows/FrmPvsP.h"
#include "glassplots/windows/FrmTransmVSWL.h"
#include "glassplots/windows/FrmTransmission.h"
#include "platform/WindowRegistry.h"

#include <QCoreApplication>

namespace orvex::glassplots {

void registerGlassDiagramWindows(Workspace& ws, const std::string& programFolder) {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(QString::fromLatin1(FrmGlassNdVd::Name),
                            [&ws] { return new FrmGlassNdVd(ws.glassRegisters); });
    registry.registerWindow(QString::fromLatin1(FrmGlassPFE::Name),
                            [&ws] { return new FrmGlassPFE(ws.glassRegisters); });
    registry.registerWindow(QString::fromLatin1(FrmPvsP::Name),
                            [&ws] { return new FrmPvsP(ws.glassRegisters); });
    registry.registerWindow(QString::fromLatin1(FrmDispVsWL::Name),
                            [&ws] { return new FrmDispVsWL(ws.lens, ws.glassRegisters); });
    registry.registerWindow(QString::fromLatin1(FrmTransmVSWL::Name),
                            [&ws, programFolder] { return new FrmTransmVSWL(ws.lens, programFolder); });
    // The coating data is fetched each time a window is built, so every Transmission window works
    // on the shared coating data.
    registry.registerWindow(QString::fromLatin1(FrmTransmission::Name), [&ws, programFolder] {
        return new FrmTransmission(ws, coating::coatingData(), programFolder);
    });
}

void registerGlassDiagramWindows() {
    registerGlassDiagramWindows(workspace(), QCoreApplication::applicationDirPath().toStdString());
}

} // namespace orvex::glassplots
