#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "Insert Surface/s": where to insert new surfaces (after or before surface N) and how many. APPLY
/// inserts them, lets the records kept by surface number elsewhere follow, and closes.
class FrmInsert : public QDialog {
    Q_OBJECT
  public:
    /// The load: centred on the screen, N showing the design's surface count.
    FrmInsert(Workspace& ws, FrameDesignCommands& frame, QWidget* parent = nullptr);

    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QLineEdit* const Text1;
    QLabel* const Label1;
    QLineEdit* const Text2;
    QPushButton* const Command1;
    QPushButton* const Command2;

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
