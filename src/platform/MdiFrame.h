#pragma once
#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;

namespace orvex::platform {

/// The frame window that holds the program's child windows.
///
/// A child window that has menus of its own creates a QMenuBar as a direct child of itself; the
/// frame keeps that bar hidden and, while the child is the active one, shows its menus in the
/// frame's menu bar in place of the frame's own. The frame's menus return when a child without
/// menus, or no child, is active. The frame's own menus are those in its menu bar before the
/// first child with menus becomes active.
class MdiFrame : public QMainWindow {
    Q_OBJECT
  public:
    explicit MdiFrame(QWidget* parent = nullptr);
    ~MdiFrame() override;

    QMdiArea* mdiArea() const { return m_area; }
    /// Puts a window into the frame (hidden until shown) and returns its sub-window.
    QMdiSubWindow* addChild(QWidget* window);
    /// The active child window, or the last one that was active while the frame is inactive;
    /// nullptr when there is none.
    QWidget* activeChild() const;
    /// The child windows in the order they came into the frame.
    QList<QWidget*> childWindows() const;
    void activateChild(QWidget* window);

    /// The menu bar a child window declared, or nullptr.
    static QMenuBar* menuBarOf(QWidget* window);

    /// Steps the visible child windows that are not minimised down and right by a title bar's height, each
    /// at its form size (the size its controls were laid out for) or the client area's, if that is smaller;
    /// the window on top stays on top. A cascade that would reach past the client area starts again
    /// at its top left corner.
    void cascade();
    /// Gives each visible child that is not minimised the frame's full width and an equal share
    /// of its height, one below the other.
    void tileHorizontally();
    /// Lines up the minimised children along the bottom of the frame, left to right.
    void arrangeIcons();

    /// Makes `menu` the Window menu: each time it opens, the visible child windows are listed after
    /// its own items, the active one checked; choosing one activates it.
    void setWindowListMenu(QMenu* menu);
    /// Shows the menus of the active child, or the frame's own; called whenever the active child
    /// changes, and by a child that rebuilt its menu bar.
    void refreshMenus();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillWindowList();
    /// Makes the top visible child active when the active one has gone or been hidden.
    void activateTopChild();
    void activateTopChildLater();
    static QSize formSize(QMdiSubWindow* sub);

    QMdiArea* m_area;
    QList<QPointer<QAction>> m_frameMenus;
    QPointer<QMenuBar> m_shownChildBar;
    bool m_childMenusShown = false;
    QPointer<QMenu> m_windowListMenu;
    QList<QAction*> m_windowListItems;
};

} // namespace orvex::platform
