#pragma once
#include "predesign/WrightCamera.h"
#include "predesign/windows/SchmidtFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Wright Camera (single mirror)": a corrector at a chosen distance in front of a conic mirror, with a
/// flat diagonal that sends the beam to the side; the diagonal is computed and shown only.
class FrmWright : public SchmidtFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmWright";

    explicit FrmWright(QWidget* parent = nullptr);

    /// "WRIGHT Calculation".
    void Command1_Click();
    /// "O.K. ANALYZE": hands the last successful calculation over, the corrector scaled by Text10.
    void CommandOK_Click();

    QLineEdit* Text1 = nullptr;  // F
    QLineEdit* Text2 = nullptr;  // DC
    QLineEdit* Text3 = nullptr;  // Df
    QLineEdit* Text7 = nullptr;  // E
    QLineEdit* Text8 = nullptr;  // DP
    QLineEdit* Text4 = nullptr;  // t
    QLineEdit* Text5 = nullptr;  // k
    QLineEdit* Text10 = nullptr; // actual corrector power
    QPushButton* Command1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label46 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label43 = nullptr;
    QLabel* Label38 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label32 = nullptr;

  protected:
    void paintSketch(platform::PictureBox& box) override;

  private:
    std::optional<WrightCameraResult> m_result;
};

} // namespace orvex::predesign
