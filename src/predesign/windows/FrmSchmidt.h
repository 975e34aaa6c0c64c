#pragma once
#include "predesign/SchmidtCamera.h"
#include "predesign/windows/SchmidtFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Schmidt Camera (single mirror) - Predesign": a spherical mirror with a plane-aspheric corrector at
/// its centre of curvature, from the focal length, corrector and field diameters, corrector thickness
/// and neutral zone.
class FrmSchmidt : public SchmidtFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmSchmidt";

    explicit FrmSchmidt(QWidget* parent = nullptr);

    /// "SCHMIDT Calculation".
    void Command1_Click();
    /// "O.K. ANALYZE": hands the last successful calculation to the lens data window.
    void CommandOK_Click();

    // Entry boxes: F, DC, Df, corrector thickness, neutral zone.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label38 = nullptr;

  protected:
    void paintSketch(platform::PictureBox& box) override;

  private:
    std::optional<SchmidtCameraResult> m_result;
};

} // namespace orvex::predesign
