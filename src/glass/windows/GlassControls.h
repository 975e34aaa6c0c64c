#pragma once
#include "platform/Twips.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

// Controls of the glass windows, placed in twips as the windows are designed.
namespace orvex::glass::controls {

/// The windows are laid out for a small sans-serif font of 8 points.
inline void useDesignFont(QWidget* window) {
    QFont font = window->font();
    font.setPointSizeF(8);
    window->setFont(font);
}

inline void place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    widget->setGeometry(platform::twipsToPixels(leftTwips), platform::twipsToPixels(topTwips),
                        platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
}

inline QLabel* label(QWidget* parent, const QString& name, const QString& text, int leftTwips, int topTwips,
                     int widthTwips, int heightTwips = 255) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    place(l, leftTwips, topTwips, widthTwips, heightTwips);
    return l;
}

inline void setColours(QLabel* label, const QColor& back, const QColor& fore = QColor(0, 0, 0)) {
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, fore);
    label->setPalette(palette);
}

inline void setForeColour(QLabel* label, const QColor& fore) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, fore);
    label->setPalette(palette);
}

/// A value label: bordered and centred.
inline void makeValueBox(QLabel* label) {
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
}

inline void setBold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace orvex::glass::controls
