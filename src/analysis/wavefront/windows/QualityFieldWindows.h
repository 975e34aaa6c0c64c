#pragma once
#include "analysis/wavefront/FieldQualitySweep.h"
#include "analysis/wavefront/windows/QualityFocusWindows.h"

namespace orvex::wavefront {

/// The quality of the design at one wavelength and focus over 21 fields on the line from the axis to the
/// full field: the Strehl ratio or the RMS wavefront error. Label1 and Text1 show the full field: "Field
/// Angle" or "Object Height".
class QualityFieldWindow : public QualityAtWavelengthWindow {
    Q_OBJECT
  public:
    void Command1_Click() override;
    void Form_Activate() override;

  protected:
    QualityFieldWindow(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent);
};

/// "Strehl Ratio vs. Field".
class FrmStrehlVSField : public QualityFieldWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmStrehlVSField";
    FrmStrehlVSField(Workspace& ws, AppState& app, QWidget* parent = nullptr)
        : QualityFieldWindow(QualityWindow::StrehlField, ws, app, parent) {}
};

/// "RMS-WaveFront vs. Field".
class FrmRMSwavefrontVSField : public QualityFieldWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmRMSwavefrontVSField";
    FrmRMSwavefrontVSField(Workspace& ws, AppState& app, QWidget* parent = nullptr)
        : QualityFieldWindow(QualityWindow::RmsField, ws, app, parent) {}
};

} // namespace orvex::wavefront
