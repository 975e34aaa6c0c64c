#include "platform/CommandFailure.h"

#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <string>
#include <vector>
#include <new>

namespace orvex::platform {

namespace {

DesignKeeper& keeper() {
    static DesignKeeper k;
    return k;
}

// How deep Application::notify is nested, and the depths at which running commands let events
// through: an event delivered one level below such a depth was let through by that command.
int g_notifyDepth = 0;
std::vector<int>& pumpDepths() {
    static std::vector<int> depths;
    return depths;
}

bool insideBusyWindow(const QObject* receiver) {
    for (const QObject* o = receiver; o; o = o->parent())
        if (o->isWidgetType() && CommandGuard::isBusy(static_cast<const QWidget*>(o)))
            return true;
    return false;
}

QString caption(QString text) {
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

// The window of the program that the receiver belongs to, if it belongs to a loaded one.
QWidget* ownWindow(const QObject* receiver) {
    const QObject* o = receiver;
    while (o && !o->isWidgetType())
        o = o->parent();
    const auto* widget = static_cast<const QWidget*>(o);
    if (!widget)
        return nullptr;
    for (QWidget* window : windows().loadedWindows())
        if (window && (window == widget || window->isAncestorOf(widget)))
            return window;
    return nullptr;
}

// Events that a user or a timer turns into a command; only these are worth a copy of the design
// beforehand. Painting, moving and layout never change the design.
bool startsCommand(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::Wheel:
    case QEvent::FocusOut:
    case QEvent::Close:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

QString failureText(const QString& command, const QString& reason) {
    QString text = command.isEmpty() ? QStringLiteral("The command") : QLatin1Char('"') + command + QLatin1Char('"');
    text += QStringLiteral(" could not be completed");
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason.left(200);
    return text + QStringLiteral(".\nThe design is as it was before.");
}

void clearPictures(QWidget* window) {
    if (!window)
        return;
    for (PictureBox* picture : window->findChildren<PictureBox*>())
        picture->cls();
}

// What is left to do once a command has failed: the design back, the window's pictures cleared, and
// one message. A failure while painting or laying out is told once and after the event, since a
// message shown inside a paint would paint again.
void recover(const QPointer<QObject>& receiver, const QString& command, const DesignRestorer& restore,
             const QString& reason, bool duringCommand) {
    if (restore) {
        try {
            restore();
        } catch (...) {
            // The copy is of a design that was valid; should putting it back fail, the message below
            // still tells the user, and the program goes on.
        }
    }
    QWidget* window = ownWindow(receiver.data());
    try {
        clearPictures(window);
    } catch (...) {
    }
    const QString text = failureText(command, reason);
    if (duringCommand) {
        msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QString(), nullptr);
        return;
    }
    static QSet<QString> told;
    if (told.contains(text))
        return;
    told.insert(text);
    QTimer::singleShot(0, qApp, [text] { msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation); });
}

bool guarded(QObject* receiver, const std::function<void()>& body, bool duringCommand) {
    const QPointer<QObject> target(receiver);
    // The name is taken before the command runs: a menu's current item or the receiver itself may
    // be gone by the time it fails.
    const QString command = duringCommand ? commandName(receiver) : QString();
    DesignRestorer restore;
    if (duringCommand && keeper().snapshot)
        restore = keeper().snapshot();
    try {
        body();
        return true;
    } catch (const std::bad_alloc&) {
        recover(target, command, restore, QStringLiteral("not enough memory"), duringCommand);
    } catch (const std::exception& e) {
        recover(target, command, restore, QString::fromStdString(e.what()).trimmed(), duringCommand);
    } catch (...) {
        recover(target, command, restore, QString(), duringCommand);
    }
    return false;
}

} // namespace

void setDesignKeeper(DesignKeeper k) {
    keeper() = std::move(k);
}

QString designLockedText() {
    return QStringLiteral("The design cannot change while a computation runs: press STOP or wait for it "
                          "to end, then repeat the change.");
}

PumpScope::PumpScope() {
    pumpDepths().push_back(g_notifyDepth);
}

PumpScope::~PumpScope() {
    pumpDepths().pop_back();
}

QString commandName(const QObject* receiver) {
    if (!receiver)
        return {};
    QString name;
    if (const auto* button = qobject_cast<const QAbstractButton*>(receiver))
        name = caption(button->text());
    else if (const auto* action = qobject_cast<const QAction*>(receiver))
        name = caption(action->text());
    else if (const auto* menu = qobject_cast<const QMenu*>(receiver))
        name = menu->activeAction() ? caption(menu->activeAction()->text()) : caption(menu->title());
    else if (const auto* bar = qobject_cast<const QMenuBar*>(receiver))
        name = bar->activeAction() ? caption(bar->activeAction()->text()) : QString();
    const QWidget* window = ownWindow(receiver);
    if (name.isEmpty() && window == receiver)
        name = caption(window->windowTitle());
    if (name.isEmpty())
        name = receiver->objectName();
    if (window && window != receiver) {
        const QString title = caption(window->windowTitle());
        if (!title.isEmpty())
            name = name.isEmpty() ? title : title + QStringLiteral(": ") + name;
    }
    return name;
}

bool runGuarded(QObject* receiver, const std::function<void()>& body) {
    return guarded(receiver, body, true);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    ++g_notifyDepth;
    struct Leave {
        ~Leave() { --g_notifyDepth; }
    } leave;
    const bool command = startsCommand(event->type());
    bool handled = false;
    const auto deliver = [&] { handled = QApplication::notify(receiver, event); };
    // A command let through by a running computation, outside the computation's own window (whose
    // STOP it may be), must leave the design alone.
    const bool letThrough = command && !pumpDepths().empty() && pumpDepths().back() == g_notifyDepth - 1 &&
                            keeper().fingerprint && keeper().snapshot && !insideBusyWindow(receiver);
    if (!letThrough) {
        guarded(receiver, deliver, command);
        return handled;
    }
    const std::string before = keeper().fingerprint();
    const DesignRestorer restore = keeper().snapshot();
    if (!guarded(receiver, deliver, command))
        return handled;
    if (keeper().fingerprint() != before) {
        restore();
        msgBox(designLockedText(), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    return handled;
}

} // namespace orvex::platform
