#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "Reverse/Invert": a block of surfaces, from and to, turned end for end (REVERSE Elements) or
/// turned to the reversed direction of the light in place (INVERT).
class FrmReverse : public QDialog {
    Q_OBJECT
  public:
    /// The load: both boxes empty, REVERSE selected.
    FrmReverse(Workspace& ws, FrameDesignCommands& frame, QWidget* parent = nullptr);

    QGroupBox* const Frame1;
    QLabel* const Label1;
    QLineEdit* const Text1;
    QLabel* const Label2;
    QLineEdit* const Text2;
    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QPushButton* const CmdUpdate;
    QPushButton* const CmdCancel;
    QPushButton* const Command2;

    /// "UPDATE".
    void CmdUpdate_Click();
    /// "CANCEL".
    void CmdCancel_Click();
    /// "HELP".
    void Command2_Click();

  private:
    Workspace& m_ws;
    FrameDesignCommands& m_frame;
};

} // namespace orvex::edit
