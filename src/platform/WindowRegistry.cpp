/*
 * Keeps window factories in a hash keyed by lower-cased name, and loaded instances in a list of
 * guarded pointers kept in load order. window() builds an instance, names it, installs the
 * registry as its event filter, and puts it either into the frame as a sub-window or under the
 * frame as a separate window; show() places and shows it, or runs it modally. Every Close of a
 * loaded window goes through eventFilter, which refuses it, or forwards it to the window and, if
 * the window accepts, forgets the window and schedules its deletion. unload() drives that same
 * path through close(); m_unloading and m_forwarding are saved and restored around nested calls.
 */
#include "platform/WindowRegistry.h"

#include "platform/EventPump.h"
#include "platform/MdiFrame.h"
#include "platform/WindowPlacement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace orvex::platform {

MdiFrame* WindowRegistry::frame() const {
    return m_frame;
}

namespace {

// Ends a modal show's event loop when its window is hidden.
class HideWatcher : public QObject {
  public:
    // The watcher is a child of the window, so it is destroyed together with the window.
    HideWatcher(QWidget* window, QEventLoop* loop) : QObject(window), m_loop(loop) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        // The Hide event is not consumed; the window still gets it.
        return false;
    }

  private:
    QEventLoop* m_loop;
};

} // namespace

WindowRegistry& WindowRegistry::instance() {
    // Built on first use and shared for the life of the process.
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString& name, Factory factory, WindowKind kind) {
    // Registering a name again keeps the kept-open mark it already had; a name that now has a
    // factory is no longer listed as declared.
    const bool keptOpen = isKeptOpen(name);
    m_registrations.insert(key(name), Registration{name, std::move(factory), kind, keptOpen});
    m_declared.removeAll(name);
}

void WindowRegistry::declareWindow(const QString& name, WindowKind kind) {
    // A name that already has a factory is never reset to having none.
    if (isAvailable(name))
        return;
    m_registrations.insert(key(name), Registration{name, nullptr, kind});
    if (!m_declared.contains(name))
        m_declared.append(name);
}

void WindowRegistry::keepOpenUntilUnloaded(const QString& name) {
    // Names that are not registered are ignored; for a window already loaded, the sub-window flags
    // are set only at load, while refusing its close is checked at each close.
    const auto it = m_registrations.find(key(name));
    if (it != m_registrations.end())
        it->keptOpen = true;
}

bool WindowRegistry::isKeptOpen(const QString& name) const {
    const auto it = m_registrations.find(key(name));
    return it != m_registrations.end() && it->keptOpen;
}

bool WindowRegistry::isRegistered(const QString& name) const {
    return m_registrations.contains(key(name));
}

bool WindowRegistry::isAvailable(const QString& name) const {
    const auto it = m_registrations.find(key(name));
    return it != m_registrations.end() && it->factory;
}

QStringList WindowRegistry::availableWindows() const {
    QStringList names;
    for (const Registration& registration : m_registrations)
        if (registration.factory)
            names.append(registration.name);
    // Hash order is arbitrary, so the names are sorted without regard to case.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList WindowRegistry::unavailableWindows() const {
    return m_declared;
}

void WindowRegistry::setFrame(MdiFrame* frame) {
    m_frame = frame;
}

QWidget* WindowRegistry::window(const QString& name) {
    // Looking up a loaded window first keeps each name to a single instance.
    if (QWidget* w = loaded(name))
        return w;
    const auto it = m_registrations.constFind(key(name));
    if (it == m_registrations.constEnd() || !it->factory)
        return nullptr;
    // The registration is copied before the factory runs, so the copied data stays valid even if
    // the factory changes the registrations.
    const Registration registration = *it;
    QWidget* w = registration.factory();
    if (!w)
        return nullptr;
    // eventFilter later looks up the kept-open mark through this objectName.
    w->setObjectName(registration.name);
    w->installEventFilter(this);
    m_loaded.append(Loaded{registration.name, w});
    if (registration.kind == WindowKind::Child && m_frame) {
        QMdiSubWindow* sub = m_frame->addChild(w);
        if (registration.keptOpen)
            // A sub-window draws its close button with its system menu, so both go.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMinMaxButtonsHint);
    } else if (m_frame && !w->parentWidget()) {
        // A separate window with no parent is placed under the frame but keeps its own platform
        // window.
        w->setParent(m_frame, w->windowFlags() | Qt::Window);
    }
    emit windowLoaded(w);
    return w;
}

QWidget* WindowRegistry::loaded(const QString& name) const {
    const QString k = key(name);
    for (const Loaded& entry : m_loaded)
        if (entry.widget && key(entry.name) == k)
            return entry.widget;
    return nullptr;
}

QList<QWidget*> WindowRegistry::loadedWindows() const {
    QList<QWidget*> list;
    for (const Loaded& entry : m_loaded)
        if (entry.widget)
            list.append(entry.widget);
    return list;
}

QWidget* WindowRegistry::show(const QString& name, Modality modality) {
    QWidget* w = window(name);
    if (!w)
        return nullptr;
    if (modality == Modality::Modal) {
        // The window may be unloaded during the modal loop; the guarded pointer turns null if it
        // is deleted.
        QPointer<QWidget> guarded(w);
        runModal(w);
        return guarded && loadedWindows().contains(guarded.data()) ? guarded.data() : nullptr;
    }
    QWidget* outer = outerWindow(w);
    // Only separate windows are centred over the frame's client area; a sub-window is placed by
    // keepInsideFrame.
    if (outer == w && m_frame)
        placeOverFrame(w, m_frame->mdiArea());
    w->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && sub != w) {
        sub->show();
        // Runs after show so the sub-window has a size and position to clamp.
        keepInsideFrame(w);
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        w->raise();
        w->activateWindow();
    }
    return w;
}

QWidget* WindowRegistry::unloadAndShow(const QString& name, Modality modality) {
    // When the old window refuses to unload, it is shown non-modally instead, whatever modality
    // was asked for.
    if (QWidget* old = loaded(name); old && !unload(old))
        return show(name, Modality::NonModal);
    return show(name, modality);
}

bool WindowRegistry::unload(const QString& name) {
    return unload(loaded(name));
}

bool WindowRegistry::unload(QWidget* window) {
    // A window that is not loaded already counts as unloaded.
    if (!window || !loadedWindows().contains(window))
        return true;
    if (CommandGuard::isBusy(window))
        return false;
    QPointer<QWidget> guarded(window);
    QWidget* outer = outerWindow(window);
    QWidget* outerUnloading = m_unloading;
    // eventFilter lets a kept-open window close only while it is the one marked here; the previous
    // mark is restored so nested unloads keep their own marks.
    m_unloading = window;
    const bool closed = outer->close();
    m_unloading = outerUnloading;
    if (!closed)
        return false;
    // A window without a platform window of its own may close without a close event.
    if (guarded && loadedWindows().contains(guarded.data())) {
        forget(guarded);
        // The outer widget is deleted, which for a child also deletes the sub-window around it.
        outer->deleteLater();
    }
    return true;
}

bool WindowRegistry::unloadAll() {
    bool all = true;
    for (QWidget* w : loadedWindows())
        all = unload(w) && all;
    return all;
}

WindowState WindowRegistry::windowState(QWidget* window) {
    const QWidget* outer = outerWindow(window);
    if (!outer)
        return WindowState::Normal;
    if (outer->isMinimized())
        return WindowState::Minimized;
    if (outer->isMaximized())
        return WindowState::Maximized;
    return WindowState::Normal;
}

void WindowRegistry::setWindowState(QWidget* window, WindowState state) {
    QWidget* outer = outerWindow(window);
    if (!outer)
        return;
    // A hidden window gets only the state flag, so it is not shown as a side effect.
    if (!outer->isVisible()) {
        outer->setWindowState(state == WindowState::Minimized   ? Qt::WindowMinimized
                              : state == WindowState::Maximized ? Qt::WindowMaximized
                                                                : Qt::WindowNoState);
        return;
    }
    switch (state) {
    case WindowState::Minimized:
        outer->showMinimized();
        break;
    case WindowState::Maximized:
        outer->showMaximized();
        break;
    case WindowState::Normal:
        outer->showNormal();
        break;
    }
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
    // The event the filter sends to the window itself comes back through here, and this check lets
    // it pass to the window.
    if (event->type() != QEvent::Close || watched == m_forwarding)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !loadedWindows().contains(w))
        return false;
    if (CommandGuard::isBusy(w) || (w != m_unloading && isKeptOpen(w->objectName()))) {
        // The event is ignored and swallowed, so the close is refused.
        event->ignore();
        return true;
    }
    // Let the window's own close handler decide first; unload only when it accepted.
    QObject* outerForwarding = m_forwarding;
    m_forwarding = watched;
    QPointer<QWidget> guarded(w);
    QCoreApplication::sendEvent(watched, event);
    m_forwarding = outerForwarding;
    // guarded turns null if the window's own handler deleted it.
    if (guarded && event->isAccepted()) {
        QWidget* outer = outerWindow(guarded);
        forget(guarded);
        // The frame around a closed child goes from the screen at once, so the next child takes over.
        if (outer != guarded.data())
            outer->hide();
        outer->deleteLater();
    }
    // Returning true stops a second delivery; the window has already received the event once.
    return true;
}

void WindowRegistry::forget(QWidget* window) {
    for (qsizetype i = 0; i < m_loaded.size(); ++i) {
        if (m_loaded[i].widget == window) {
            const QString name = m_loaded[i].name;
            m_loaded.removeAt(i);
            window->removeEventFilter(this);
            // The signal carries the name, because the widget is about to be deleted.
            emit windowUnloaded(name);
            return;
        }
    }
}

void WindowRegistry::runModal(QWidget* window) {
    QPointer<QWidget> guarded(window);
    if (QWidget* outer = outerWindow(window); outer != window) {
        // A modal window cannot stay inside the frame: take it out and give it a frame of its own.
        auto* sub = static_cast<QMdiSubWindow*>(outer);
        // Detaching the window first means that deleting the sub-window does not delete the
        // window.
        sub->setWidget(nullptr);
        sub->deleteLater();
        // Without a frame, the window becomes a dialog with no parent.
        window->setParent(m_frame, Qt::Dialog);
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        if (m_frame)
            placeOverFrame(dialog, m_frame->mdiArea());
        // A QDialog runs its own loop and returns when it is closed.
        dialog->exec();
        return;
    }
    QEventLoop loop;
    auto* watcher = new HideWatcher(window, &loop);
    // The loop ends on Hide or on destruction, whichever comes first.
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    if (m_frame)
        placeOverFrame(window, m_frame->mdiArea());
    window->show();
    // The loop runs only if the window is still visible after show; otherwise it would wait for a
    // Hide that has already happened.
    if (guarded && guarded->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guarded) {
        // The watcher is deleted by hand only while the window exists; if the window was
        // destroyed, the watcher went with it as its child.
        delete watcher;
        guarded->setWindowModality(Qt::NonModal);
    }
}

} // namespace orvex::platform
