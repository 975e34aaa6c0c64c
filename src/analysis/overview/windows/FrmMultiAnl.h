#pragma once
#include "analysis/geometric/windows/AberrationFrame.h"
#include "analysis/geometric/windows/AberrationWidgets.h"
#include "analysis/overview/OverviewPanes.h"
#include "core/Workspace.h"

#include <array>
#include <cstdint>
#include <memory>

class QCloseEvent;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::overview {

class FrmSettings1;

/// The multi-analysis window's settings. They belong to the window for the whole run, not to one
/// opening of it: closing resets the wavelength and the spot scale to 1 and keeps the back focal length
/// until the next opening replaces it with the paraxial one. All 0 before the first opening.
struct MultiAnlSettings {
    float MultiBfl = 0;         // image plane of the zonal, spot, MTF and field-curvature panes, mm
    std::int16_t MultiWave = 0; // wavelength of the MTF and field-curvature panes, 1..6
    float MultiSpotScale = 0;   // magnification of the spot diagrams
};

/// "Multi-Analisys Plot": six analyses of the design at once. Top row: 2D layout, longitudinal
/// spherical aberration, spot diagrams; bottom row: on-axis diffraction MTF, field curvature,
/// distortion. The panes are drawn afresh on every resize, on "&Update" and from the settings dialog
/// (also opened by a right click on a pane).
class FrmMultiAnl : public analysis::AberrationFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMultiAnl";

    /// Takes the paraxial BFL as the window's back focal length and places the panes; draws nothing
    /// until the window is shown.
    FrmMultiAnl(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmMultiAnl() override;

    /// The settings of the run's window.
    static MultiAnlSettings& settings();

    platform::PictureBox* const Picture1; // layout
    platform::PictureBox* const Picture2; // longitudinal spherical aberration
    platform::PictureBox* const Picture3; // distortion
    platform::PictureBox* const Picture4; // spot diagrams
    platform::PictureBox* const Picture5; // field curvature
    platform::PictureBox* const Picture6; // on-axis MTF

    /// Stores the three settings (a wavelength of 0 as 1) and redraws the six panes from the design.
    /// The arguments are the caller's: the spot pane turns a scale of 0 into 1 in `SpotScale`. A pane
    /// that fails shows what failed; with Report::MessageBox the spot and MTF panes also say it in a box.
    /// Refused while the window's previous run is still going.
    void MULTIANL(float& lparaxe_multianl, std::int16_t& HaveWave, float& SpotScale,
                  analysis::Report report = analysis::Report::InPicture);

    void Update_Click();
    /// Opens the settings dialog modally, filled with the window's settings.
    void Settings_Click();
    /// The settings dialog loaded and filled with the window's settings, not shown yet.
    std::unique_ptr<FrmSettings1> loadSettings();

    // What the last run computed.
    const LayoutPane& layoutPane() const { return m_layout; }
    const LongSphericalPane& longSphericalPane() const { return m_lsa; }
    const SpotPane& spotPane() const { return m_spot; }
    const MtfPane& mtfPane() const { return m_mtf; }
    const FieldCurvaturePane& fieldCurvaturePane() const { return m_curvature; }
    const DistortionPane& distortionPane() const { return m_distortion; }

  protected:
    void Form_Resize_Update() override;
    /// Form_Unload: wavelength and spot scale back to 1.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placePanes();

    Workspace& m_ws;
    std::unique_ptr<mtf::PsfWork> m_work;
    LayoutPane m_layout;
    LongSphericalPane m_lsa;
    SpotPane m_spot;
    MtfPane m_mtf;
    FieldCurvaturePane m_curvature;
    DistortionPane m_distortion;
};

/// Makes the multi-analysis window known to the window registry, a child of the frame on the program's
/// design, so that "&Multi-Analisys Plot" and the toolbar's "MultiAnl" open it.
void registerOverviewWindows();

} // namespace orvex::overview
