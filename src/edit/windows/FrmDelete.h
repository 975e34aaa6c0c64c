#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "Delete Surface/s": one surface, or a range of surfaces, to delete. APPLY deletes them, lets the
/// records kept by surface number elsewhere follow, and closes.
class FrmDelete : public QDialog {
    Q_OBJECT
  public:
    /// The load: one surface to delete, "1" in every box, the range boxes disabled; centred on showing.
    FrmDelete(Workspace& ws, FrameDesignCommands& frame, QWidget* parent = nullptr);

    QRadioButton* const Option1;
    QLineEdit* const Text3;
    QRadioButton* const Option2;
    QLineEdit* const Text1;
    QLabel* const Label2;
    QLineEdit* const Text2;
    QPushButton* const Command1;
    QPushButton* const Command2;

    void Option1_Click();
    void Option2_Click();
    /// "APPLY".
    void Command1_Click();
    /// "CANCEL".
    void Command2_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    bool m_placed = false;
};

} // namespace orvex::edit
