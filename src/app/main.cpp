#include "shell/windows/Main.h"
#include "DesignHooks.h"
#include "core/windows/Frmdati.h"
#include "predesign/windows/PredesignWindows.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("ORVEX");
    // The process ends when the frame closes, not when the splash goes before the frame is up.
    app.setQuitOnLastWindowClosed(false);
    orvex::shell::registerShellWindows();
    orvex::registerLensDataWindows();
    orvex::predesign::registerPredesignWindows();
    orvex::app::connectDesignToFrame();
    orvex::shell::Main();
    return app.exec();
}
