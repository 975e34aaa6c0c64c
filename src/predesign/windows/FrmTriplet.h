#pragma once
#include "predesign/TripletPredesign.h"
#include "predesign/windows/LensWizardFrame.h"

#include <optional>

class QScrollBar;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::predesign {

/// "Apochromatic Triplet design": three lenses of three glasses, apochromatic at the three wavelengths
/// and aplanatic at the first, with lens C's front face on lens B's rear face; seven bars tune the
/// design while the zonal check follows, and "OK. Analyze" hands its six surfaces to the lens data
/// window. The window designs on its own copy: the design records change only with the hand-over.
class FrmTriplet : public LensWizardFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmTriplet";

    explicit FrmTriplet(QWidget* parent = nullptr);

    /// "TRIPLET Calculation".
    void CommandCalc_Click();
    /// "OK. Analyze": hands the current design to the lens data window and minimises the window.
    void CommandOK_Click();
    void CmdLensA_Click() { openGlassDialog(0); }
    void CmdLensB_Click() { openGlassDialog(1); }
    void CmdLensC_Click() { openGlassDialog(2); }
    void HScrollR1_Change() { adjust(TripletBar::R1); }
    void HScrollAir1_Change() { adjust(TripletBar::Air1); }
    void HScrollR3R2_Change() { adjust(TripletBar::R3R2); }
    void HScrollPower1_Change() { adjust(TripletBar::Power1); }
    void HScrollAir2_Change() { adjust(TripletBar::Air2); }
    void HScrollR5R4_Change() { adjust(TripletBar::R5R4); }
    void HScrollPower2_Change() { adjust(TripletBar::Power2); }

    // Focal length, diameter, edge thickness of the positive lenses, centre thickness of the negative ones.
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text16 = nullptr;
    // Index boxes of lens A, B and C at WL1, WL2, WL3; written by the dialogs only.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text17 = nullptr;
    QLineEdit* Text18 = nullptr;
    QLineEdit* Text19 = nullptr;
    QPushButton* CmdLensA = nullptr;
    QPushButton* CmdLensB = nullptr;
    QPushButton* CmdLensC = nullptr;
    QPushButton* CmdWLDopp = nullptr;
    QPushButton* CommandCalc = nullptr;
    QPushButton* CommandOK = nullptr;
    QScrollBar* HScrollR1 = nullptr;
    QScrollBar* HScrollAir1 = nullptr;
    QScrollBar* HScrollR3R2 = nullptr;
    QScrollBar* HScrollPower1 = nullptr;
    QScrollBar* HScrollAir2 = nullptr;
    QScrollBar* HScrollR5R4 = nullptr;
    QScrollBar* HScrollPower2 = nullptr;
    // "Restore" beside the R1, first air gap, R3/R2, B/A, second air gap, R5/R4 and C/B bars.
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    /// The sketch of the negative, positive, negative form beside Picture1's positive, negative, positive.
    platform::PictureBox* Picture4 = nullptr;
    // Results: R1..R6; focal lengths, thicknesses of lens A, B, C; the two air gaps; EFL, BFL, aperture
    // ratio.
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label54 = nullptr;
    QLabel* Label55 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label58 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label59 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label44 = nullptr;

    /// The current design, while the last calculation succeeded.
    const std::optional<TripletDesign>& design() const { return m_design; }

  protected:
    bool hasDesign() const override { return m_design.has_value(); }
    void paintSketch(platform::PictureBox& box) override;
    double sketchWidth() const override { return 600; }
    double sketchHeight() const override { return 380; }

  private:
    void adjust(TripletBar bar);
    TripletBars bars() const;
    void showDesign(const TripletDesign& design);
    /// The design is gone: results and pictures cleared, bars and OK disabled until a calculation.
    void clearDesign();

    std::optional<TripletDesign> m_design;
    /// The bar positions the current design stands on, to which a refused bar goes back.
    TripletBars m_designBars;
};

} // namespace orvex::predesign
