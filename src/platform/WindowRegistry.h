#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace orvex::platform {

class MdiFrame;

/// Where a window lives: inside the frame window, or as a window of its own (dialogs, pickers).
enum class WindowKind { Child, TopLevel };
enum class Modality { NonModal, Modal };
/// A window's state; the numbers are the ones the windows read and write.
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

/// The program's windows by name: one instance per name, made by the name's factory the first time
/// it is referred to (its constructor is its load step, the window stays hidden until shown), kept
/// in the collection of loaded windows until it is unloaded. The widget's objectName is its name.
///
/// Unloading closes the window, so its close handler runs and may refuse; a window whose command is
/// running (CommandGuard) always refuses. An unloaded window is out of the collection at once and
/// is deleted once control is back in the event loop, so code still running in it is safe; the
/// next reference makes a fresh instance. A window that closes itself (close()) or is closed by the
/// user is unloaded the same way; hide() only hides it.
class WindowRegistry : public QObject {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*()>;

    /// The process-wide registry.
    static WindowRegistry& instance();

    /// Makes a window known under `name`, built by `factory`.
    void registerWindow(const QString& name, Factory factory, WindowKind kind = WindowKind::Child);
    /// Makes a name known whose window is not built yet; window() gives nullptr for it.
    void declareWindow(const QString& name, WindowKind kind = WindowKind::Child);
    /// Keeps the window of that name open until it is unloaded: the user's close (its close button,
    /// Ctrl+F4, the window closing itself) is refused and the window keeps its content, while unload()
    /// (a design reset, the program's end) still closes it. Its sub-window shows neither a close button
    /// nor a system menu.
    void keepOpenUntilUnloaded(const QString& name);
    bool isKeptOpen(const QString& name) const;
    bool isRegistered(const QString& name) const;
    /// True when the name has a factory, so its window can be shown.
    bool isAvailable(const QString& name) const;
    /// The names that have a factory, sorted.
    QStringList availableWindows() const;
    /// The names declared without a factory, in the order they were declared.
    QStringList unavailableWindows() const;

    /// The frame that child windows live in; without one they are shown as windows of their own.
    void setFrame(MdiFrame* frame);
    MdiFrame* frame() const;

    /// The loaded window of that name, loading it (hidden) when it is not; nullptr when the name
    /// has no factory.
    QWidget* window(const QString& name);
    template <class W> W* window(const QString& name) { return qobject_cast<W*>(window(name)); }
    /// The loaded window of that name, or nullptr; never loads.
    QWidget* loaded(const QString& name) const;
    bool isLoaded(const QString& name) const { return loaded(name) != nullptr; }
    /// The loaded windows in the order they were loaded.
    QList<QWidget*> loadedWindows() const;

    /// Shows the window, loading it first when needed. A modal show returns when the window has
    /// been hidden or unloaded, and gives the window if it is still loaded then, else nullptr.
    /// A child window shown modally is shown as a window of its own above the frame.
    QWidget* show(const QString& name, Modality modality = Modality::NonModal);
    /// Unloads the window if it is loaded and shows a fresh instance. When the unload is refused
    /// (its command is running) the existing window is shown instead.
    QWidget* unloadAndShow(const QString& name, Modality modality = Modality::NonModal);
    /// Unloads a window; false when it refused (its close handler, or its command is running).
    /// A name that is not loaded counts as unloaded.
    bool unload(const QString& name);
    bool unload(QWidget* window);
    /// Unloads every loaded window, in load order; false when any refused.
    bool unloadAll();

    static WindowState windowState(QWidget* window);
    static void setWindowState(QWidget* window, WindowState state);

  signals:
    void windowLoaded(QWidget* window);
    void windowUnloaded(const QString& name);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Registration {
        QString name;
        Factory factory;
        WindowKind kind = WindowKind::Child;
        bool keptOpen = false;
    };
    struct Loaded {
        QString name;
        QPointer<QWidget> widget;
    };

    static QString key(const QString& name) { return name.toLower(); }
    void forget(QWidget* window);
    void runModal(QWidget* window);

    QHash<QString, Registration> m_registrations;
    QStringList m_declared;
    QList<Loaded> m_loaded;
    QPointer<MdiFrame> m_frame;
    QObject* m_forwarding = nullptr;
    QWidget* m_unloading = nullptr;
};

/// Shorthand for WindowRegistry::instance().
inline WindowRegistry& windows() {
    return WindowRegistry::instance();
}

} // namespace orvex::platform
