/*
 * Helpers the aberration windows share for laying out controls in twips, colouring them through
 * their palettes, and drawing plot frames and failure notes on a picture box. The drawing helpers
 * work in the picture's own scale, so a caller sets that scale before it draws axes or prints
 * numbers. printAt moves the picture's current position and then prints there.
 * StackedCaptionButton and showWavelengthOption adapt standard Qt controls to the windows' narrow,
 * colour-coded layouts.
 */
#include "analysis/geometric/windows/AberrationWidgets.h"

#include "analysis/geometric/AberrationRays.h"
#include "analysis/geometric/Distortion.h"
#include "base/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "platform/ColorRef.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

namespace orvex::analysis {

// The position and the size are converted one by one, so a control's right edge comes from its
// converted width, not from converting left plus width.
void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                         platform::twipsToPixels(width), platform::twipsToPixels(height));
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                  int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    placeTwips(label, left, top, width, height);
    return label;
}

void setBackColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without autoFillBackground a plain widget does not paint its Window role, and the new back
    // colour would not show.
    widget->setAutoFillBackground(true);
}

// QPalette::setColor without a group sets every colour group, Disabled included, so this call
// replaces a disabled text colour set earlier on the same widget.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void printAt(platform::PictureBox& picture, double x, double y, const QString& text) {
    picture.setCurrentX(x);
    picture.setCurrentY(y);
    picture.print(text);
}

QString printedNumber(double value) {
    // The trailing blank comes from the appended space; the leading blank for a plus sign is what
    // generalText gives with its second argument true.
    return qText(numtext::generalText(value, true)) + QLatin1Char(' ');
}

void drawFieldCurvatureAxes(platform::PictureBox& picture) {
    const QColor axis(128, 128, 128);
    picture.line(0, 0, 0, 80, axis);
    picture.line(-250, 0, 250, 0, axis);
    // Focus ticks at ±125 and ±250 rise 3 plot units; the field ticks at 80 and 40 span x from -4
    // to 4, and those at 72, 64, 56, 48 and 24 span -2 to 2.
    for (int x : {-250, -125, 125, 250})
        picture.line(x, 0, x, 3, axis);
    for (int y : {80, 40})
        picture.line(-4, y, 4, y, axis);
    for (int y : {72, 64, 56, 48, 24})
        picture.line(-2, y, 2, y, axis);
}

// Each label is its tick position times unitsPerPlot in three decimals, and it starts 10 units
// left of its tick at y -2, below the axis: 250 prints from 240 and -125 from -130. Zero goes
// through printedNumber instead.
void printFocusAxisNumbers(platform::PictureBox& picture, double unitsPerPlot) {
    const auto fixed = [](double value) { return qText(numtext::fixedText(value, 3)); };
    printAt(picture, -260, -2, fixed(-250 * unitsPerPlot));
    printAt(picture, -130, -2, fixed(-125 * unitsPerPlot));
    printAt(picture, 240, -2, fixed(250 * unitsPerPlot));
    printAt(picture, 120, -2, fixed(125 * unitsPerPlot));
    printAt(picture, -10, -2, printedNumber(0));
}

void drawDistortionAxes(platform::PictureBox& picture, double m) {
    picture.line(0, 10, 0, 0);
    picture.line(m, 0, -m, 0);
    // The ticks at field heights 5 and 10 span m/15 in all: m = 3 gives ticks from -0.1 to 0.1.
    // The end ticks at ±m rise 0.3 field units.
    picture.line(m / 30, 5, -m / 30, 5);
    picture.line(m / 30, 10, -m / 30, 10);
    picture.line(m, 0, m, 0.3);
    picture.line(-m, 0, -m, 0.3);
    const auto percent = [](double value) { return qText(distortionEndText(value)); };
    printAt(picture, m, 11, QStringLiteral("(Pincushion)"));
    // The barrel-side texts start at -m/1.3 and -m/1.4, not at -m, so they begin inside the -m end
    // of the axis.
    printAt(picture, -m / 1.3, 11, QStringLiteral(" (Barrel)"));
    printAt(picture, 0, 11, QStringLiteral("100% Field"));
    printAt(picture, 0, 0, printedNumber(0));
    printAt(picture, m, 0, percent(m));
    printAt(picture, -m / 1.4, 0, percent(-m));
}

void showFailure(platform::PictureBox& picture, const std::string& status, const std::string& reason) {
    // The picture is cleared first, so no part of an earlier plot stays beside the failure.
    picture.cls();
    const QColor fore = picture.foreColor();
    picture.setForeColor(QColor(255, 0, 0));
    picture.print(qText(status));
    // An empty reason prints nothing, not even a blank line.
    if (!reason.empty())
        picture.print(qText(reason));
    picture.setForeColor(fore);
}

void StackedCaptionButton::paintEvent(QPaintEvent* event) {
    const QFontMetrics metrics = fontMetrics();
    // The normal painting is kept when the button is not taller than wide, or when the caption
    // fits with 4 pixels to spare.
    if (height() <= width() || metrics.horizontalAdvance(text()) <= width() - 4) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption is cleared from the option so drawControl paints only the button's face, and the
    // letters are drawn on top.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QString caption = text();
    const int line = metrics.height();
    // The column of letters is centred vertically: a height of 80 with 4 letters of 16 pixels
    // starts at y 8. When the letters are taller than the button, y goes negative and the outer
    // letters are clipped.
    int y = (height() - line * int(caption.size())) / 2;
    for (const QChar letter : caption) {
        painter.drawText(QRect(0, y, width(), line), Qt::AlignCenter, QString(letter));
        y += line;
    }
}

void setDisabledTextColour(QWidget* window, const QColor& colour) {
    QPalette palette = window->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, colour);
    window->setPalette(palette);
}

void showWavelengthOption(QRadioButton* option, QLabel* value, const LensSystem& lens, int k) {
    if (wavelengthInUse(lens, k)) {
        option->setEnabled(true);
        setTextColour(option, platform::colorFromRef(lens.WLColour[k]));
        value->setText(qText(wavelengthBoxText(lens.WL[k])));
    } else {
        option->setEnabled(false);
        value->clear();
    }
}

} // namespace orvex::analysis
