/*
 * Wires the program's design to the shell frame at start-up. It installs a FrameSwitch as the
 * frame commands, a design keeper that snapshots and restores the workspace around a command, and
 * the shell hooks that read or change the design. Every hook and the keeper reach the design
 * through workspace() when they run, not when they are connected. main calls connectProgramHooks
 * after the windows are registered and before the shell starts.
 */
#include "app/ProgramHooks.h"

#include "analysis/geometric/TraceSetup.h"
#include "core/WorkspaceState.h"
#include "files/DesignChanges.h"
#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "platform/CommandFailure.h"
#include "platform/MdiFrame.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

namespace orvex::app {
namespace {

// The first and last toolbar buttons that need a design.
constexpr int kFirstDesignButton = 3;
// Both ends count, so disableDesignToolbarButtons switches off 20 buttons, 3 through 22.
constexpr int kLastDesignButton = 22;

// The frame as the lens data commands see it; it may not exist yet, or any more.
class FrameSwitch final : public FrameDesignCommands {
public:
    // Each method does nothing when MDIForm1::instance() returns null, so the commands can run
    // before the frame exists or after it has closed.
    void enableDesignCommands() override {
        if (auto* frame = shell::MDIForm1::instance())
            frame->enableDesignCommands();
    }
    void disableAnalyses() override {
        if (auto* frame = shell::MDIForm1::instance())
            frame->disableAnalyses();
    }
    void disableDesignToolbarButtons() override {
        if (auto* frame = shell::MDIForm1::instance())
            for (int i = kFirstDesignButton; i <= kLastDesignButton; ++i)
                frame->setToolbarButtonEnabled(i, false);
    }
};

} // namespace

void connectProgramHooks() {
    // Static so that the pointer handed to setFrameCommands stays valid for the whole run.
    static FrameSwitch frameSwitch;
    setFrameCommands(&frameSwitch);

    // A command that fails part-way leaves the design as it found it.
    platform::DesignKeeper keeper;
    // The state is captured when the snapshot is taken; the returned restorer shares it and writes
    // it back into workspace() only if it is called.
    keeper.snapshot = []() -> platform::DesignRestorer {
        std::shared_ptr<const WorkspaceState> state = captureWorkspace(workspace());
        return [state] { restoreWorkspace(workspace(), *state); };
    };
    keeper.fingerprint = [] { return files::designSnapshot(workspace()); };
    platform::setDesignKeeper(std::move(keeper));

    auto& hooks = shell::shellHooks();
    hooks.clearDesign = [] { ClearDesign(); };
    hooks.runUpdate = [] { Frmdati::CmdUpdate_Click(); };
    hooks.currentEfl = [] { return workspace().paraxial.Efl; };
    hooks.scaleSystem = [](float factor) { ScaleSystem(factor); };
    hooks.setSagittaMode = [](int mode) { workspace().scratch.SagittaMode = mode; };
    // Returns 0.0 for a wavelength outside 1..WLCount or a lens with no surfaces; for example,
    // wavelength 7 with WLCount 6 gives 0.0. Otherwise it returns element 1 of wavelengthIndices
    // for that wavelength.
    hooks.firstSurfaceIndex = [](int wavelength) {
        const LensSystem& lens = workspace().lens;
        if (wavelength < 1 || wavelength > lens.WLCount || lens.SurfaceCount < 1)
            return 0.0;
        return wavelengthIndices(lens, wavelength)[1];
    };
    hooks.fullField = [] {
        const LensSystem& lens = workspace().lens;
        // The object distance, then FieldY4 and FieldX4, in that order.
        return shell::FullField{lens.ObjectDistance, lens.FieldY4, lens.FieldX4};
    };
}

} // namespace orvex::app
