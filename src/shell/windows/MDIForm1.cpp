/*
 * Builds the program's frame window from the menu and toolbar tables, keeps one process-wide
 * pointer to it and hands it to the window registry. The constructor builds the menus, then the
 * toolbar, then declares every window a command names, so every action exists before anything
 * looks one up. Menu actions are kept by control name and toolbar actions by their 1-based
 * position. Menu and toolbar clicks reach runCommand through runMenuCommand or
 * Toolbar1_ButtonClick, and closing the frame goes through MDIForm_QueryUnload, which may refuse.
 */
#include "shell/windows/MDIForm1.h"

#include "platform/Dialogs.h"
#include "platform/WindowRegistry.h"
#include "shell/ToolbarTable.h"
#include "shell/windows/ToolbarIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace orvex::shell {

using platform::windows;

namespace {

// QPointer becomes null when the frame is destroyed, so instance() returns nullptr after a close
// and load() then makes a new frame.
QPointer<MDIForm1> g_frame;

// The table text is passed with its length, so a string_view without a terminating null converts
// correctly.
QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

} // namespace

MDIForm1::MDIForm1(QWidget* parent) : platform::MdiFrame(parent) {
    setObjectName("MDIForm1");
    setWindowTitle("ORVEX- Optical Design and Analysis Software");
    // Picture 18 in the toolbar picture list is the telescope drawing.
    setWindowIcon(toolbarIcon(18));
    buildMenus();
    buildToolbar();
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(true);
    declareCommandWindows();
    // The pointer is set only after menus, toolbar and window declarations are done, so instance()
    // never returns a half-built frame.
    g_frame = this;
    windows().setFrame(this);
}

MDIForm1::~MDIForm1() {
    // The registry entry is cleared only when it still points here, so a newer frame that has
    // replaced this one stays registered.
    if (windows().frame() == this)
        windows().setFrame(nullptr);
}

MDIForm1* MDIForm1::instance() {
    return g_frame;
}

// Returns the existing frame if there is one. Otherwise it makes a frame that deletes itself when
// closed, sizes it to 90% of the primary screen's available area and centres it. For a 1920 by
// 1040 area that is 1728 by 936 at (96, 52) from the area's corner.
MDIForm1* MDIForm1::load() {
    if (g_frame)
        return g_frame;
    auto* frame = new MDIForm1;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Destroying the frame ends the event loop. WA_DeleteOnClose destroys it after an accepted
    // close.
    connect(frame, &QObject::destroyed, qApp, &QCoreApplication::quit);
    // Without a primary screen the frame keeps Qt's default size and position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frame->resize(area.width() * 9 / 10, area.height() * 9 / 10);
        frame->move(area.left() + area.width() / 20, area.top() + area.height() / 20);
    }
    frame->show();
    return frame;
}

// Reads the table in order. A row with an empty parent becomes a menu-bar entry, a row that has
// items of its own becomes a submenu, and any other row becomes a command or separator.
void MDIForm1::buildMenus() {
    QHash<QString, QMenu*> menus;
    for (const MenuItem& item : menuTable()) {
        const QString control = text(item.control);
        const QString caption = text(item.caption);
        QAction* action = nullptr;
        if (item.parent.empty()) {
            QMenu* menu = menuBar()->addMenu(caption);
            menu->setObjectName(control);
            menus.insert(control, menu);
            action = menu->menuAction();
        } else {
            // A parent row must come earlier in the table; otherwise this lookup finds no menu.
            QMenu* parent = menus.value(text(item.parent));
            if (item.isSeparator()) {
                action = parent->addSeparator();
            } else if (hasItems(item.control)) {
                QMenu* submenu = parent->addMenu(caption);
                submenu->setObjectName(control);
                menus.insert(control, submenu);
                action = submenu->menuAction();
            } else {
                action = parent->addAction(caption);
                const std::string_view id = item.control;
                // The lambda keeps the string_view itself, so the table's text must stay alive as
                // long as the action does.
                connect(action, &QAction::triggered, this, [this, id] { runMenuCommand(id); });
            }
        }
        // Every row is stored under its control name, including separators and menu openers. A
        // later row with the same name replaces the earlier entry in m_items.
        action->setObjectName(control);
        action->setEnabled(!item.offAtStart);
        m_items.insert(control, action);
    }
    // Gives the window list to the menu named MnuWindows; value() yields nullptr when the table
    // has no such menu.
    setWindowListMenu(menus.value("MnuWindows"));
}

// Adds one action per table row, separators included, so position n in m_buttons is row n of the
// table.
void MDIForm1::buildToolbar() {
    m_toolbar = addToolBar("Toolbar1");
    m_toolbar->setObjectName("Toolbar1");
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarButton& button : toolbarTable()) {
        QAction* action = nullptr;
        if (button.isSeparator()) {
            action = m_toolbar->addSeparator();
        } else {
            const QString key = text(button.key);
            action = m_toolbar->addAction(toolbarIcon(button.picture), text(button.tooltip));
            action->setObjectName(key);
            action->setToolTip(text(button.tooltip));
            // The click passes the button's key, which Toolbar1_ButtonClick looks up again in the
            // table.
            connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        }
        action->setEnabled(button.enabledAtStart);
        m_buttons.append(action);
    }
}

// Every window a command opens is known to the registry from the start, so that the list of windows
// still to be built is complete and a command can tell "not built yet" from a wrong name.
void MDIForm1::declareCommandWindows() {
    // Skips empty names (rows that open no window) and names already registered, so a window named
    // by several rows is declared once.
    auto declare = [](std::string_view name) {
        if (!name.empty() && !windows().isRegistered(text(name)))
            windows().declareWindow(text(name));
    };
    // These two windows are opened by name in the command code rather than through a table row.
    declare("Frmdati");
    declare("Frmnumsup");
    for (const MenuItem& item : menuTable())
        declare(item.command.window);
    for (const ToolbarButton& button : toolbarTable())
        declare(button.command.window);
}

// Returns false for an unknown control or a row without a command. Otherwise every '&' is removed
// from the caption to name the command in messages: " E&xit " becomes "Exit".
bool MDIForm1::runMenuCommand(std::string_view control) {
    const MenuItem* item = findMenuItem(control);
    if (!item || item->command.isEmpty())
        return false;
    QString name = text(item->caption).remove('&').trimmed();
    runCommand(item->command, name);
    return true;
}

// Both the row (whose tooltip names the command) and its command are needed. A separator or an
// unknown key leaves one of them null, and nothing runs.
void MDIForm1::Toolbar1_ButtonClick(const QString& key) {
    const std::string utf8 = key.toStdString();
    const ToolbarButton* button = findToolbarKey(utf8);
    const Command* command = toolbarCommand(utf8);
    if (!button || !command)
        return;
    runCommand(*command, text(button->tooltip));
}

// Names that have no action and indices outside the toolbar are skipped. The button range runs
// from FirstDesignButton to LastDesignButton, both ends included.
void MDIForm1::enableDesignCommands() {
    for (std::string_view control : commandsNeedingDesign())
        if (QAction* action = menuItem(control))
            action->setEnabled(true);
    for (int index = FirstDesignButton; index <= LastDesignButton; ++index)
        setToolbarButtonEnabled(index, true);
}

void MDIForm1::disableAnalyses() {
    for (std::string_view control : analysisCommands())
        if (QAction* action = menuItem(control))
            action->setEnabled(false);
    for (int index : analysisButtons())
        setToolbarButtonEnabled(index, false);
}

void MDIForm1::setToolbarButtonEnabled(int index, bool enabled) {
    if (QAction* button = toolbarButton(index))
        button->setEnabled(enabled);
}

bool MDIForm1::isToolbarButtonEnabled(int index) const {
    const QAction* button = toolbarButton(index);
    return button && button->isEnabled();
}

QAction* MDIForm1::menuItem(std::string_view control) const {
    return m_items.value(text(control));
}

QAction* MDIForm1::toolbarButton(int index) const {
    // Index 1 is m_buttons[0]; 0, negative numbers and numbers past the last button give nullptr.
    return index >= 1 && index <= m_buttons.size() ? m_buttons[index - 1] : nullptr;
}

QStatusBar* MDIForm1::StatusBar1() const {
    return statusBar();
}

void MDIForm1::MDIForm_QueryUnload(bool& cancel, int) {
    using platform::MsgButtons;
    using platform::MsgIcon;
    using platform::MsgResult;
    // Any answer but Yes cancels the close.
    if (platform::msgBox("Do  you want to exit ?", MsgButtons::YesNo, MsgIcon::None, windowTitle(), this) !=
        MsgResult::Yes) {
        cancel = true;
        return;
    }
    // A window whose computation is running cannot go; the program keeps running until it has ended.
    cancel = refuseWhileComputing() || !confirmDiscardDesign() || !windows().unloadAll();
}

// Qt's close request goes through the query. Ignoring the event keeps the frame open; accepting it
// lets WA_DeleteOnClose delete the frame when load() made it.
void MDIForm1::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    MDIForm_QueryUnload(cancel, 0);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

} // namespace orvex::shell
