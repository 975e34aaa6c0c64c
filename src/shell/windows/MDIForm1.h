#pragma once
#include "platform/MdiFrame.h"
#include "shell/MenuTable.h"

#include <QHash>
#include <QList>
#include <QString>

#include <string_view>

class QAction;
class QCloseEvent;
class QMenu;
class QStatusBar;
class QToolBar;

namespace orvex::shell {

/// The frame window: the menu bar and toolbar built from their tables, the status bar, the child
/// windows. Every command opens its window through the window registry, so a window that a later
/// part of the program registers is reached by its menu item and button without touching the frame.
class MDIForm1 : public platform::MdiFrame {
    Q_OBJECT
  public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    /// The frame of the running program, or nullptr while there is none.
    static MDIForm1* instance();
    /// The frame of the running program, made, placed and shown when there is none yet.
    static MDIForm1* load();

    /// Runs the command of the menu item with that control name; false when there is no such command.
    bool runMenuCommand(std::string_view control);
    /// The toolbar's click: runs the command of the button with that key (exact case); a separator
    /// or an unknown key does nothing.
    void Toolbar1_ButtonClick(const QString& key);

    /// Enables the 50 menu commands that need a design and the toolbar buttons 3 to 22; the update
    /// calls it first, every time it runs. Nothing disables those menu commands again.
    void enableDesignCommands();
    /// Disables the analysis menu's commands that need a design and the toolbar buttons that open
    /// them: a failed update leaves no design to analyse. The next update enables them again.
    void disableAnalyses();
    void setToolbarButtonEnabled(int index, bool enabled);
    bool isToolbarButtonEnabled(int index) const;

    /// The action of a menu item (for a menu or a submenu, the item that opens it), or nullptr.
    QAction* menuItem(std::string_view control) const;
    /// The toolbar button with that index (1 to 23; separators included), or nullptr.
    QAction* toolbarButton(int index) const;
    QToolBar* Toolbar1() const { return m_toolbar; }
    QStatusBar* StatusBar1() const;

    /// The close question. `cancel` comes back true when the program is to keep running.
    void MDIForm_QueryUnload(bool& cancel, int unloadMode);

    // The handlers other windows call: the toolbar's spot buttons, and the telescope selector's
    // pre-design choices.
    void MnuAnlSpot_Click() { runMenuCommand("MnuAnlSpot"); }
    void MnuAnlMultiSpot_Click() { runMenuCommand("MnuAnlMultiSpot"); }
    void MnuTelDesNewton_Click() { runMenuCommand("MnuTelDesNewton"); }
    void MnuTelDesCass_Click() { runMenuCommand("MnuTelDesCass"); }
    void MnuTelDesGreg_Click() { runMenuCommand("MnuTelDesGreg"); }
    void MnuTelDesCouder_Click() { runMenuCommand("MnuTelDesCouder"); }
    void MnuTelDesClassicSchmidt_Click() { runMenuCommand("MnuTelDesClassicSchmidt"); }
    void MnuTelDesWright_Click() { runMenuCommand("MnuTelDesWright"); }
    void MnuTelDesCompactSCspherical_Click() { runMenuCommand("MnuTelDesCompactSCspherical"); }
    void MnuTelDesCompactSC_Click() { runMenuCommand("MnuTelDesCompactSC"); }
    void MnuTelDesBaker_Click() { runMenuCommand("MnuTelDesBaker"); }
    void MnuTelDesMonocentric_Click() { runMenuCommand("MnuTelDesMonocentric"); }
    void MnuTelDesMaksutov_Click() { runMenuCommand("MnuTelDesMaksutov"); }
    void MnuTelDesMakCass_Click() { runMenuCommand("MnuTelDesMakCass"); }
    void MnuTelDesLurieSpher_Click() { runMenuCommand("MnuTelDesLurieSpher"); }
    void MnuTelDesLurieAspheric_Click() { runMenuCommand("MnuTelDesLurieAspheric"); }
    void MnuTelDesHCassSpher_Click() { runMenuCommand("MnuTelDesHCassSpher"); }
    void MnuTelDesHCassAspher_Click() { runMenuCommand("MnuTelDesHCassAspher"); }
    void MnuTelDesDoubl_Click() { runMenuCommand("MnuTelDesDoubl"); }
    void MnuTelDesTripl_Click() { runMenuCommand("MnuTelDesTripl"); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void declareCommandWindows();

    // Running commands (MDIForm1Commands.cpp).
    void runCommand(const Command& command, const QString& name);
    void runAction(const Command& command, const QString& name);
    void openWindow(const Command& command, const QString& name);
    void newDesign(const QString& name);
    void preDesign(const Command& command, const QString& name);
    void scaleSystem(const QString& name);
    void makeFocal(const QString& name);
    bool startFromEmptyDesign(const QString& next, const QString& name);
    bool mayStartFromEmptyDesign(const QString& next, const QString& name);
    bool clearToEmptyDesign();
    bool refuseWhileComputing();
    bool confirmDiscardDesign();
    void notAvailable(const QString& name);

    QHash<QString, QAction*> m_items;
    QList<QAction*> m_buttons;
    QToolBar* m_toolbar = nullptr;
};

} // namespace orvex::shell
