#pragma once
#include "predesign/NewtonianWizard.h"
#include "predesign/windows/WizardFrame.h"

#include <optional>

namespace orvex::predesign {

/// "NEWTONIAN Telescope Design": a paraboloid and a flat 45° diagonal from the primary's focal length
/// and diameter, the distance of the focal plane from the axis and the unvignetted field.
class Frmnewton : public WizardFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmnewton";

    explicit Frmnewton(QWidget* parent = nullptr);

    /// "NEWTON Calculation".
    void Command1_Click();
    /// "O.K.  ANALYZE": hands the last successful calculation to the lens data window.
    void CommandOK_Click();

    // Entry boxes, top to bottom: F, D1, E, Df.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CommandOK = nullptr;
    // Results, top to bottom: aperture ratio, D3, D2, Dx, obstruction, sagitta.
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;

  protected:
    void paintSketch(platform::PictureBox& box) override;
    double sketchHeight() const override { return 820; }

  private:
    std::optional<NewtonianResult> m_result;
};

} // namespace orvex::predesign
