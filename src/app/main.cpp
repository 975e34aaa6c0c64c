#include "shell/windows/Main.h"
#include "app/ProgramHooks.h"
#include "app/ProgramLook.h"
#include "app/ProgramWindows.h"

#include "platform/CommandFailure.h"

int main(int argc, char** argv) {
    orvex::platform::Application app(argc, argv);
    app.setApplicationName("ORVEX");
    // The windows are laid out in twips for an 8-point dialog font; a larger default clips captions.
    orvex::app::setProgramLook(app);
    // The process ends when the frame closes, not when the splash goes before the frame is up.
    app.setQuitOnLastWindowClosed(false);
    orvex::app::registerProgramWindows();
    orvex::app::connectProgramHooks();
    orvex::shell::Main();
    return app.exec();
}
