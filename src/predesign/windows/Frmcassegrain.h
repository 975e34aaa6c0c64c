#pragma once
#include "predesign/CassegrainWizard.h"
#include "predesign/windows/WizardFrame.h"

#include <optional>

namespace orvex::predesign {

/// "Two Mirror Cassegrain type": the first-order layout, the conics of four variants and the two
/// light-shields of a Cassegrain telescope; one OK button per variant.
class Frmcassegrain : public WizardFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmcassegrain";

    explicit Frmcassegrain(QWidget* parent = nullptr);

    /// "Two-Mirrors Calculation".
    void Command1_Click();
    // The OK buttons: each hands the last successful calculation over as its variant.
    void CommandCass_Click();
    void CommandDall_Click();
    void CommandRitchey_Click();
    void CommandPress_Click();

    // Entry boxes, top to bottom: EFL, F1, D1, E, Df.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CommandCass = nullptr;
    QPushButton* CommandDall = nullptr;
    QPushButton* CommandRitchey = nullptr;
    QPushButton* CommandPress = nullptr;

    // Main results, top to bottom.
    QLabel* Label59 = nullptr; // primary radius
    QLabel* Label15 = nullptr; // secondary radius
    QLabel* Label16 = nullptr; // S
    QLabel* Label17 = nullptr; // D2
    QLabel* Label20 = nullptr; // mirror obstruction
    QLabel* Label24 = nullptr; // baffle obstruction
    QLabel* Label18 = nullptr; // magnification
    QLabel* Label19 = nullptr; // back focal length
    QLabel* Label21 = nullptr; // aperture ratio
    // Light-shields.
    QLabel* Label52 = nullptr; // Ls
    QLabel* Label53 = nullptr; // Lp
    QLabel* Label54 = nullptr; // Ds
    QLabel* Label55 = nullptr; // Dp
    // Conic table; Label29, Label32 and Label35 hold the fixed "-1", "0" and "0".
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label36 = nullptr;

  protected:
    void paintSketch(platform::PictureBox& box) override;
    double sketchHeight() const override { return 1224; }

  private:
    void handOverVariant(CassegrainVariant variant);

    std::optional<CassegrainResult> m_result;
};

} // namespace orvex::predesign
