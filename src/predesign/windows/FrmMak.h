#pragma once
#include "predesign/Maksutov.h"
#include "predesign/windows/MaksutovFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Maksutov Camera (single mirror) - PREDESIGN": a thick meniscus in front of a spherical mirror, tuned
/// with four bars against its zonal check before it is handed over.
class FrmMak : public MaksutovFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMak";

    explicit FrmMak(QWidget* parent = nullptr);

    /// "MAKSUTOV Calculation": the meniscus from the boxes, traced with the bars at their start.
    void Command1Mak_Click();
    /// "O.K. ANALYZE": the traced design as the bars left it.
    void CommandOK_Click();

    QLineEdit* Text1 = nullptr; // F1
    QLineEdit* Text2 = nullptr; // DC
    QLineEdit* Text3 = nullptr; // Df
    QLineEdit* Text7 = nullptr; // t
    QPushButton* Command1Mak = nullptr;
    QPushButton* CommandOK = nullptr;
    QLabel* Label22 = nullptr; // R1
    QLabel* Label25 = nullptr; // R2
    QLabel* Label27 = nullptr; // DP
    QLabel* Label21 = nullptr; // D1
    QLabel* Label20 = nullptr; // aperture ratio
    QLabel* Label37 = nullptr; // BFL
    QLabel* Label39 = nullptr; // focal length
    QLabel* Label40 = nullptr; // thickness bar
    QLabel* Label42 = nullptr; // mirror radius
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* HScroll3 = nullptr;
    QScrollBar* HScroll4 = nullptr;

  protected:
    void barChanged(int index, int value) override;
    void paintSketch(platform::PictureBox& box) override;

  private:
    /// Traces the design of the present bars and shows what the trace gives.
    void retrace();

    std::optional<MaksutovResult> m_result;
    MaksutovTuning m_tuning;
    MeniscusIndices m_indices{};
    double m_mirrorDiameter = 0;
};

} // namespace orvex::predesign
