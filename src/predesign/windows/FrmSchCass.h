#pragma once
#include "predesign/CompactSchmidtCassegrain.h"
#include "predesign/windows/SchmidtCassegrainFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Compact Schmidt-Cassegrain type  - Predesign -": the two-mirror layout first, then the corrector
/// with three aplanatic solutions (aspherical primary, aspherical secondary, both aspherical), each with
/// its own OK button.
class FrmSchCass : public SchmidtFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmSchCass";

    explicit FrmSchCass(QWidget* parent = nullptr);

    /// "Cassegrain Calculation": the layout. A success enables the corrector step; either way the
    /// hand-over buttons wait for the corrector step to run on the layout shown.
    void Command1Cass_Click();
    /// "Corrector Calculation": the three solutions for the last layout.
    void Command4Corr_Click();
    /// "ASPHERICAL PRIMARY", "ASPHERICAL SECONDARY", "BOTH  ASPHERICAL".
    void CommandOKAsfPrim_Click();
    void CommandOKAsfSec_Click();
    void CommandBothAsf_Click();

    QLineEdit* Text1 = nullptr; // EFL
    QLineEdit* Text2 = nullptr; // F1
    QLineEdit* Text3 = nullptr; // D1
    QLineEdit* Text4 = nullptr; // E
    QLineEdit* Text5 = nullptr; // Df
    QLineEdit* Text8 = nullptr; // DP
    QLineEdit* Text7 = nullptr; // corrector thickness
    QLineEdit* Text6 = nullptr; // neutral zone
    QPushButton* Command1Cass = nullptr;
    QPushButton* Command4Corr = nullptr;
    QPushButton* CommandOKAsfPrim = nullptr;
    QPushButton* CommandOKAsfSec = nullptr;
    QPushButton* CommandBothAsf = nullptr;
    LayoutResultLabels layoutLabels;
    // Aspherical primary: radius, A4, A6, power, Actual power, K1, "Sphere".
    QLabel* Label54 = nullptr;
    QLabel* Label55 = nullptr;
    QLabel* Label57 = nullptr;
    QLabel* Label59 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLabel* Label52 = nullptr;
    QLabel* Label53 = nullptr;
    // Aspherical secondary: radius, A4, A6, power, Actual power, "Sphere", K2.
    QLabel* Label30 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label28 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Label51 = nullptr;
    // Both aspherical: radius, A4, A6, power, Actual power, K1, K2.
    QLabel* Label45 = nullptr;
    QLabel* Label46 = nullptr;
    QLabel* Label65 = nullptr;
    QLabel* Label66 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLabel* Label67 = nullptr;
    QLabel* Label68 = nullptr;

  protected:
    void paintSketch(platform::PictureBox& box) override;

  private:
    /// One solution's column: its labels from the radius down, its Actual box and its OK button.
    struct Column {
        QLabel** labels[4]; // radius, A4, A6, reference power
        QLineEdit** actual;
        QLabel** primaryConic;
        QLabel** secondaryConic;
    };
    const Column& column(CompactSolution solution) const;
    void handOverSolution(CompactSolution solution);

    std::optional<CompactLayoutResult> m_layout;
    std::optional<CompactCorrectorResult> m_corrector;
    Column m_columns[3];
};

} // namespace orvex::predesign
