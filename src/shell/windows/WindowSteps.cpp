/*
 * Runs the extra work some menu commands need around showing their window, chosen by the command's
 * WindowStep. stepAvailable tells whether the shared ShellHooks hold the callbacks a step calls.
 * stepBeforeShow acts while the window is loaded but hidden: it sets the sagitta mode or leaves
 * only the paste dialog's paste frame live. stepAfterShow acts once the window has been shown, or
 * has closed if it is modal: it matches the wavelength boxes to the lens indices, arranges the RMS
 * window for one of its three modes, draws the field curvature plot, or runs the update. The
 * before and after steps call their hooks without checking them, so stepAvailable should be true
 * for a step before either is run.
 */
#include "shell/windows/WindowSteps.h"

#include "base/NumberText.h"
#include "shell/windows/NamedControls.h"
#include "shell/windows/ShellHooks.h"

#include <QStringList>
#include <QWidget>

namespace orvex::shell {
namespace {

// The boxes of wavelengths 2 to 6: the detailed spot window names them after the spectral lines, the
// standard and multi spot windows double the letter.
QStringList wavelengthBoxes(const QWidget* window) {
    // Only the window named frmspot, matched in any letter case, gets the single-letter names;
    // every other window gets the doubled ones.
    if (window->objectName().compare("frmspot", Qt::CaseInsensitive) == 0)
        return {"Check_r", "Check_c", "Check_f", "Check_g", "Check_h"};
    return {"Check_rr", "Check_cc", "Check_ff", "Check_gg", "Check_hh"};
}

// Wavelength w uses box w - 2, so wavelength 4 uses Check_f or Check_ff. When the wavelength's
// first surface index is 0, the box is disabled and unticked, so that wavelength cannot stay
// chosen. When the index is not 0, the box is only enabled and keeps whatever tick it had.
void wavelengthBoxesFollowIndices(QWidget* window, const ShellHooks& hooks) {
    const QStringList boxes = wavelengthBoxes(window);
    for (int wavelength = 2; wavelength <= 6; ++wavelength) {
        const QString& box = boxes[wavelength - 2];
        if (hooks.firstSurfaceIndex(wavelength) == 0) {
            setControlEnabled(window, box, false);
            setControlChecked(window, box, false);
        } else {
            setControlEnabled(window, box, true);
        }
    }
}

// Enables only the button of the current mode, then hides the entry boxes and labels that mode
// does not use.
void rmsMode(WindowStep step, QWidget* window, const ShellHooks& hooks) {
    setControlEnabled(window, "CmdRMSfocus", step == WindowStep::RmsFocus);
    setControlEnabled(window, "CmdRMSfield", step == WindowStep::RmsField);
    setControlEnabled(window, "CmdRMSwl", step == WindowStep::RmsWavelength);
    switch (step) {
    case WindowStep::RmsFocus:
        setControlVisible(window, "Text3", true);
        setControlVisible(window, "Label4", true);
        for (const char* name : {"Text5", "Text6", "Label14", "Label15"})
            setControlVisible(window, name, false);
        break;
    case WindowStep::RmsField: {
        for (const char* name : {"Text3", "Label4", "Text5", "Text6", "Label14", "Label15"})
            setControlVisible(window, name, false);
        const FullField field = hooks.fullField();
        // An object distance of 0 is the object at infinity, and only then are the X field box and
        // its label shown. Text2 and Text7 are filled in both cases.
        const bool atInfinity = field.objectDistance == 0;
        setControlVisible(window, "Text7", atInfinity);
        setControlVisible(window, "Label17", atInfinity);
        setControlText(window, "Text2", QString::fromStdString(numtext::generalText(field.fieldY, false)));
        setControlText(window, "Text7", QString::fromStdString(numtext::generalText(field.fieldX, false)));
        break;
    }
    case WindowStep::RmsWavelength:
        for (const char* name :
             {"Text3", "Label4", "Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"})
            setControlVisible(window, name, false);
        break;
    default:
        break;
    }
}

} // namespace

// Steps that call no hook are always available. Every other step is available only when the hook
// it calls is set; the sagitta table and the aberration allowances share one hook.
bool stepAvailable(WindowStep step, const ShellHooks& hooks) {
    switch (step) {
    case WindowStep::None:
    case WindowStep::RmsFocus:
    case WindowStep::RmsWavelength:
        return true;
    case WindowStep::WavelengthBoxes:
        return bool(hooks.firstSurfaceIndex);
    case WindowStep::RmsField:
        return bool(hooks.fullField);
    case WindowStep::SagittaTable:
    case WindowStep::AberrationAllowances:
        return bool(hooks.setSagittaMode);
    case WindowStep::FieldCurvature:
        return bool(hooks.plotFieldCurvature);
    case WindowStep::Paste:
        return bool(hooks.runUpdate);
    }
    // Reached only for a WindowStep value the switch does not list.
    return false;
}

void stepBeforeShow(WindowStep step, QWidget* window, const ShellHooks& hooks) {
    switch (step) {
    case WindowStep::SagittaTable:
        // Both sagitta steps share one window and one hook, and differ only in the mode number
        // passed.
        hooks.setSagittaMode(1);
        break;
    case WindowStep::AberrationAllowances:
        hooks.setSagittaMode(2);
        break;
    case WindowStep::Paste:
        // The dialog's UPDATE pastes when only its paste frame is live.
        setControlEnabled(window, "Frame1", false);
        setControlEnabled(window, "Frame2", true);
        break;
    default:
        break;
    }
}

void stepAfterShow(WindowStep step, QWidget* window, const ShellHooks& hooks) {
    switch (step) {
    case WindowStep::WavelengthBoxes:
        // The window is nullptr when a modal window was unloaded on closing. Each window step is
        // then skipped, because each one works on the window's controls.
        if (window)
            wavelengthBoxesFollowIndices(window, hooks);
        break;
    case WindowStep::RmsFocus:
    case WindowStep::RmsField:
    case WindowStep::RmsWavelength:
        if (window)
            rmsMode(step, window, hooks);
        break;
    case WindowStep::FieldCurvature:
        if (window)
            hooks.plotFieldCurvature(window);
        break;
    // Paste needs no window, so it runs even when the window is nullptr.
    case WindowStep::Paste:
        // Whichever button closed the dialog, the design is updated.
        hooks.runUpdate();
        break;
    default:
        break;
    }
}

} // namespace orvex::shell
