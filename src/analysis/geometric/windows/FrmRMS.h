#pragma once
#include "analysis/geometric/RmsSpotSize.h"
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include <array>

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// "RMS Spot size Versus ....": one curve of the geometric RMS spot radius against field, focus or
/// wavelength. The frame's menu opens it in one of the three modes by enabling exactly one of the three
/// curve buttons (and hiding the boxes the mode does not use); the window keeps that mode until it closes.
/// It never changes the design.
class FrmRMS : public SpotWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmRMS";

    /// Loads the window: the field boxes for the design's object, the reference B.F.L., the design's
    /// wavelength range; nothing drawn.
    explicit FrmRMS(Workspace& ws, QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr; // "AutoFocus"
    QPushButton* CmdRMSfield = nullptr;
    QPushButton* CmdRMSfocus = nullptr;
    QPushButton* CmdRMSwl = nullptr;
    QLabel* Label2 = nullptr;   // reference BFL
    QLabel* Label3 = nullptr;   // "Y-Field Angle" or "Object Height"
    QLabel* Label4 = nullptr;   // "+/-  Defocus"
    QLabel* Label14 = nullptr;  // "Short WL"
    QLabel* Label15 = nullptr;  // "Long WL"
    QLabel* Label16 = nullptr;  // the design's title
    QLabel* Label17 = nullptr;  // "X-Field Angle"
    QLineEdit* Text1 = nullptr; // actual BFL
    QLineEdit* Text2 = nullptr; // Y field
    QLineEdit* Text3 = nullptr; // defocus
    QLineEdit* Text4 = nullptr; // field curvature radius
    QLineEdit* Text5 = nullptr; // short wavelength
    QLineEdit* Text6 = nullptr; // long wavelength
    QLineEdit* Text7 = nullptr; // X field
    QLineEdit* TxtScale = nullptr;
    QGroupBox* Frame1 = nullptr; // "WaveLengths Selection"
    QGroupBox* Frame2 = nullptr;
    std::array<QCheckBox*, 6> wavelengthBoxes{}; // Check_e, Check_r, Check_c, Check_f, Check_g, Check_h
    platform::PictureBox* Picture1 = nullptr;

    /// AutoFocus: the focus of the smallest RMS spot on axis over the ticked wavelengths, then the curve of
    /// the enabled button.
    void Command1_Click();
    void CmdRMSfield_Click() { plotCurve(RmsMode::Field); }
    void CmdRMSfocus_Click() { plotCurve(RmsMode::Focus); }
    void CmdRMSwl_Click() { plotCurve(RmsMode::Wavelength); }
    void Print_Click() override;
    void Help_Click() override;
    void Form_Activate() override;

  private:
    /// The field boxes, the boxes of the mode and the reference texts; activation also takes the design's
    /// full field into the field boxes and sets the wavelength boxes.
    void showDesign(bool activation);
    /// Clears the plot and draws the curve, or shows "ERROR! check data".
    void plotCurve(RmsMode mode);
};

} // namespace orvex::geometric
