/*
 * Keeps the program's single design and the frame's command switch, and runs design-wide engine
 * commands on them for the windows. Each wrapper calls the engine routine with workspace() and
 * frameCommands(), shows the returned messages one OK box at a time and hands back the success
 * flag.
 */
#include "core/windows/DesignWorkspace.h"

#include "core/DesignReset.h"
#include "core/EnvironmentCorrection.h"
#include "predesign/HandoverApply.h"

#include "platform/Dialogs.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

namespace orvex {

namespace {

// Null until the frame registers; frameCommands() then falls back to a switch that does nothing.
FrameDesignCommands* g_frame = nullptr;

} // namespace

Workspace& workspace() {
    // Created on the first call and never deleted, so it stays valid for every window until the
    // program ends.
    static auto* design = new Workspace;
    return *design;
}

FrameDesignCommands& frameCommands() {
    static NoFrameDesignCommands none;
    return g_frame ? *g_frame : none;
}

void setFrameCommands(FrameDesignCommands* frame) {
    g_frame = frame;
}

void showMessages(const std::vector<std::string>& messages, QWidget* parent) {
    for (const std::string& text : messages)
        platform::msgBox(QString::fromStdString(text), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), parent);
}

QWidget* showModalWindow(const QString& name, const QString& description, QWidget* parent) {
    if (!platform::windows().isAvailable(name)) {
        platform::msgBox(description + " is not available in this version.", platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QString(), parent);
        return nullptr;
    }
    return platform::windows().show(name, platform::Modality::Modal);
}

void ClearDesign() {
    // Windows are unloaded before the design is cleared; the qualified call reaches the engine
    // routine taking a LensSystem, not this function.
    platform::windows().unloadAll();
    orvex::ClearDesign(workspace().lens);
}

bool ScaleSystem(float factor) {
    const ScaleSystemResult result = orvex::ScaleSystem(workspace(), frameCommands(), factor);
    showMessages(result.messages);
    return result.scaled;
}

bool ApplyPredesignHandover(const predesign::PredesignHandover& handover) {
    const CentralUpdateResult result =
        predesign::ApplyPredesignHandover(workspace(), frameCommands(), handover);
    showMessages(result.messages);
    return result.succeeded;
}

bool CorrectEnvironment() {
    const EnvironmentCorrectionResult result =
        Correggi_Parametri_Indici(workspace(), frameCommands(), EnvironmentRun::ByUser);
    showMessages(result.messages);
    return result.applied;
}

} // namespace orvex
