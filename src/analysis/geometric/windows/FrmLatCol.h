#pragma once
#include "analysis/geometric/LateralColour.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "core/Workspace.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::analysis {

/// "Lateral  Color": the distance on the image plane between the chief-ray intercepts of the shortest
/// and the longest wavelength, plotted against the field from the axis to the full field, with a table.
class FrmLatCol : public AberrationFrame {
    Q_OBJECT
  public:
    FrmLatCol(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    platform::PictureBox* const PictureLatCol;
    platform::PictureBox* const Picturetextlatcol;
    QLabel* const Label1;   // shortest wavelength
    QLabel* const Label6;   // longest wavelength
    QLabel* const Label3;   // reference back focal length
    QLineEdit* const Text1; // "Actual   BFL"
    QPushButton* const Command1;

    /// The update, run by every activation, by "UPDATE" and after a resize.
    void Form_Activate() override;

    const LateralColourResult& result() const { return m_result; }

  protected:
    void Form_Resize_Update() override { Form_Activate(); }

  private:
    void draw();

    Workspace& m_ws;
    LateralColourResult m_result;
};

} // namespace orvex::analysis
