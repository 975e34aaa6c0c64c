#pragma once
#include <QString>

class QColor;

namespace orvex {
struct LensSystem;
struct Workspace;
} // namespace orvex

namespace orvex::platform {
class PictureBox;
}

// The axes the diffraction and geometric MTF plots share, drawn in the plot's own units.
namespace orvex::mtf {

/// The title over a plot of one field point: "MODULATION       FIELD  (deg.) ", "(Obj.Heigth) " for an
/// object at a finite distance, then the field with 3 decimals.
QString modulationTitle(const LensSystem& lens, double fieldY);

/// The MTF against frequency: the box from 0 to `X` over modulation 0 to 1 in `fore` with a light grid,
/// the ticks and their values (the frequency axis's up to `valueSpan`), `caption` under the axis, and
/// over the plot the legend's texts "IDEAL", "TANG" and "SAG".
void drawFrequencyAxes(platform::PictureBox& p, double X, double valueSpan, const QColor& fore,
                       const QString& caption);

/// The MTF through focus: the box from -D to D over modulation 0 to 1 in `fore` with a light grid, the
/// ticks and their values (the modulation's at `valueLeft`), the line of the entered focus and
/// "FOCUS SHIFT (mm.)".
void drawThroughFocusAxes(platform::PictureBox& p, double D, double valueLeft, const QColor& fore);

/// Where the tick i tenths along `span` lies. The diffraction plot has always taken a tenth of the span
/// i times, the geometric one i times the span over ten; the two can differ in the last bit.
using TenthStep = double (*)(double span, int i);
inline double tenthTimes(double span, int i) {
    return 0.1 * span * i;
}
inline double overTen(double span, int i) {
    return span * i / 10;
}

/// The MTF against field: the box from 0 to the full field `F` over modulation 0 to 1 in black with a
/// light grid, the ticks and their values (the modulation's at `valueLeft`), "MODULATION " over the plot
/// and the field axis's title at `titleTop`.
void drawVersusFieldAxes(platform::PictureBox& p, const Workspace& ws, double F, double valueLeft,
                         double titleTop, TenthStep tenth);

} // namespace orvex::mtf
