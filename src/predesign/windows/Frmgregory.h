#pragma once
#include "predesign/GregorianWizard.h"
#include "predesign/windows/WizardFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Two-Mirror Gregory type": the layout of a Gregorian telescope and the conics of four variants, one
/// OK button each.
class Frmgregory : public WizardFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmgregory";

    explicit Frmgregory(QWidget* parent = nullptr);

    /// "GREGORY Calculation".
    void Command1_Click();
    // The OK buttons: each hands the last successful calculation over as its variant.
    void CommandClassic_Click();
    void CommandAplan_Click();
    void CommandPrimsfer_Click();
    void CommandSecsfer_Click();

    // Entry boxes, top to bottom: EFL, F1, D1, E, Df.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CommandClassic = nullptr;
    QPushButton* CommandAplan = nullptr;
    QPushButton* CommandPrimsfer = nullptr;
    QPushButton* CommandSecsfer = nullptr;

    // Results, in the order they stand.
    QLabel* LblPrimaryRadius = nullptr;
    QLabel* LblSecondaryRadius = nullptr;
    QLabel* LblSeparation = nullptr;
    QLabel* LblSecondaryDiameter = nullptr;
    QLabel* LblFocusDistance = nullptr;
    QLabel* LblMagnification = nullptr;
    QLabel* LblBackFocalLength = nullptr;
    QLabel* LblObstruction = nullptr;
    QLabel* LblApertureRatio = nullptr;
    // Conic table, one column per variant: primary over secondary. The classic primary "-1", the
    // spherical primary "0" and the spherical secondary "0" are fixed.
    QLabel* LblK1Classic = nullptr;
    QLabel* LblK2Classic = nullptr;
    QLabel* LblK1Aplanatic = nullptr;
    QLabel* LblK2Aplanatic = nullptr;
    QLabel* LblK1SphericalPrimary = nullptr;
    QLabel* LblK2SphericalPrimary = nullptr;
    QLabel* LblK1SphericalSecondary = nullptr;
    QLabel* LblK2SphericalSecondary = nullptr;

  protected:
    void paintSketch(platform::PictureBox& box) override;
    double sketchHeight() const override { return 424; }

  private:
    void handOverVariant(GregorianVariant variant);

    std::optional<GregorianResult> m_result;
};

} // namespace orvex::predesign
