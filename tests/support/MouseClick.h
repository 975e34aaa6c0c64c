#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace orvex::testing {

/// Presses and releases the left button at the middle of the widget, sent through the application as
/// every user command arrives, so that whatever stands between the two (the last-resort guard) sees it.
inline void mouseClick(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace orvex::testing
