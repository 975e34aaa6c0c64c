#pragma once
#include "edit/windows/MarkerDialogFrame.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvex::edit {

/// "Medium" after one surface for the optimiser: fixed, variable (the catalogs the glass substitution
/// searches), or picked up from another surface with the same signs or with every index negated. The
/// optimisation window's variable grid opens it on the surface it stored in the records.
class FrmVarGlass : public MarkerDialogFrame {
    Q_OBJECT
  public:
    /// The load: caption, the option of the surface's mark, the catalog flags and the pickup source.
    FrmVarGlass(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                QWidget* parent = nullptr);

    QLabel* const Label1;
    QCheckBox* const CheckSchott;
    QCheckBox* const CheckOhara;
    QCheckBox* const CheckCorning;
    QCheckBox* const CheckHoya;
    QCheckBox* const CheckLzos;
    QCheckBox* const CheckChengdu;
    QCheckBox* const Checkspecial;
    QLabel* const Label2;
    QLineEdit* const Text1;
    QLabel* const Label3;
    QLineEdit* const Text2;

  protected:
    void showOption(MarkerChoice choice) override;
    MarkerResult apply(MarkerChoice choice) override;

  private:
    /// The seven catalog boxes in the order of kMarkerCatalogs.
    std::array<QCheckBox*, 7> catalogBoxes() const;
};

} // namespace orvex::edit
