#include "DesignHooks.h"

#include "core/windows/DesignWorkspace.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

namespace orvex::app {

namespace {

// The frame of the moment: commands may run before the frame is up or after it has gone.
class FrameSwitch final : public FrameDesignCommands {
  public:
    void enableDesignCommands() override {
        if (shell::MDIForm1* frame = shell::MDIForm1::instance())
            frame->enableDesignCommands();
    }
    void disableDesignToolbarButtons() override {
        if (shell::MDIForm1* frame = shell::MDIForm1::instance())
            for (int button = 3; button <= 22; ++button)
                frame->setToolbarButtonEnabled(button, false);
    }
};

} // namespace

void connectDesignToFrame() {
    static FrameSwitch frameSwitch;
    setFrameCommands(&frameSwitch);
    shell::shellHooks().clearDesign = [] { ClearDesign(); };
}

} // namespace orvex::app
