#include "platform/MdiFrame.h"

#include "platform/CtrlResizer.h"
#include "platform/WindowsMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace orvex::platform {

namespace {

// The outer size a child window had when it came into the frame, for windows the resizer never recorded.
constexpr const char* kFormSizeProperty = "orvexFormSize";

// Activation changes a child's state too; only a change between normal, maximised and minimised resizes it.
bool maximisedOrMinimisedChanged(QMdiSubWindow* sub) {
    static constexpr const char* kShownState = "orvexShownState";
    const int state = int(sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    if (sub->property(kShownState).toInt() == state)
        return false;
    sub->setProperty(kShownState, state);
    return true;
}

} // namespace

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
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        sub->disconnect(this);
        sub->removeEventFilter(this);
    }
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
    sub->setProperty(kFormSizeProperty, sub->size());
    sub->installEventFilter(this);
    // Whichever way a child goes (its close button, Ctrl+F4, its own Exit, an unload), the frame is not
    // left without an active child while others are open.
    connect(sub, &QObject::destroyed, this, &MdiFrame::activateTopChildLater);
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

QSize MdiFrame::formSize(QMdiSubWindow* sub) {
    if (const QSize recorded = recordedFormSize(sub->widget()); recorded.isValid())
        return recorded;
    const QSize own = sub->property(kFormSizeProperty).toSize();
    return own.isValid() ? own : sub->size();
}

void MdiFrame::cascade() {
    QList<QMdiSubWindow*> stack;
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized() && sub->widget())
            stack.append(sub);
    if (stack.isEmpty())
        return;
    QMdiSubWindow* active = m_area->currentSubWindow();
    const QSize area = m_area->viewport()->size();
    const int step =
        std::max(1, stack.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, stack.first()));
    // Bottom of the stack first, so that the window on top stays on top, lowest and furthest right.
    QPoint place(0, 0);
    for (QMdiSubWindow* sub : std::as_const(stack)) {
        if (sub->isMaximized())
            sub->showNormal();
        const QSize size = formSize(sub).boundedTo(area);
        if (place != QPoint(0, 0) &&
            (place.x() + size.width() > area.width() || place.y() + size.height() > area.height()))
            place = QPoint(0, 0);
        sub->setGeometry(QRect(place, size));
        sub->raise();
        place += QPoint(step, step);
    }
    if (active)
        m_area->setActiveSubWindow(active);
}

void MdiFrame::activateTopChildLater() {
    QTimer::singleShot(0, this, &MdiFrame::activateTopChild);
}

void MdiFrame::activateTopChild() {
    QMdiSubWindow* active = m_area->currentSubWindow();
    if (active && active->isVisible() && active->widget() && !active->widget()->isHidden())
        return;
    const QList<QMdiSubWindow*> stack = m_area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (sub != active && sub->isVisible() && sub->widget() && !sub->widget()->isHidden()) {
            m_area->setActiveSubWindow(sub);
            return;
        }
    }
}

bool MdiFrame::eventFilter(QObject* watched, QEvent* event) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
        if (event->type() == QEvent::Hide)
            activateTopChildLater();
        // A child made smaller than its form (a small frame, Tile) keeps every control inside it, also when
        // it does not stretch its controls itself.
        else if (event->type() == QEvent::Resize && sub->widget())
            ShrinkFormControls(sub->widget());
        // Maximising or restoring resizes the window while the toolkit has it hidden from its own resize
        // handling: once the new size has settled, the window is told it, so its controls follow.
        else if (event->type() == QEvent::WindowStateChange && sub->widget() &&
                 maximisedOrMinimisedChanged(sub))
            QTimer::singleShot(0, sub, [window = QPointer<QWidget>(sub->widget())] {
                if (!window || !window->isVisible())
                    return;
                ShrinkFormControls(window);
                QResizeEvent resize(window->size(), window->size());
                QCoreApplication::sendEvent(window, &resize);
            });
    }
    return QMainWindow::eventFilter(watched, event);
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
