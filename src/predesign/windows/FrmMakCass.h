#pragma once
#include "predesign/Maksutov.h"
#include "predesign/windows/MaksutovFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Maksutov-Cassegrain type -PREDESIGN": the mirror pair first, then the meniscus in front of it, tuned
/// with six bars against its zonal check before it is handed over.
class FrmMakCass : public MaksutovFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMakCass";

    explicit FrmMakCass(QWidget* parent = nullptr);

    /// "Cassegrain Calculation": the mirror pair; the meniscus of an earlier step is dropped, so the bars
    /// and OK wait for the next meniscus step.
    void Command1Cass_Click();
    /// "Meniscus Calculation": the meniscus for the last mirror pair, traced with the bars at their start.
    void Command1Meniscus_Click();
    /// "O.K. ANALYZE": the traced design as the bars left it.
    void CommandOK_Click();

    QLineEdit* Text1 = nullptr; // EFL
    QLineEdit* Text2 = nullptr; // F1
    QLineEdit* Text4 = nullptr; // E
    QLineEdit* Text5 = nullptr; // Df
    QLineEdit* Text3 = nullptr; // DC
    QLineEdit* Text9 = nullptr; // t
    QPushButton* Command1Cass = nullptr;
    QPushButton* Command1Meniscus = nullptr;
    QPushButton* CommandOK = nullptr;
    QLabel* Label23 = nullptr; // primary radius
    QLabel* Label15 = nullptr; // secondary radius
    QLabel* Label25 = nullptr; // D1
    QLabel* Label17 = nullptr; // D2
    QLabel* Label16 = nullptr; // -S
    QLabel* Label18 = nullptr; // m
    QLabel* Label20 = nullptr; // obstruction
    QLabel* Label21 = nullptr; // aperture ratio
    QLabel* Label19 = nullptr; // BFL
    QLabel* Label59 = nullptr; // EFL
    QLabel* Label34 = nullptr; // R1
    QLabel* Label32 = nullptr; // R2
    QLabel* Label30 = nullptr; // meniscus to primary
    QLabel* Label54 = nullptr; // thickness
    QLabel* Label62 = nullptr; // primary radius bar
    QLabel* Label63 = nullptr; // separation bar
    QLabel* Label65 = nullptr; // secondary radius bar
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* HScroll3 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* HScroll4 = nullptr;
    QScrollBar* HScroll6 = nullptr;
    QScrollBar* HScroll5 = nullptr;

  protected:
    void barChanged(int index, int value) override;
    void paintSketch(platform::PictureBox& box) override;

  private:
    void retrace();
    /// Drops the meniscus step: its labels, the pictures, the bars and OK.
    void dropMeniscus();

    std::optional<CassegrainStep> m_cassegrain;
    std::optional<MakCassResult> m_result;
    MaksutovTuning m_tuning;
    MeniscusIndices m_indices{};
};

} // namespace orvex::predesign
