#pragma once
#include "analysis/geometric/ListingText.h"
#include "analysis/mtf/GeometricMtfSweeps.h"
#include "analysis/mtf/windows/MtfFrame.h"
#include "base/Progress.h"

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;

namespace orvex {
struct FocusResult;
}

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// What differs between the geometric MTF windows' frames: the three commands' captions and whether
/// the window chooses a field point.
struct GeometricMtfLayout {
    const char* plotCaption;
    const char* textCaption;
    const char* autofocusCaption;
    bool fieldSelection;
};

/// The frame of the geometric MTF windows: the plot, text and Auto-Focus commands, the "WaveLengths"
/// boxes, the field selection (when asked for), the image surface, the file title, the plot and its
/// progress bar. A plot takes the ticked wavelengths at its start. Text lists this window's last plot in
/// the geometric text window; ticking or unticking a wavelength disables it until the next plot.
class GeometricMtfFrame : public MtfPlotFrame {
    Q_OBJECT
  public:
    ~GeometricMtfFrame() override;

    QPushButton* Command3 = nullptr;             // Auto-Focus
    std::array<QCheckBox*, 6> wavelengthBoxes{}; // Check_e, Check_r, Check_c, Check_f, Check_g, Check_h
    QComboBox* ComboField = nullptr;             // when the window chooses a field
    QLabel* Label3 = nullptr;                    // reference BFL
    QLineEdit* Text1 = nullptr;                  // "Actual  B.F.L."
    QLineEdit* Text2 = nullptr;                  // "Field Curv.Rad."
    QLabel* Label15 = nullptr;                   // file title

    /// This window's last plot listed in the geometric text window, shown modally; "Error!" without one.
    void Command2_Click() override;
    /// The geometric best focus over the ticked wavelengths into "Actual  B.F.L.", then the plot; a
    /// failed search shows its message and changes nothing.
    void Command3_Click();
    void Form_Activate() override;

  protected:
    GeometricMtfFrame(const wavefront::WavefrontFrameDescriptor& descriptor, const GeometricMtfLayout& layout,
                      Workspace& ws, AppState& app, QWidget* parent);

    /// Left edge (twips) of the room the windows have for their own boxes, right of the commands.
    static constexpr int kOwnLeft = 7000;
    /// The frame of the entry boxes, where a window adds a row at kExtraRowTop.
    QWidget* entryFrame() const { return m_entryFrame; }
    static constexpr int kExtraRowTop = 1640;

    /// The boxes' choices; "Actual  B.F.L." of 0 (or empty) stands for the paraxial BFL. Throws
    /// OverflowError for a number too large to hold.
    GeometricMtfSettings settings() const;
    /// Writes `text` at (x, y) of the plot.
    void plotText(double x, double y, const QString& text);

  private:
    QWidget* m_entryFrame = nullptr;
    std::unique_ptr<FocusResult> m_focus;
};

/// The frame of the two sweep windows: the three boxes "Frequency 1".."Frequency 3" (TxtFreq1..TxtFreq3
/// holding "10", "20" and "40", their labels named as given) and the last sweep.
class GeometricSweepFrame : public GeometricMtfFrame {
    Q_OBJECT
  public:
    ~GeometricSweepFrame() override;

    std::array<QLineEdit*, 3> frequencyBoxes{};

    const GeometricSweep& result() const { return m_sweep; }

  protected:
    using Sweep = GeometricSweep (*)(const LensSystem&, const ParaxialData&, const GeometricSweepSettings&,
                                     Progress&);
    GeometricSweepFrame(const wavefront::WavefrontFrameDescriptor& descriptor,
                        const GeometricMtfLayout& layout, Sweep sweep, const char* const (&labels)[3],
                        Workspace& ws, AppState& app, QWidget* parent);

    void readSettings() override;
    bool compute(Progress& progress, std::string& status) override;
    bool hasPlot() const override { return m_sweep.valid; }

    GeometricSweepSettings m_settings;
    GeometricSweep m_sweep;

  private:
    Sweep m_compute;
};

/// The curves of the two sweep windows: three frequencies in red, blue and green, tangential solid and
/// sagittal dotted, the steps from `left` `step` apart.
void drawSweepCurves(platform::PictureBox& picture, const GeometricSweep& sweep, double left, double step);
/// Their legend at x: "FREQ.1".."FREQ.3" in the curves' colours from y = 1 down, then in black the
/// line styles' texts at 0.8 and 0.75.
void drawSweepLegend(platform::PictureBox& picture, double x, const char* tangential, const char* sagittal);

} // namespace orvex::mtf
