#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/OptimizerMarkerRecords.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "Conic Constant" of one surface for the optimiser: fixed, variable or picked up from an earlier
/// surface. The optimisation window's variable grid opens it on the surface it stored in the records.
class FrmVarConic : public QDialog {
    Q_OBJECT
  public:
    /// The load: caption and the option of the surface's mark.
    FrmVarConic(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                QWidget* parent = nullptr);

    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QRadioButton* const Option3;
    QLabel* const Label1;
    QLineEdit* const Text1;
    QPushButton* const Command1;

    int surface() const { return m_surface; }

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    /// "OK".
    void Command1_Click();

  private:
    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    OptimizerMarkerRecords& m_records;
    int m_surface;
};

} // namespace orvex::edit
