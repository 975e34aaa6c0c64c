#include "app/ProgramHooks.h"
#include "app/ProgramWindows.h"
#include "shell/windows/Main.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("ORVEX");
    // The windows are laid out in twips for an 8-point dialog font; a larger default clips captions.
    QFont font = app.font();
    font.setPointSizeF(8);
    font.setStretch(QFont::SemiCondensed);
    app.setFont(font);
    // The process ends when the frame closes, not when the splash goes before the frame is up.
    app.setQuitOnLastWindowClosed(false);
    orvex::app::registerProgramWindows();
    orvex::app::connectProgramHooks();
    orvex::shell::Main();
    return app.exec();
}
