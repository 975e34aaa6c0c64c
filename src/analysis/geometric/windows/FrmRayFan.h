#pragma once
#include "analysis/geometric/RayIntercept.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "core/Workspace.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {
struct FocusResult;
}

namespace orvex::platform {
class PictureBox;
}

namespace orvex::analysis {

/// Draws one ray-fan plot: the transverse error of every wavelength in use against the relative pupil
/// coordinate, scaled to the largest error of the six curves but no finer than `floorMm`, a vignetted ray's
/// segment in light grey.
/// `axisName` is "%Y" for the tangential fan, "%X" for the sagittal fan.
void PlotRayFan(platform::PictureBox& picture, const BoundedArray<FanCurve, 1, 6>& curves,
                const BoundedArray<FanFlags, 1, 6>& vignetted, const BoundedArray<bool, 1, 6>& inUse,
                const LensSystem& lens, const char* axisName, double floorMm = 0);

/// "Ray-Intercept Curves": the tangential and sagittal ray fans of the on-axis, 0.7 and full field at an
/// image distance and image-surface radius the user chooses, one curve per wavelength in use.
class FrmRayFan : public AberrationFrame {
    Q_OBJECT
  public:
    FrmRayFan(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmRayFan() override;

    QLabel* const Label3;   // "Reference  B. F. L." value
    QLineEdit* const Text1; // "Actual  B. F. L."
    QLineEdit* const Text2; // "Field Curv. Radius"
    QLabel* const Label17;  // file title of the design
    QPushButton* const Command1;
    QPushButton* const Command2;
    std::array<QLabel*, 6> WavelengthLabels; // Label10 .. Label15: WL1 .. WL6
    // Tangential plots Picture2, Picture4, Picture6 and sagittal plots Picture1, Picture3, Picture5 of the
    // on-axis, 0.7 and full field.
    std::array<platform::PictureBox*, kFanFields> TangentialPictures;
    std::array<platform::PictureBox*, kFanFields> SagittalPictures;

    /// "Update  Ray-Intercept ": the wavelength legend, then the curves of the three fields.
    void Command1_Click();
    /// "AutoFocus": the best focus of WL1 on axis becomes the actual back focal length, then the update.
    void Command2_Click();
    /// Refreshes the reference back focal length and the file title; the curves stay.
    void Form_Activate() override;

    /// What the last update computed.
    const RayInterceptResult& result() const { return m_result; }

  protected:
    void Form_Resize_Update() override { Command1_Click(); }

  private:
    void PlotRayFans();

    Workspace& m_ws;
    RayInterceptResult m_result;
    std::unique_ptr<FocusResult> m_focus;
};

} // namespace orvex::analysis
