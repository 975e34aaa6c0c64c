#include "platform/Dialogs.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orvex::platform::MdiFrame frame;
    frame.setWindowTitle(orvex::platform::applicationTitle());
    frame.resize(1024, 720);
    orvex::platform::windows().setFrame(&frame);
    frame.show();
    return app.exec();
}
