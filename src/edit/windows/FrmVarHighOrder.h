#pragma once
#include "edit/windows/MarkerDialogFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvex::edit {

/// "High-Order Coefficients" of one surface for the optimiser: fixed, variable (which of the 4th, 6th
/// and 8th order terms) or picked up from an earlier HIGH-ORDER surface. The optimisation window's
/// variable grid opens it on the surface it stored in the records.
class FrmVarHighOrder : public MarkerDialogFrame {
    Q_OBJECT
  public:
    /// The load: caption, coefficients, term flags and the option of the surface's mark.
    FrmVarHighOrder(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                    QWidget* parent = nullptr);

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

  protected:
    void showOption(MarkerChoice choice) override;
    MarkerResult apply(MarkerChoice choice) override;
};

} // namespace orvex::edit
