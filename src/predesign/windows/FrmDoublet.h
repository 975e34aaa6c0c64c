#pragma once
#include "predesign/DoubletDesign.h"
#include "predesign/windows/LensWizardFrame.h"

#include <optional>

class QScrollBar;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::predesign {

/// "Aplanatic Doublet -Predesign": an achromatic, aplanatic air-spaced doublet from its focal length,
/// diameter, two thickness rules and the glasses of its two lenses at three wavelengths; four bars
/// tune it while the zonal check follows, and OK hands its four surfaces to the lens data window.
/// The window designs on its own copy: the design records change only with the hand-over.
class FrmDoublet : public LensWizardFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmDoublet";

    explicit FrmDoublet(QWidget* parent = nullptr);

    /// Shows the glass dialog of lens A (B) modally.
    void CmdLensA_Click() { openGlassDialog(0); }
    void CmdLensB_Click() { openGlassDialog(1); }
    /// "DOUBLET Calculation".
    void CommandCalc_Click();
    /// "OK. Analyze": hands the current design to the lens data window and minimises the window.
    void CommandOK_Click();
    /// The bars' changes.
    void HScrollR1_Change();
    void HScrollAir_Change();
    void HScrollR3R2_Change();
    void HScrollPower_Change();

    QPushButton* CmdWLDopp = nullptr;
    QPushButton* CmdLensA = nullptr;
    QPushButton* CmdLensB = nullptr;
    // Index boxes of lens A and lens B at WL1, WL2, WL3; written by the dialogs only.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    // Focal length, diameter, edge thickness of the positive lens, centre thickness of the negative lens.
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text16 = nullptr;
    QPushButton* CommandCalc = nullptr;
    QScrollBar* HScrollR1 = nullptr;
    QScrollBar* HScrollAir = nullptr;
    QScrollBar* HScrollR3R2 = nullptr;
    QScrollBar* HScrollPower = nullptr;
    // "Restore" beside the R1, air-gap, R3/R2 and power-ratio bars.
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* CommandOK = nullptr;
    // Results: focal lengths of lens A and B, R1..R4, thicknesses, air gap, EFL, BFL, aperture ratio.
    QLabel* Label21 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label44 = nullptr;

    /// The current design, while the last calculation or bar succeeded.
    const std::optional<DoubletDesign>& design() const { return m_design; }

  protected:
    bool hasDesign() const override { return m_design.has_value(); }
    void paintSketch(platform::PictureBox& box) override;

  private:
    void adjust(DoubletBar bar);
    /// Shows a complete design: radii, thicknesses, focal data and its zonal check.
    void showDesign(const DoubletDesign& design);
    /// The design is gone: results and pictures cleared, bars and OK disabled until a calculation.
    void clearDesign();
    DoubletBars bars() const;

    std::optional<DoubletDesign> m_design;
    // Where the bars stood for the design on show, so that a refused move can put its bar back.
    DoubletBars m_designBars;
};

} // namespace orvex::predesign
