#pragma once
#include "analysis/wavefront/WavelengthQualitySweep.h"
#include "analysis/wavefront/windows/QualityFrame.h"

class QComboBox;

namespace orvex::wavefront {

/// The quality of the design at one field point over 41 wavelengths between a short and a long one, the
/// indices recomputed at each: the Strehl ratio or the RMS wavefront error. AutoFocus centres the sweep on
/// the wavefront best focus of wavelength 1 first.
class QualityWavelengthWindow : public QualityFrame {
    Q_OBJECT
  public:
    QLineEdit* Text1 = nullptr; // "Actual Short WL"
    QLineEdit* Text2 = nullptr; // "Actual Long WL"
    QLabel* Label4 = nullptr;   // reference BFL
    QLineEdit* Text4 = nullptr; // "Actual   B.F.L."
    QLineEdit* Text5 = nullptr; // "Field Curv. Radius"
    QComboBox* ComboField = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Form_Activate() override;

  protected:
    QualityWavelengthWindow(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent);
};

/// "Strehl  Ratio versus WaveLength".
class FrmStrehlVSWaveL : public QualityWavelengthWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmStrehlVSWaveL";
    FrmStrehlVSWaveL(Workspace& ws, AppState& app, QWidget* parent = nullptr)
        : QualityWavelengthWindow(QualityWindow::StrehlWavelength, ws, app, parent) {}
};

/// "RMS-WaveFront vs. WaveLength".
class FrmRMSwavefrontVSWL : public QualityWavelengthWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmRMSwavefrontVSWL";
    FrmRMSwavefrontVSWL(Workspace& ws, AppState& app, QWidget* parent = nullptr)
        : QualityWavelengthWindow(QualityWindow::RmsWavelength, ws, app, parent) {}
};

} // namespace orvex::wavefront
