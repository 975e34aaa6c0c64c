#include "app/ProgramFont.h"

#include <QApplication>
#include <QFont>

namespace orvex::app {

void setProgramFont(QApplication& app) {
    QFont font = app.font();
    font.setPointSizeF(8);
    font.setStretch(QFont::SemiCondensed);
    app.setFont(font);
}

} // namespace orvex::app
