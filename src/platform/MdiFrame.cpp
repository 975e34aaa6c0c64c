#include "platform/MdiFrame.h"

#include "platform/WindowsMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace orvex::platform {

MdiFrame::MdiFrame(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this)) {
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { refreshMenus(); });
    // Ctrl+F4 closes the active child window, as the child's own close button does.
    auto* closeChild = new QAction(this);
    closeChild->setObjectName(QStringLiteral("CloseActiveChild"));
    closeChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    closeChild->setShortcutContext(Qt::WindowShortcut);
    addAction(closeChild);
    connect(closeChild, &QAction::triggered, this, [this] {
        if (QMdiSubWindow* sub = m_area->activeSubWindow())
            sub->close();
    });
}

MdiFrame::~MdiFrame() {
    // The children go after this part of the frame; they must not call back into it.
    m_area->disconnect(this);
}

QMdiSubWindow* MdiFrame::addChild(QWidget* window) {
    if (QMenuBar* bar = menuBarOf(window))
        bar->hide();
    const bool wasHidden = window->isHidden();
    const QSize size = window->size();
    QMdiSubWindow* sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The sub-window's own menu binds the frame's Ctrl+F4 as well, and a key with two owners does nothing.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0)
                action->setShortcuts(keys);
        }
    // The sub-window takes the size the window gave itself, with its frame around it.
    const QMargins frame = sub->contentsMargins();
    sub->resize(size.grownBy(frame));
    if (wasHidden)
        sub->hide();
    return sub;
}

QWidget* MdiFrame::activeChild() const {
    QMdiSubWindow* sub = m_area->currentSubWindow();
    return sub && sub->isVisible() ? sub->widget() : nullptr;
}

QList<QWidget*> MdiFrame::childWindows() const {
    QList<QWidget*> list;
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            list.append(sub->widget());
    return list;
}

void MdiFrame::activateChild(QWidget* window) {
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (sub->widget() == window) {
            if (sub->isMinimized())
                sub->showNormal();
            m_area->setActiveSubWindow(sub);
        }
}

QMenuBar* MdiFrame::menuBarOf(QWidget* window) {
    return window ? window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MdiFrame::cascade() {
    m_area->cascadeSubWindows();
}

void MdiFrame::tileHorizontally() {
    QList<QMdiSubWindow*> tiles;
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            tiles.append(sub);
    if (tiles.isEmpty())
        return;
    const QSize area = m_area->viewport()->size();
    const int n = int(tiles.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = tiles[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int top = area.height() * i / n;
        const int bottom = area.height() * (i + 1) / n;
        sub->setGeometry(0, top, area.width(), bottom - top);
    }
}

void MdiFrame::arrangeIcons() {
    const QSize area = m_area->viewport()->size();
    int x = 0;
    int y = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible() || !sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        sub->move(x, y - size.height());
        x += size.width();
    }
}

void MdiFrame::setWindowListMenu(QMenu* menu) {
    m_windowListMenu = menu;
    m_windowListItems.clear();
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &MdiFrame::fillWindowList);
}

void MdiFrame::fillWindowList() {
    if (!m_windowListMenu)
        return;
    for (QAction* item : std::as_const(m_windowListItems)) {
        m_windowListMenu->removeAction(item);
        delete item;
    }
    m_windowListItems = addChildWindowItems(*m_windowListMenu, *this);
    if (!m_windowListItems.isEmpty())
        m_windowListItems.prepend(m_windowListMenu->insertSeparator(m_windowListItems.first()));
}

void MdiFrame::refreshMenus() {
    QMenuBar* childBar = menuBarOf(activeChild());
    if (childBar && childBar->actions().isEmpty())
        childBar = nullptr;
    if (m_childMenusShown && childBar && childBar == m_shownChildBar)
        return;
    if (!m_childMenusShown && !childBar)
        return;
    QMenuBar* bar = menuBar();
    if (!m_childMenusShown) {
        m_frameMenus.clear();
        for (QAction* action : bar->actions())
            m_frameMenus.append(action);
    }
    for (QAction* action : bar->actions())
        bar->removeAction(action);
    if (childBar) {
        bar->addActions(childBar->actions());
        childBar->hide();
        // A closing child can go without a new activation being signalled (after a message box, say):
        // its menus leave the bar with it, and the frame's own must come back rather than none.
        connect(childBar, &QObject::destroyed, this, &MdiFrame::refreshMenus,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    } else {
        for (const QPointer<QAction>& action : std::as_const(m_frameMenus))
            if (action)
                bar->addAction(action);
    }
    m_shownChildBar = childBar;
    m_childMenusShown = childBar != nullptr;
}

} // namespace orvex::platform
