#pragma once
#include "analysis/wavefront/QualitySweep.h"
#include "analysis/wavefront/windows/QualityFrame.h"

namespace orvex::wavefront {

/// What the focus and field windows share: the choice of one wavelength, the reference and actual BFL,
/// a box of the window's own (Label1 and Text1), the image surface's radius, and AutoFocus, which
/// centres the sweep on the wavefront best focus of the chosen wavelength.
class QualityAtWavelengthWindow : public QualityFrame {
    Q_OBJECT
  public:
    WavelengthOptions wavelengths; // Frame2: Option1..Option6, Label9..Label14
    QLabel* Label4 = nullptr;      // reference BFL
    QLineEdit* Text4 = nullptr;    // "Actual   B.F.L."
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text5 = nullptr; // "Field Curv. Radius"

    /// The sweep: 21 samples, then the curve and the table. A failure hides the bar, clears the output
    /// of an earlier sweep and says why.
    virtual void Command1_Click() = 0;
    /// AutoFocus: the actual BFL of least on-axis RMS wavefront at the selected wavelength, then the sweep.
    void Command2_Click();
    void Form_Activate() override;

  protected:
    QualityAtWavelengthWindow(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent,
                              const QString& label1, const QString& text1);
};

/// The quality of the design at one wavelength (on axis, or at the full-field object height of a finite
/// object) over 21 image distances around the actual BFL: the Strehl ratio or the RMS wavefront error.
class QualityFocusWindow : public QualityAtWavelengthWindow {
    Q_OBJECT
  public:
    void Command1_Click() override;

  protected:
    QualityFocusWindow(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent);
    double readoutBfl() const override;
};

/// "Strehl Ratio versus Focus Shift".
class FrmStrehlVSFocus : public QualityFocusWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmStrehlVSFocus";
    FrmStrehlVSFocus(Workspace& ws, AppState& app, QWidget* parent = nullptr)
        : QualityFocusWindow(QualityWindow::StrehlFocus, ws, app, parent) {}
};

/// "RMS-WaveFront vs. Focus Shift".
class FrmRMSwavefrontVSFocus : public QualityFocusWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmRMSwavefrontVSFocus";
    FrmRMSwavefrontVSFocus(Workspace& ws, AppState& app, QWidget* parent = nullptr)
        : QualityFocusWindow(QualityWindow::RmsFocus, ws, app, parent) {}
};

} // namespace orvex::wavefront
