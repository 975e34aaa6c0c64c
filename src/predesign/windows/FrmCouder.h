#pragma once
#include "predesign/CouderWizard.h"
#include "predesign/windows/WizardFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Two-mirror Couder-Schwarschild type": the anastigmatic curved-field two-mirror telescope from its
/// focal length, largest obstruction and primary diameter.
class FrmCouder : public WizardFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmCouder";

    explicit FrmCouder(QWidget* parent = nullptr);

    /// "COUDER Calculation".
    void Command1_Click();
    /// "O.K.  ANALYZE": hands the last successful calculation to the lens data window.
    void CommandCouderanast_Click();

    // Entry boxes, top to bottom: EFL, obstruction in %, D1.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CommandCouderanast = nullptr;

    // Results, top to bottom.
    QLabel* LblPrimaryRadius = nullptr;
    QLabel* LblSecondaryRadius = nullptr;
    QLabel* LblSeparation = nullptr;
    QLabel* LblSecondaryDiameter = nullptr;
    QLabel* LblMagnification = nullptr;
    QLabel* LblBackFocalLength = nullptr;
    QLabel* LblObstruction = nullptr;
    QLabel* LblApertureRatio = nullptr;
    QLabel* LblK1 = nullptr;
    QLabel* LblK2 = nullptr;

  protected:
    void paintSketch(platform::PictureBox& box) override;
    double sketchHeight() const override { return 462; }

  private:
    std::optional<CouderResult> m_result;
};

} // namespace orvex::predesign
