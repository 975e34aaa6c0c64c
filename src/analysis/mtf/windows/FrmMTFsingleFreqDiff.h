#pragma once
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/mtf/windows/MtfFrame.h"

namespace orvex::mtf {

/// "Diffraction MTF vs Field": the tangential and sagittal diffraction MTF at three frequencies over
/// eleven steps from the axis to the full field, as a plot and as text; Auto-Focus.
class FrmMTFsingleFreqDiff : public MtfFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFsingleFreqDiff";

    FrmMTFsingleFreqDiff(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFsingleFreqDiff() override;

    std::array<QLineEdit*, 3> frequencyBoxes{}; // TxtFrequency, TxtFreq2, TxtFreq3

    void plotMouseMove(double x, double y) override;
    const VersusFieldResult& result() const { return m_result; }
    Listing textListing() const override { return versusFieldListing(m_result, m_fullField); }
    /// The field the axis spans: the full field's Y value, or its X value when it has no Y part (1 when
    /// it has neither).
    double fullField() const;

  protected:
    void readSettings() override;
    bool compute(Progress& progress, std::string& status) override;
    void drawPlot() override;
    bool hasPlot() const override { return m_result.valid; }

  private:
    void drawFrame();

    VersusFieldSettings m_settings;
    VersusFieldResult m_result;
    double m_fullField = 1;
};

} // namespace orvex::mtf
