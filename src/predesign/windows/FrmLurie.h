#pragma once
#include "predesign/windows/LurieHoughtonFrame.h"

namespace orvex::predesign {

/// "Lurie-Houghton (single mirror) type  - PREDESIGN": a spherical mirror behind a two-lens corrector
/// whose second lens is the first reversed.
class FrmLurie : public LurieHoughtonFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmLurie";

    explicit FrmLurie(QWidget* parent = nullptr);

    /// "O.K. ANALYZE": the last successful calculation with the thicknesses typed now.
    void CommandOK_Click();

    QPushButton* CommandOK = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;

  protected:
    LurieResult compute(const LurieInputs& inputs) const override { return computeLurie(inputs); }
    void showCorrector(const LurieLabels& labels) override;
    void paintSketch(platform::PictureBox& box) override;
};

} // namespace orvex::predesign
