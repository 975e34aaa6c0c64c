#pragma once
#include "edit/windows/MarkerDialogFrame.h"

class QLabel;
class QLineEdit;

namespace orvex::edit {

/// "Conic Constant" of one surface for the optimiser: fixed, variable or picked up from an earlier
/// surface. The optimisation window's variable grid opens it on the surface it stored in the records.
class FrmVarConic : public MarkerDialogFrame {
    Q_OBJECT
  public:
    /// The load: caption and the option of the surface's mark.
    FrmVarConic(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                QWidget* parent = nullptr);

    QLabel* const Label1;
    QLineEdit* const Text1;

  protected:
    void showOption(MarkerChoice choice) override;
    MarkerResult apply(MarkerChoice choice) override;
};

} // namespace orvex::edit
