/*
 * Keeps a window's running command apart from the events it lets through. pumpEvents processes
 * queued events at most once every PumpIntervalMs. CommandGuard puts a BusyMark child on the
 * window; the mark refuses close events and records the window in a shared table.
 * EventPumpProgress holds back progress-bar updates to the same interval and pumps events on every
 * report or stop check. A guard creates a mark only when the window has none, and the mark removes
 * itself from the table when it is destroyed, whether the guard or the window destroys it.
 */
#include "platform/EventPump.h"
#include "platform/CommandFailure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace orvex::platform {

namespace {

// Marks a window busy for as long as it lives, and refuses every close of that window meanwhile.
// As a child of the window it also goes when the window is destroyed, so no stale mark remains.
class BusyMark : public QObject {
  public:
    explicit BusyMark(QWidget* window);
    ~BusyMark() override;
    // Returning true with the event ignored filters the close out, so the window's own close
    // handling never runs while the mark exists.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }

  private:
    const QWidget* m_window;
};

QHash<const QWidget*, BusyMark*>& busyWindows() {
    static QHash<const QWidget*, BusyMark*> windows;
    return windows;
}

BusyMark::BusyMark(QWidget* window) : QObject(window), m_window(window) {
    busyWindows().insert(window, this);
    window->installEventFilter(this);
}

BusyMark::~BusyMark() {
    busyWindows().remove(m_window);
}

} // namespace

void pumpEvents() {
    // Static, so every caller shares one throttle; the timer is invalid until the first pump, so
    // the first call always pumps.
    static QElapsedTimer sinceLast;
    if (sinceLast.isValid() && sinceLast.elapsed() < PumpIntervalMs)
        return;
    {
        const PumpScope pump;
        QCoreApplication::processEvents();
    }
    // The interval counts from the end of processEvents, so time spent pumping does not shorten
    // the next wait.
    sinceLast.start();
}

CommandGuard::CommandGuard(QWidget* window) {
    if (!window || busyWindows().contains(window))
        return;
    m_mark = new BusyMark(window);
}

CommandGuard::~CommandGuard() {
    // The QPointer is null when the window was destroyed and took its child mark with it; deleting
    // null then does nothing.
    delete m_mark.data();
}

bool CommandGuard::isBusy(const QWidget* window) {
    return window && busyWindows().contains(window);
}

EventPumpProgress::EventPumpProgress(QProgressBar* bar) : m_bar(bar) {}

EventPumpProgress::~EventPumpProgress() {
    // Shows a value the throttle held back, so the bar ends on the last reported value.
    if (m_bar && m_pending >= 0)
        m_bar->setValue(m_pending);
}

void EventPumpProgress::showValue(int value) {
    m_pending = -1;
    m_bar->setValue(value);
    m_sinceShown.start();
}

void EventPumpProgress::report(double fraction) {
    if (m_bar) {
        // Example: 0.456 gives lround(45.6) = 46; fractions below 0 or above 1 clamp to 0 or 100.
        const int value = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100.0));
        if (value == 100 || !m_sinceShown.isValid() || m_sinceShown.elapsed() >= PumpIntervalMs)
            showValue(value);
        else
            m_pending = value;
    }
    pumpEvents();
}

bool EventPumpProgress::stopRequested() {
    pumpEvents();
    return m_stop;
}

} // namespace orvex::platform
