#pragma once
#include "analysis/mtf/windows/GeometricMtfFrame.h"

namespace orvex::mtf {

/// "MTF  versus  Field (geometric)": the tangential and sagittal geometric MTF at three frequencies over
/// 21 steps from the axis to the full field; read-out, text, Auto Focus.
class FrmMTFsingleFreq : public GeometricMtfFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFsingleFreq";

    FrmMTFsingleFreq(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFsingleFreq() override;

    std::array<QLineEdit*, 3> frequencyBoxes{}; // TxtFreq1, TxtFreq2, TxtFreq3

    void plotMouseMove(double x, double y) override;
    Listing textListing() const override { return geometricVersusFieldListing(m_sweep); }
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
