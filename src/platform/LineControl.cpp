/*
 * Draws one straight line between two points given in the parent's coordinates, in a chosen colour
 * and width. setLine sizes the widget to the line's padded bounding box, and paintEvent subtracts
 * pos() to draw in the widget's own coordinates.
 */
#include "platform/LineControl.h"

#include <QPainter>

#include <algorithm>

namespace orvex::platform {

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setLine(const QPoint& p1, const QPoint& p2) {
    m_p1 = p1;
    m_p2 = p2;
    // Half the pen width, rounded up, so a wide stroke fits: width 3 gives pad 2, and the right
    // and bottom get one pixel more.
    const int pad = (m_width + 1) / 2;
    setGeometry(QRect(p1, p2).normalized().adjusted(-pad, -pad, pad + 1, pad + 1));
    update();
}

void LineControl::setColor(const QColor& color) {
    m_color = color;
    update();
}

void LineControl::setLineWidth(int pixels) {
    m_width = std::max(1, pixels);
    setLine(m_p1, m_p2);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(m_color, m_width));
    painter.drawLine(m_p1 - pos(), m_p2 - pos());
}

} // namespace orvex::platform
