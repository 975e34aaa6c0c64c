#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "edit/OptimizerMarkerRecords.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::edit {

/// "Medium" after one surface for the optimiser: fixed, variable (the catalogs the glass substitution
/// searches), or picked up from another surface with the same signs or with every index negated. The
/// optimisation window's variable grid opens it on the surface it stored in the records.
class FrmVarGlass : public QDialog {
    Q_OBJECT
  public:
    /// The load: caption, the option of the surface's mark, the catalog flags and the pickup source.
    FrmVarGlass(Workspace& ws, FrameDesignCommands& frame, OptimizerMarkerRecords& records,
                QWidget* parent = nullptr);

    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QRadioButton* const Option3;
    QRadioButton* const Option4;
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
    QPushButton* const Command1;

    int surface() const { return m_surface; }

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    /// "OK".
    void Command1_Click();

  private:
    /// The seven catalog boxes in the order of kMarkerCatalogs.
    std::array<QCheckBox*, 7> catalogBoxes() const;
    void showControls(bool catalogs, bool plus, bool minus);

    Workspace& m_ws;
    FrameDesignCommands& m_frame;
    OptimizerMarkerRecords& m_records;
    int m_surface;
};

} // namespace orvex::edit
