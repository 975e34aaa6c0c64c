/*
 * Registers factories for three aberration windows and installs the shell's field-curvature hook.
 * Each window is built from a context that the source returns when the registry asks for that
 * window, not when the factory is registered. The report window is registered as well when no
 * factory of that name exists yet. The hook plots only when it is handed a field-curvature window,
 * and it turns an invalid result into an error thrown back to the command that ran it.
 */
#include "analysis/geometric/windows/SphericalFieldDistortionWindows.h"

#include "analysis/geometric/windows/FrmDist.h"
#include "analysis/geometric/windows/Frmabsferica.h"
#include "analysis/geometric/windows/Frmcodding.h"
#include "base/Errors.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"
#include "reports/windows/FrmUniv.h"
#include "shell/windows/ProcessState.h"
#include "shell/windows/ShellHooks.h"

namespace orvex::analysis {

void registerSphericalFieldDistortionWindows(AberrationContextSource source) {
    platform::WindowRegistry& registry = platform::windows();
    // Each factory captures the source by value, so a window made later gets whatever workspace
    // and state the source returns at that time.
    registry.registerWindow(QString::fromLatin1(Frmabsferica::Name), [source] {
        const AberrationContext c = source();
        return new Frmabsferica(c.ws, c.app);
    });
    registry.registerWindow(QString::fromLatin1(Frmcodding::Name), [source] {
        const AberrationContext c = source();
        return new Frmcodding(c.ws, c.app);
    });
    registry.registerWindow(QString::fromLatin1(FrmDist::Name), [source] {
        const AberrationContext c = source();
        return new FrmDist(c.ws, c.app);
    });
    // This check stops the module from adding a second FrmUniv factory when another part of the
    // program has already registered one.
    if (!registry.isAvailable(QStringLiteral("FrmUniv")))
        registry.registerWindow(QStringLiteral("FrmUniv"), [] { return new reports::FrmUniv; });

    shell::shellHooks().plotFieldCurvature = [](QWidget* window) {
        auto* curves = qobject_cast<Frmcodding*>(window);
        // Any widget that is not a field-curvature window is ignored without an error.
        if (!curves)
            return;
        // The window shows the failure in its pictures; the command that opened it says it in its box.
        const FieldCurvatureResult result = curves->PlotFieldCurvature(Report::InPicture);
        // An invalid result becomes an OrvexError carrying its reason, and the error leaves the
        // hook to reach its caller.
        if (!result.valid)
            throw OrvexError(result.reason);
    };
}

void registerSphericalFieldDistortionWindows() {
    // The lambda reads workspace() and shell::appState() on every call, so each window gets them
    // as they are when it is made.
    registerSphericalFieldDistortionWindows([] { return AberrationContext{workspace(), shell::appState()}; });
}

} // namespace orvex::analysis
