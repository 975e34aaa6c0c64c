/*
 * Draws push-button captions that do not fit as centred, word-wrapped lines and leaves every other
 * element to the proxied platform style. wraps() decides which captions qualify. A caption that
 * already holds a line break, or that fits once its '&' markers are dropped, is drawn normally.
 */
#include "platform/ButtonStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>

namespace orvex::platform {

bool ButtonStyle::wraps(const QFontMetrics& metrics, const QString& caption, const QRect& contents) {
    // '&' marks a mnemonic and is not drawn, so "&Stop" is measured as "Stop".
    return !caption.contains(QLatin1Char('\n')) &&
           metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) > contents.width();
}

QString ButtonStyle::wrappedCaption(const QString& caption) {
    return caption.simplified();
}

void ButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // Any other element, a button with an icon, or a caption that fits goes to the platform's
    // drawing unchanged.
    if (element != CE_PushButtonLabel || !button || !button->icon.isNull() ||
        !wraps(button->fontMetrics, button->text, button->rect)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QRect area = button->rect;
    // A pressed or checked button's label shifts by the style's button-shift metrics, as the
    // platform's own label does.
    if (button->state & (State_On | State_Sunken))
        area.translate(pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                       pixelMetric(PM_ButtonShiftVertical, option, widget));
    drawItemText(painter, area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, button->palette,
                 button->state & State_Enabled, wrappedCaption(button->text), QPalette::ButtonText);
}

void useButtonStyle() {
    // Checking the current style keeps repeated calls from installing a second ButtonStyle.
    if (qobject_cast<ButtonStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new ButtonStyle);
}

} // namespace orvex::platform
