#pragma once
#include "analysis/wavefront/windows/ShopTestFrame.h"

class QCheckBox;

namespace orvex::wavefront {

/// "Foucault Test  (Knife Edge test)": the shadow pattern of the pupil with a knife edge in the test
/// plane, from where each ray crosses the plane relative to the knife.
class FrmFocault : public ShopTestFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmFocault";

    FrmFocault(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QPushButton* Cmd_RMS_WF = nullptr; // "RMS-Focus"
    QRadioButton* Option9 = nullptr;   // "128x128"
    QRadioButton* Option10 = nullptr;  // "256x256"
    QRadioButton* Option7 = nullptr;   // "512x512"
    QLineEdit* Txt_KnifeEdgeLateral = nullptr;
    QCheckBox* CheckReverse = nullptr;

    /// The focus of least on-axis RMS wavefront into Txtbflattuale; the picture stays until the next
    /// update.
    void Cmd_RMS_WF_Click();

  protected:
    ShopTestResult runTest(int wavelength, double testDistanceMm, Progress& progress) override;
    QColor background() const override;
};

} // namespace orvex::wavefront
