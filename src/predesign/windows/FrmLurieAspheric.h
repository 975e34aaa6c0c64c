#pragma once
#include "predesign/windows/LurieHoughtonFrame.h"

namespace orvex::predesign {

/// "Aspheric  Lurie-Houghton type - PREDESIGN -": a conic mirror behind a two-lens corrector without
/// power, with a matching and a different-curvature corrector to hand over.
class FrmLurieAspheric : public LurieHoughtonFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmLurieAspheric";

    explicit FrmLurieAspheric(QWidget* parent = nullptr);

    /// " ANALYZE Matching Curv.Design" and "ANALYZE Different Curv.Design".
    void CommandOK1_Click();
    void CommandOK2_Click();

    QPushButton* CommandOK1 = nullptr;
    QPushButton* CommandOK2 = nullptr;
    QLabel* Label38 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label46 = nullptr;
    QLabel* Label47 = nullptr;
    QLabel* Label48 = nullptr;
    QLabel* Label49 = nullptr;

  protected:
    LurieResult compute(const LurieInputs& inputs) const override { return computeLurieAspheric(inputs); }
    void showCorrector(const LurieLabels& labels) override;
    void paintSketch(platform::PictureBox& box) override;
};

} // namespace orvex::predesign
