#pragma once
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/mtf/windows/MtfFrame.h"

namespace orvex::mtf {

/// "Diffraction Through/Focus  MTF": the tangential and sagittal diffraction MTF of one field point at
/// one frequency over 21 image distances about the entered one, as a plot and as text; Auto-Focus.
class FrmMTFfocus : public MtfFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFfocus";

    FrmMTFfocus(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFfocus() override;

    QLineEdit* TxtFrequency = nullptr; // "Enter  Frequency"
    QLineEdit* Text3 = nullptr;        // "Defocus"

    void plotMouseMove(double x, double y) override;
    const ThroughFocusResult& result() const { return m_result; }
    Listing textListing() const override { return throughFocusListing(m_result, m_fieldY); }

  protected:
    void readSettings() override;
    bool compute(Progress& progress, std::string& status) override;
    void drawPlot() override;
    bool hasPlot() const override { return m_result.valid; }

  private:
    ThroughFocusSettings m_settings;
    ThroughFocusResult m_result;
    double m_fieldY = 0;
};

} // namespace orvex::mtf
