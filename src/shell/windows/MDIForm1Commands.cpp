#include "shell/windows/MDIForm1.h"

#include "core/windows/Frmnumsup.h"

#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "shell/ScaleCommands.h"
#include "shell/windows/NamedControls.h"
#include "shell/windows/ShellHooks.h"
#include "shell/windows/WindowSteps.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace orvex::shell {

using platform::Modality;
using platform::msgBox;
using platform::windows;

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// Runs a part of a command under its error trap: a trap with a message shows it in an OK box, a trap
// without one ends the command silently. An untrapped command that fails ends with a short message
// of our own, so that no error is lost on its way out of a menu click.
void trapped(const std::function<void()>& body, bool trap, std::string_view message) {
    try {
        body();
    } catch (const std::exception&) {
        if (!trap)
            msgBox("The window could not be opened.");
        else if (!message.empty())
            msgBox(text(message));
    }
}

void unloadFirst(const Command& command) {
    if (command.opening == Opening::UnloadAndShow || command.opening == Opening::UnloadAndShowModal)
        windows().unload(text(command.window));
}

} // namespace

void MDIForm1::runCommand(const Command& command, const QString& name) {
    if (command.action != Action::None)
        runAction(command, name);
    else if (command.opening != Opening::None)
        openWindow(command, name);
}

void MDIForm1::notAvailable(const QString& name) {
    msgBox(QString("%1: this command is not available yet.").arg(name));
}

bool MDIForm1::refuseWhileComputing() {
    for (QWidget* window : windows().loadedWindows())
        if (platform::CommandGuard::isBusy(window)) {
            msgBox("A computation is running: stop it or let it end first.");
            return true;
        }
    return false;
}

// A design changed since it was opened or saved is never discarded without a question. Yes saves it
// through Save and goes on only when it was saved; No goes on; Cancel (or closing the box) stops.
bool MDIForm1::confirmDiscardDesign() {
    ShellHooks& hooks = shellHooks();
    if (!hooks.designModified || !hooks.designModified())
        return true;
    switch (msgBox("Save changes to the current design?", platform::MsgButtons::YesNoCancel,
                   platform::MsgIcon::Question, windowTitle(), this)) {
    case platform::MsgResult::Yes:
        if (hooks.saveDesign)
            hooks.saveDesign();
        return !hooks.designModified();
    case platform::MsgResult::No:
        return true;
    default:
        return false;
    }
}

void MDIForm1::openWindow(const Command& command, const QString& name) {
    const QString window = text(command.window);
    if (!windows().isAvailable(window) || !stepAvailable(command.step, shellHooks())) {
        notAvailable(name);
        return;
    }
    // A window busy computing keeps its results: it is only brought to the front.
    if (QWidget* open = windows().loaded(window);
        open && platform::CommandGuard::isBusy(open) && command.opening != Opening::Show) {
        windows().show(window);
        return;
    }
    const bool modal =
        command.opening == Opening::UnloadAndShowModal || command.opening == Opening::ShowModal;
    const ShellHooks& hooks = shellHooks();
    auto showWithSteps = [&] {
        QWidget* w = windows().window(window);
        stepBeforeShow(command.step, w, hooks);
        QWidget* shown = windows().show(window, modal ? Modality::Modal : Modality::NonModal);
        stepAfterShow(command.step, modal ? shown : w, hooks);
    };
    if (command.trap == Trap::Show) {
        trapped([&] { unloadFirst(command); }, false, {});
        trapped(showWithSteps, true, command.trapMessage);
    } else {
        trapped(
            [&] {
                unloadFirst(command);
                showWithSteps();
            },
            command.trap == Trap::Whole, command.trapMessage);
    }
}

void MDIForm1::runAction(const Command& command, const QString& name) {
    ShellHooks& hooks = shellHooks();
    auto fileCommand = [&](const std::function<void()>& hook) {
        if (hook)
            hook();
        else
            notAvailable(name);
    };
    auto replacingCommand = [&](const std::function<void()>& hook) {
        if (!hook)
            notAvailable(name);
        else if (confirmDiscardDesign())
            hook();
    };
    switch (command.action) {
    case Action::NewDesign:
        newDesign(name);
        break;
    case Action::OpenDesign:
        replacingCommand(hooks.openDesign);
        break;
    case Action::SaveDesign:
        fileCommand(hooks.saveDesign);
        break;
    case Action::ImportDesignV3:
        replacingCommand(hooks.importDesignV3);
        break;
    case Action::ImportDesignV4:
        replacingCommand(hooks.importDesignV4);
        break;
    case Action::ImportDesignV5:
        replacingCommand(hooks.importDesignV5);
        break;
    case Action::ExportZemax:
        fileCommand(hooks.exportZemax);
        break;
    case Action::Exit:
        close();
        break;
    case Action::ScaleSystem:
        scaleSystem(name);
        break;
    case Action::MakeFocal:
        makeFocal(name);
        break;
    case Action::PreDesign:
        preDesign(command, name);
        break;
    case Action::Cascade:
        cascade();
        break;
    case Action::Tile:
        tileHorizontally();
        break;
    case Action::ArrangeIcons:
        arrangeIcons();
        break;
    case Action::None:
        break;
    }
}

// New Design and the wizards start from an empty design: the reset closes every window but the frame,
// and the lens data window comes back empty at the frame's top left. A design is only cleared when
// `next`, the window that follows, can be shown; false when the command ends here.
bool MDIForm1::startFromEmptyDesign(const QString& next, const QString& name) {
    return mayStartFromEmptyDesign(next, name) && clearToEmptyDesign();
}

bool MDIForm1::mayStartFromEmptyDesign(const QString& next, const QString& name) {
    if (!windows().isAvailable("Frmdati") || !windows().isAvailable(next)) {
        notAvailable(name);
        return false;
    }
    return !refuseWhileComputing() && confirmDiscardDesign();
}

bool MDIForm1::clearToEmptyDesign() {
    ShellHooks& hooks = shellHooks();
    if (hooks.clearDesign)
        hooks.clearDesign();
    else
        windows().unloadAll();
    QWidget* lensData = windows().show("Frmdati");
    if (!lensData)
        return false;
    platform::outerWindow(lensData)->move(0, 0);
    if (hooks.markDesignUnmodified)
        hooks.markDesignUnmodified();
    return true;
}

void MDIForm1::newDesign(const QString& name) {
    if (!mayStartFromEmptyDesign("Frmnumsup", name))
        return;
    // The design and its windows are only cleared once the dialog has a surface count it takes, so that
    // CANCEL leaves everything as it was.
    bool started = false;
    auto* dialog = qobject_cast<Frmnumsup*>(windows().window("Frmnumsup"));
    if (dialog)
        dialog->startFromEmptyDesign = [this, &started] { return started = clearToEmptyDesign(); };
    else if (!(started = clearToEmptyDesign()))
        return;
    if (QWidget* still = windows().show("Frmnumsup", Modality::Modal))
        if (auto* left = qobject_cast<Frmnumsup*>(still))
            left->startFromEmptyDesign = nullptr;
    // Empty surface rows are no work yet; what the user types into them is.
    if (ShellHooks& hooks = shellHooks(); started && hooks.markDesignUnmodified)
        hooks.markDesignUnmodified();
}

void MDIForm1::preDesign(const Command& command, const QString& name) {
    // The telescope selector that may have called this is unloaded with every other window; it is
    // deleted only once its click has returned.
    const QString wizard = text(command.window);
    if (!startFromEmptyDesign(wizard, name))
        return;
    setControlText(windows().loaded("Frmdati"), "Txtcaratteristiche", QString());
    windows().show(wizard);
}

void MDIForm1::scaleSystem(const QString& name) {
    ShellHooks& hooks = shellHooks();
    if (!hooks.scaleSystem) {
        notAvailable(name);
        return;
    }
    try {
        std::optional<std::string> answer;
        if (auto typed = platform::inputBox("Enter Scale Factor", "Scale System by Factor", "1", this))
            answer = typed->toStdString();
        const float factor = scaleFactorFromAnswer(answer);
        if (factor != 0.0f)
            hooks.scaleSystem(factor);
    } catch (const std::exception&) {
        // Scaling ends silently on any error.
    }
}

void MDIForm1::makeFocal(const QString& name) {
    ShellHooks& hooks = shellHooks();
    if (!hooks.scaleSystem || !hooks.currentEfl) {
        notAvailable(name);
        return;
    }
    try {
        const double efl = hooks.currentEfl();
        std::optional<std::string> answer;
        if (auto typed = platform::inputBox("Enter new Focal Length", "Scale System to new Focal Length",
                                            QString::fromStdString(focalLengthDefault(efl)), this))
            answer = typed->toStdString();
        const float factor = focalScaleFactor(answer, efl);
        if (factor != 0.0f)
            hooks.scaleSystem(factor);
    } catch (const std::exception&) {
        // Cancel, an empty answer and a focal length of 0 end the command without scaling.
    }
}

} // namespace orvex::shell
