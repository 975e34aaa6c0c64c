#pragma once
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <QColor>
#include <QString>

#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace orvex {
struct Workspace;
}

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

// Controls the diffraction windows share.
namespace orvex::mtf {

/// The "Sampling Grid" frame: "32x32 ", "64x64  ", "128x128  ", "256x256 " (Option7..Option10), pupil grids
/// of 16, 32, 64 and 128 cells per radius; "64x64  " selected.
struct SamplingGridOptions {
    QGroupBox* frame = nullptr;
    std::array<QRadioButton*, 4> options{};

    /// The frame at (left, top) in twips, the options' tops from firstTop in steps of step.
    static SamplingGridOptions build(QWidget* parent, int left, int top, int width, int height, int firstTop,
                                     int step, const QString& caption = QStringLiteral("Sampling Grid"));
    QRadioButton* operator[](std::size_t k) const { return options[k]; }
    /// Cells per pupil radius of the selected option.
    int gridHalf() const;
    /// 0..3, the selected option ("64x64  " when none is).
    std::size_t selectedIndex() const;
};

/// The choices of the diffraction MTF windows, at the same places in each: "W.Length Sel." with
/// "Polychromatic", "Sampling" ("64x64  " selected), and a frame of the field selection (when asked for),
/// "Reference BFL", "Actual  B.F.L." (the paraxial BFL, 4 decimals) and "Field Curv.Rad."; the frame has
/// room for one more row at kMtfExtraRowTop. A click on a wavelength or sampling option disables
/// `textCommand`, whose listing must follow a new plot.
struct MtfChoices {
    wavefront::WavelengthOptions wavelengths; // Option1..Option6, Label9..Label14
    QRadioButton* Option_Poly = nullptr;
    SamplingGridOptions gridOptions; // Option7..Option10
    QGroupBox* Frame3 = nullptr;
    QComboBox* ComboField = nullptr; // when asked for
    QLabel* Label3 = nullptr;        // reference BFL
    QLineEdit* Text1 = nullptr;      // "Actual  B.F.L."
    QLineEdit* Text2 = nullptr;      // "Field Curv.Rad."
    QLabel* Label25 = nullptr;       // its caption
    QLabel* FieldCaption = nullptr;  // "Field Selection", when asked for

    static MtfChoices build(QWidget* parent, const ParaxialData& paraxial, bool fieldSelection,
                            QPushButton* textCommand);
    /// The wavelength, sampling, field and image surface chosen; an "Actual  B.F.L." of 0 stands for the
    /// paraxial BFL. Throws OverflowError for a number too large to hold.
    DiffractionPsfSettings settings(const ParaxialData& paraxial) const;
    /// Activation: the BFL label and the wavelengths in use.
    void refresh(const LensSystem& lens, const ParaxialData& paraxial) const;
    /// The wavelength Auto-Focus works at: the selected one, 1 for "Polychromatic".
    int focusWavelength() const;
    /// The texts of the through-focus and versus-field windows: "Field  Curv. Radius", "128x128 ", and
    /// over a field choice the captions "Field Selection" (Label15) and "Field" (Label7).
    void useSweepTexts();
};

/// Top of the free row in MtfChoices::Frame3, twips.
inline constexpr int kMtfExtraRowTop = 1600;

/// The caption read-out of a plot: a mouse over `picture` sets the window's caption to inside(x, y), x and
/// y in the picture's units; a mouse elsewhere over `area` sets `outside`.
void installCaptionReadOut(QWidget* window, platform::PictureBox* picture, QWidget* area,
                           const QString& outside, std::function<QString(double x, double y)> inside);

/// Esc in the window or any of its controls asks the computation in `running` (when there is one) to stop.
void installStopKey(QWidget* window, platform::EventPumpProgress* const& running);

/// Auto-Focus of the diffraction windows is that of the wavefront windows.
using wavefront::autoFocusInto;

/// A failed computation: `why` printed in red at the top left of the cleared picture, so that nothing
/// stale looks current, then "ERROR!" in an OK box. A stop asked for by the user shows nothing.
void showComputeFailure(QWidget* window, platform::PictureBox& picture, const QString& why);

/// The run of a plot command: clears the picture, reads the window's settings through `read`, shows the
/// progress bar while `compute` runs, Esc reaching it through `running`, hides the bar, and then `draw`s.
/// An OrvexError thrown by any of the three, or a computation that fails, is shown once as a failure (an
/// entry too large for the axis labels included: the half-drawn plot goes with the message). True when the
/// plot was drawn.
bool runPlotComputation(QWidget* window, platform::PictureBox& picture, QProgressBar* bar,
                        platform::EventPumpProgress*& running, const std::function<void()>& read,
                        const std::function<bool(Progress& progress, std::string& status)>& compute,
                        const std::function<void()>& draw);

/// The versus-field plots' axis: the text under a tick at `field` (in the unit of the full field), the
/// image height when the lens data window shows image heights for an object at infinity, and the axis
/// title. The ticks are `step` apart: a small field gets the decimals that tell its ticks apart.
QString versusFieldTickText(const Workspace& ws, double field, double step);
QString versusFieldAxisTitle(const Workspace& ws);

using wavefront::twipsPicture;

} // namespace orvex::mtf
