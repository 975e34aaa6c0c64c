#pragma once
#include "analysis/geometric/VignettingField.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "core/Workspace.h"

class QLabel;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::analysis {

/// "Vignetting / Relative Illumination ": the share of the entrance beam stopped at eleven field points
/// from the axis to the full field, the effective F-number that remains and the relative illumination,
/// computed by "Update".
class FrmVign : public AberrationFrame {
    Q_OBJECT
  public:
    FrmVign(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QLabel* const Label16;
    platform::PictureBox* const Picture1; // vignetting
    platform::PictureBox* const Picture3; // relative illumination
    QGroupBox* const Frame1;
    QRadioButton* const Option1;
    QRadioButton* const Option2;
    QRadioButton* const Option3;
    QPushButton* const Command1;
    platform::PictureBox* const Picture4; // the table

    /// "Update": the vignetting, then the relative illumination.
    void Command1_Click();

    const VignettingResult& vignetting() const { return m_vignetting; }
    const IlluminationResult& illumination() const { return m_illumination; }

  private:
    int densityChoice() const;
    void CalcVignetting();
    void CalcRelativeIllumination();
    void drawFieldCurve(platform::PictureBox& plot, const BoundedArray<double, 0, 20>& values,
                        const QString& title);

    Workspace& m_ws;
    VignettingResult m_vignetting;
    IlluminationResult m_illumination;
};

} // namespace orvex::analysis
