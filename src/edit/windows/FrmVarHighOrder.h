#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/OptimizerMarkerRecords.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "High-Order Coefficients" of one surface for the optimiser: fixed, variable (which of the 4th, 6th
/// and 8th order terms) or picked up from an earlier HIGH-ORDER surface. The optimisation window's
/// variable grid opens it on the surface it stored in the records.
class FrmVarHighOrder : public QDialog {
    Q_OBJECT
  public:
    /// The load: caption, coefficients, term flags and the option of the surface's mark.
    FrmVarHighOrder(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                    QWidget* parent = nullptr);

    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QRadioButton* const Option3;
    QLineEdit* const Text1;
    QLineEdit* const Text2;
    QLineEdit* const Text3;
    QCheckBox* const Check1;
    QCheckBox* const Check2;
    QCheckBox* const Check3;
    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLabel* const Label4;
    QLineEdit* const Text4;
    QPushButton* const Command1;

    /// The surface the dialog works on.
    int surface() const { return m_surface; }

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    /// "OK".
    void Command1_Click();

  private:
    void showTermControls(bool enabled, bool pickup);

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    OptimizerMarkerRecords& m_records;
    int m_surface;
};

} // namespace orvex::edit
