#pragma once
#include <QApplication>

#include <functional>
#include <string>

class QEvent;
class QObject;

namespace orvex::platform {

/// Puts the design back as it was when it was taken.
using DesignRestorer = std::function<void()>;

/// How the guard reaches the design: a copy that can be put back, and a text that differs whenever the
/// design does. The program registers the workspace's at start-up; without them nothing is copied.
struct DesignKeeper {
    std::function<DesignRestorer()> snapshot;
    std::function<std::string()> fingerprint;
};
void setDesignKeeper(DesignKeeper keeper);

/// The name a user knows the command by that `receiver` was running: a button's or menu item's
/// caption, else the control's name, with its window's caption.
QString commandName(const QObject* receiver);

/// Runs `body` as one command of `receiver`'s window: an error that escapes it is shown as a short
/// message naming the command, the design is put back as it was before, and the window's pictures
/// are cleared so that nothing half drawn looks current. False when the command failed.
bool runGuarded(QObject* receiver, const std::function<void()>& body);

/// Held while a running command lets pending events through (pumpEvents). A command those events
/// start in another window may not change the design the running one works on: a change it makes is
/// undone with a message, as if the command had been refused.
class PumpScope {
  public:
    PumpScope();
    ~PumpScope();
    PumpScope(const PumpScope&) = delete;
    PumpScope& operator=(const PumpScope&) = delete;
};

/// The text shown when a change of the design was refused because a computation was running.
QString designLockedText();

/// The program's application object: every event, and so every window command (menu item, button,
/// key, toolbar, grid edit, timer), is delivered through runGuarded, so no error ends the program.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orvex::platform
