#pragma once
#include "analysis/wavefront/windows/ShopTestFrame.h"

class QCheckBox;
class QSlider;

namespace orvex::wavefront {

/// "RonchiGram Simulation": the entrance pupil seen through a grating near the focus, each lattice
/// point bright or dark by the grating band its ray crosses, optionally smoothed.
class FrmRonchi : public ShopTestFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmRonchi";

    FrmRonchi(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;       // lines per mm
    QSlider* Slider1 = nullptr;       // cells per pupil radius, 30..140
    QRadioButton* Option7 = nullptr;  // "Black" background
    QRadioButton* Option8 = nullptr;  // "White"
    QRadioButton* Option9 = nullptr;  // "Bright" central fringe
    QRadioButton* Option10 = nullptr; // "Dark"
    QCheckBox* Check1 = nullptr;      // smoothed fringes

  protected:
    ShopTestResult runTest(int wavelength, double testDistanceMm, Progress& progress) override;
    QColor background() const override;
    void finishPicture() override;
    void afterCopy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvex::wavefront
