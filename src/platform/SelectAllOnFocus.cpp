/*
 * Makes a line edit select all its text on each focus-in. A filter owned by the edit queues
 * selectAll with a zero-delay timer, so the selection runs after the focus event has been handled.
 */
#include "platform/SelectAllOnFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace orvex::platform {

namespace {

class SelectAllFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        // Returning false lets the edit still process its own focus event.
        return false;
    }
};

} // namespace

void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectAllFilter(box));
}

} // namespace orvex::platform
