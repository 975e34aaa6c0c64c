#pragma once
#include "analysis/mtf/windows/GeometricMtfFrame.h"

namespace orvex::mtf {

/// "MTF  versus  Field (geometric)": the tangential and sagittal geometric MTF at three frequencies over
/// 21 steps from the axis to the full field; read-out, text, Auto Focus.
class FrmMTFsingleFreq : public GeometricSweepFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFsingleFreq";

    FrmMTFsingleFreq(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFsingleFreq() override;

    void plotMouseMove(double x, double y) override;
    Listing textListing() const override { return geometricVersusFieldListing(m_sweep); }

  protected:
    void drawPlot() override;
};

} // namespace orvex::mtf
