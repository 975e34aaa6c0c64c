#include "analysis/geometric/windows/AberrationWidgets.h"

#include "analysis/geometric/AberrationRays.h"
#include "core/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "platform/ColorRef.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace orvex::analysis {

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
    widget->setAutoFillBackground(true);
}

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
    return qText(numtext::generalText(value, true)) + QLatin1Char(' ');
}

void showFailure(platform::PictureBox& picture, const std::string& status, const std::string& reason) {
    picture.cls();
    const QColor fore = picture.foreColor();
    picture.setForeColor(QColor(255, 0, 0));
    picture.print(qText(status));
    if (!reason.empty())
        picture.print(qText(reason));
    picture.setForeColor(fore);
}

void StackedCaptionButton::paintEvent(QPaintEvent* event) {
    const QFontMetrics metrics = fontMetrics();
    if (height() <= width() || metrics.horizontalAdvance(text()) <= width() - 4) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QString caption = text();
    const int line = metrics.height();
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
