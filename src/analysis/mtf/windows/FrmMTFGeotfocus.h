#pragma once
#include "analysis/mtf/windows/GeometricMtfFrame.h"

namespace orvex::mtf {

/// "Geometric  Through/Focus  MTF": the tangential and sagittal geometric MTF of one field point at three
/// frequencies over 21 image distances about the entered one; read-out, text, Auto-Focus.
class FrmMTFGeotfocus : public GeometricSweepFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFGeotfocus";

    FrmMTFGeotfocus(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFGeotfocus() override;

    QLineEdit* Text3 = nullptr; // "Defocus"

    void plotMouseMove(double x, double y) override;
    Listing textListing() const override { return geometricThroughFocusListing(m_sweep); }

  protected:
    void readSettings() override;
    void drawPlot() override;
};

} // namespace orvex::mtf
