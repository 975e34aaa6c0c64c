#pragma once
#include "analysis/mtf/windows/GeometricMtfFrame.h"

namespace orvex::mtf {

/// "Geometric MTF ": the tangential and sagittal geometric MTF of one field point against frequency up
/// to the cutoff, with the ideal curve; read-out, text, Auto-Focus.
class FrmMTFGeoField : public GeometricMtfFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFGeoField";

    FrmMTFGeoField(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFGeoField() override;

    QLineEdit* TxtMaxFrequency = nullptr; // "Max. Freq.", 0 = the cutoff

    void plotMouseMove(double x, double y) override;
    Listing textListing() const override { return geometricMtfListing(m_plot); }
    const GeometricMtfPlot& result() const { return m_plot; }

  protected:
    void readSettings() override;
    bool compute(Progress& progress, std::string& status) override;
    void drawPlot() override;
    bool hasPlot() const override { return m_plot.valid; }

  private:
    GeometricMtfSettings m_settings;
    GeometricMtfPlot m_plot;
    double m_maxFrequency = 0;
};

} // namespace orvex::mtf
