#pragma once
#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/mtf/windows/MtfFrame.h"

namespace orvex::mtf {

/// "Diffraction  MTF ": the tangential and sagittal diffraction MTF of one field point against
/// frequency, at one wavelength or as the polychromatic mix, with the ideal curve; the same curves as
/// text ("MTF  Text"); Auto-Focus.
class FrmMTFfield : public MtfFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMTFfield";

    FrmMTFfield(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMTFfield() override;

    QLineEdit* TxtMaxFrequency = nullptr;

    /// The read-out in the caption for a mouse at (x, y) in the plot's units.
    void plotMouseMove(double x, double y) override;
    /// The last plot (valid false before the first and after a failure).
    const DiffractionMtfResult& result() const { return m_result; }
    Listing textListing() const override;

  protected:
    void readSettings() override;
    bool compute(Progress& progress, std::string& status) override;
    void drawPlot() override;
    bool hasPlot() const override { return m_result.valid; }

  private:
    DiffractionPsfSettings m_settings;
    double m_maxFrequency = 0;
    DiffractionMtfResult m_result;
    double m_fieldY = 0;
};

} // namespace orvex::mtf
