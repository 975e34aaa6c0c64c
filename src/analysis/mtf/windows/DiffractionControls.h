#pragma once
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <QColor>
#include <QString>

#include <array>

class QGroupBox;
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
                                     int step);
    QRadioButton* operator[](std::size_t k) const { return options[k]; }
    /// Cells per pupil radius of the selected option.
    int gridHalf() const;
};

/// Esc in the window or any of its controls asks the computation in `running` (when there is one) to stop.
void installStopKey(QWidget* window, platform::EventPumpProgress* const& running);

/// Auto-Focus of the diffraction windows is that of the wavefront windows.
using wavefront::autoFocusInto;

/// A named picture box with a single border and the given back colour, placed in twips.
platform::PictureBox* twipsPicture(QWidget* parent, const QString& name, int left, int top, int width,
                                   int height, const QColor& back);

} // namespace orvex::mtf
