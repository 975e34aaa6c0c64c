#pragma once
#include "analysis/mtf/windows/GeometricMtfFrame.h"

namespace orvex::mtf {

/// "Geometric  Through/Focus  MTF": the tangential and sagittal geometric MTF of one field point at three
/// frequencies over 21 image distances about the entered one; read-out, text, Auto-Focus.
class FrmMTFGeotfocus : public GeometricMtfFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFGeotfocus";

    FrmMTFGeotfocus(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFGeotfocus() override;

    std::array<QLineEdit*, 3> frequencyBoxes{}; // TxtFreq1, TxtFreq2, TxtFreq3
    QLineEdit* Text3 = nullptr;                 // "Defocus"

    void plotMouseMove(double x, double y) override;
    Listing textListing() const override { return geometricThroughFocusListing(m_sweep); }
    const GeometricSweep& result() const { return m_sweep; }

  protected:
    void readSettings() override;
    bool compute(Progress& progress, std::string& status) override;
    void drawPlot() override;
    bool hasPlot() const override { return m_sweep.valid; }

  private:
    GeometricSweepSettings m_settings;
    GeometricSweep m_sweep;
};

} // namespace orvex::mtf
