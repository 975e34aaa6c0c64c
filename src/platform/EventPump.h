#pragma once
#include "base/Progress.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressBar;
class QWidget;

namespace orvex::platform {

/// Lets pending window events through (repaints, clicks on STOP), at most once every
/// PumpIntervalMs however often it is called, so that a tight loop does not spend its time in
/// the event loop. Call it only inside a command that holds a CommandGuard on its window.
void pumpEvents();
inline constexpr int PumpIntervalMs = 30;

/// Held by a window's command for as long as it runs. While any guard on a window is alive the
/// window cannot be closed or unloaded (the close is refused), so a command that lets events
/// through never finds its window gone; and a second guarded command of the same window is
/// refused, so a click that arrives while events are let through cannot start the command again.
/// A STOP button's handler takes no guard.
///
///     CommandGuard guard(this);
///     if (!guard)
///         return;
class CommandGuard {
  public:
    explicit CommandGuard(QWidget* window);
    ~CommandGuard();
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

    /// False when another guarded command of the window was already running: return at once.
    bool acquired() const { return !m_mark.isNull(); }
    explicit operator bool() const { return acquired(); }

    /// True while a guarded command of the window runs.
    static bool isBusy(const QWidget* window);

  private:
    QPointer<QObject> m_mark; // gone already when the window was destroyed with its parent
};

/// The windows' Progress: lets pending events through on every call (through pumpEvents), shows the
/// fraction on a progress bar (0 to 100) when given one, and answers stop once requestStop() ran,
/// which a STOP button's handler calls. A bar repaints itself at once on each new value, so it takes a
/// new value at most once every PumpIntervalMs, and 100 and the last value reported always.
class EventPumpProgress final : public orvex::Progress {
  public:
    explicit EventPumpProgress(QProgressBar* bar = nullptr);
    ~EventPumpProgress() override;
    EventPumpProgress(const EventPumpProgress&) = delete;
    EventPumpProgress& operator=(const EventPumpProgress&) = delete;
    void report(double fraction) override;
    bool stopRequested() override;
    void requestStop() { m_stop = true; }
    void clearStop() { m_stop = false; }

  private:
    void showValue(int value);

    QPointer<QProgressBar> m_bar;
    bool m_stop = false;
    QElapsedTimer m_sinceShown;
    int m_pending = -1; // a value not shown yet, -1 when none
};

} // namespace orvex::platform
