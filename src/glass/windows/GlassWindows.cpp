/*
 * Registers every glass window with the platform window registry. Each entry gets a factory that
 * builds the window on demand over one shared Workspace.
 */
#include "glass/windows/GlassWindows.h"

#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "glass/windows/FrmDirect.h"
#include "glass/windows/FrmGlassData.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

namespace orvex::glass {

void registerGlassWindows(Workspace& ws, DesignUpdate update) {
    platform::WindowRegistry& registry = platform::windows();
    for (const GlassPickerSettings& spec : glassPickers()) {
        // The factory captures the settings' address, so it relies on glassPickers() keeping its
        // entries alive. It copies update and holds ws by reference.
        const GlassPickerSettings* picker = &spec;
        registry.registerWindow(
            QString::fromLatin1(spec.windowName.data(), qsizetype(spec.windowName.size())),
            [picker, &ws, update] { return new FrmGlassPicker(*picker, ws, update); },
            platform::WindowKind::TopLevel);
    }
    registry.registerWindow(
        QString::fromLatin1(FrmDirect::Name), [&ws] { return new FrmDirect(ws); },
        platform::WindowKind::TopLevel);
    // No kind is given here, so the registry's default applies.
    registry.registerWindow(QString::fromLatin1(FrmGlassData::Name),
                            [&ws] { return new FrmGlassData(ws.lens, ws.glassRegisters); });
}

void registerGlassWindows() {
    // Binds the program's workspace and the lens data window's update button handler.
    registerGlassWindows(workspace(), [] { return Frmdati::CmdUpdate_Click(); });
}

} // namespace orvex::glass
