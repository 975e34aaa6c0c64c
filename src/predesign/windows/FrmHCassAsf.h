#pragma once
#include "predesign/windows/HoughtonCassegrainFrame.h"

namespace orvex::predesign {

/// "Anastigmatic Aspheric  Houghton-Cassegrain type -Predesign": the corrector at a typed distance, with
/// a conic secondary or a conic primary.
class FrmHCassAsf : public HoughtonCassegrainFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmHCassAsf";

    explicit FrmHCassAsf(QWidget* parent = nullptr);

    void Command1HCassAsf_Click() { calculate(); }
    /// "Analyze  Aspher. Secondary  Design" and "Analyze  Aspher. Primary  Design".
    void Command5HCAsfsec_Click() { handOverDesign(0, true); }
    void Command4HCAsfprim_Click() { handOverDesign(1, true); }

    QPushButton* Command5HCAsfsec = nullptr;
    QPushButton* Command4HCAsfprim = nullptr;
    QLabel* Label25 = nullptr; // D1
    QLabel* Label17 = nullptr; // D2
    QLabel* Label20 = nullptr; // obstruction
    // The aspheric-secondary column, then the aspheric-primary one's: K, R1 .. R4.
    QLabel* Label48 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label53 = nullptr;
    QLabel* Label54 = nullptr;
    QLabel* Label55 = nullptr;
    QLabel* Label52 = nullptr;

  protected:
    HoughtonCassResult compute(const HoughtonCassInputs& inputs) const override {
        return computeHoughtonCassegrainAspheric(inputs);
    }
    void showDesigns(const HoughtonCassResult& result) override;
    void paintSketch(platform::PictureBox& box) override { paintHoughtonCassegrainSketch(box); }
};

} // namespace orvex::predesign
