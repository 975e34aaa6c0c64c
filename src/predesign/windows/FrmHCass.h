#pragma once
#include "predesign/windows/HoughtonCassegrainFrame.h"

namespace orvex::predesign {

/// "Anastigmatic All Spherical Houghton-Cassegrain type - Predesign": the corrector distance from a
/// quadratic, its two roots shown as the compact and the non-compact design.
class FrmHCass : public HoughtonCassegrainFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmHCass";

    explicit FrmHCass(QWidget* parent = nullptr);

    void Command1HCass_Click() { calculate(); }
    /// "Analyze COMPACT Design" and " Analyze NON COMPACT Design".
    void Command4HCcorto_Click() { handOverDesign(0, false); }
    void Command5HClungo_Click() { handOverDesign(1, false); }

    QPushButton* Command4HCcorto = nullptr;
    QPushButton* Command5HClungo = nullptr;
    // The compact design's column, then the non-compact one's: D1, D2, obstruction, DP, R1 .. R4.
    QLabel* Label25 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label48 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label61 = nullptr;
    QLabel* Label62 = nullptr;
    QLabel* Label63 = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label53 = nullptr;
    QLabel* Label54 = nullptr;
    QLabel* Label55 = nullptr;
    QLabel* Label57 = nullptr;

  protected:
    HoughtonCassResult compute(const HoughtonCassInputs& inputs) const override {
        return computeHoughtonCassegrain(inputs);
    }
    void showDesigns(const HoughtonCassResult& result) override;
    void paintSketch(platform::PictureBox& box) override { paintHoughtonCassegrainSketch(box); }
};

} // namespace orvex::predesign
