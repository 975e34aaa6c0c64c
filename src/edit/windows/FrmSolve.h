#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvex::edit {

/// "Solve for edge contact between.....": two surface numbers and the button that writes the thickness
/// at which their rims touch into the lens grid and updates the design.
class FrmSolve : public QDialog {
    Q_OBJECT
  public:
    FrmSolve(Workspace& ws, FrameDesignCommands& frame, QWidget* parent = nullptr);

    QLineEdit* const Text1;
    QLineEdit* const Text2;
    QPushButton* const Command1;

    void Command1_Click();

  private:
    Workspace& m_ws;
    FrameDesignCommands& m_frame;
};

} // namespace orvex::edit
