/*
 * Sets the button style, then sets the application's font to 8 points, semi-condensed, keeping its
 * other properties.
 */
#include "app/ProgramLook.h"

#include "platform/ButtonStyle.h"

#include <QApplication>
#include <QFont>

namespace orvex::app {

void setProgramLook(QApplication& app) {
    platform::useButtonStyle();
    QFont font = app.font();
    font.setPointSizeF(8);
    font.setStretch(QFont::SemiCondensed);
    app.setFont(font);
}

} // namespace orvex::app
