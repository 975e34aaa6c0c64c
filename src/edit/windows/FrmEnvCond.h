#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "shell/AppState.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvex::platform {
class CellEditor;
class FlexGrid;
} // namespace orvex::platform

namespace orvex::edit {

/// "Environmental Conditions": the design's temperature and pressure, the ones to carry it to, and
/// the expansion coefficients of the spacers of its air gaps and the substrates of its mirrors, typed
/// into a list in micrometres per metre and °C beside a list of example materials. Store/Update stores
/// them and runs the environmental correction, which closes the window.
class FrmEnvCond : public QDialog {
    Q_OBJECT
  public:
    /// The load (Form_Load): the design's environment in both columns, the list of air gaps and mirrors.
    FrmEnvCond(Workspace& ws, FrameDesignCommands& frame, AppState& app, QWidget* parent = nullptr);

    QLabel* const Label5;
    QLabel* const Label6;
    QLabel* const Label3;
    QLabel* const Label4;
    QLineEdit* const Text3;
    QLineEdit* const Text4;
    QLineEdit* const Text1;
    QLineEdit* const Text2;
    QFrame* const Shape1;
    QPushButton* const Command1;
    QPushButton* const CmdHelp;
    QLabel* const Label2;
    platform::FlexGrid* const MSFlexGrid1;
    platform::CellEditor* const txtDataEntry;
    QLabel* const Label1;
    QListWidget* const List1;

    /// The number of list rows written when the window loaded.
    int listRowCount() const { return m_listRowCount; }

    /// A click on the list: the coefficient cell of a list row opens the cell editor over it.
    void MSFlexGrid1_Click();
    /// The grid's current cell changes, or the grid gets the focus: typing goes into its cell.
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_GotFocus();
    /// "Store/Update".
    void Command1_Click();
    /// "HELP".
    void CmdHelp_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CommitCellEdit();

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    AppState& m_app;
    int m_listRowCount = 0;
    bool m_placed = false;
};

} // namespace orvex::edit
