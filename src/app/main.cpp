#include "shell/windows/Main.h"
#include "analysis/geometric/windows/SpotWindows.h"
#include "focus/windows/FrmBestFocus.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("ORVEX");
    // The process ends when the frame closes, not when the splash goes before the frame is up.
    app.setQuitOnLastWindowClosed(false);
    orvex::shell::registerShellWindows();
    orvex::geometric::registerSpotWindows();
    orvex::focus::registerFocusWindows();
    orvex::shell::Main();
    return app.exec();
}
