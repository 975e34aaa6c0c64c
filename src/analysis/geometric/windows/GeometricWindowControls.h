#pragma once
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace orvex::analysis {

/// Places a control at a position and size given in twips.
inline void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top),
                         platform::twipsToPixels(width), platform::twipsToPixels(height));
}

/// Gives a control a solid back colour.
inline void setBackColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

/// Sets the text colour of a label.
inline void setForeColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

/// A named label at a position in twips; a width of 0 sizes it to its text.
inline QLabel* twipsLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                          int width = 0, int height = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (width > 0)
        placeTwips(label, left, top, width, height);
    else {
        label->adjustSize();
        label->move(platform::twipsToPixels(left), platform::twipsToPixels(top));
    }
    return label;
}

/// Makes the button's font small enough for its caption to fit on one line, but no smaller than 7 points;
/// a caption still too long then takes two lines, broken at the blank nearest its middle, where the
/// button is tall enough for them.
inline void fitButtonText(QPushButton* button) {
    constexpr double kSmallestPoints = 7;
    const auto widest = [](const QFont& font, const QString& text) {
        int width = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            width = std::max(width, QFontMetrics(font).horizontalAdvance(line));
        return width + 6;
    };
    QFont font = button->font();
    while (font.pointSizeF() - 0.5 >= kSmallestPoints && widest(font, button->text()) > button->width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
    const QString caption = button->text().simplified();
    if (widest(font, caption) <= button->width() ||
        2 * QFontMetrics(font).lineSpacing() + 4 > button->height())
        return;
    qsizetype best = -1;
    for (qsizetype k = caption.indexOf(QLatin1Char(' ')); k >= 0;
         k = caption.indexOf(QLatin1Char(' '), k + 1))
        if (best < 0 || std::abs(k - caption.size() / 2) < std::abs(best - caption.size() / 2))
            best = k;
    if (best > 0)
        button->setText(caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1));
}

/// Clears a picture and prints why it shows nothing, in light red at its top left: an update that
/// failed leaves no picture of an earlier run that would look current.
inline void showFailure(platform::PictureBox& picture, const QString& status) {
    picture.cls();
    picture.setScaleMode(platform::ScaleMode::Twips);
    picture.setCurrentX(90);
    picture.setCurrentY(90);
    picture.setForeColor(platform::qbColor(12));
    picture.print(status);
    picture.setForeColor(platform::qbColor(0));
}

} // namespace orvex::analysis
