/*
 * Draws the reflection or the transmission of a coated surface against wavelength in Picture1.
 * rtCurveFrame supplies the scale, the margins, the axis labels and the title. A CurveSet, chosen
 * by the RF or TR option, then picks the S, P and unpolarized fields of SurfaceRT, their colours
 * and where the legend goes. Successive values are drawn at steps of one hundredth of the
 * wavelength span from wlMin, and with neither option set only the axes and the title are drawn.
 */
#include "coating/windows/CoatingPlotAxes.h"
#include "coating/windows/FrmCoatOptimize.h"
#include "platform/PictureBox.h"

#include <QRadioButton>

namespace orvex::coating {

namespace {

// Draws the text with its top-left corner at the scaled point (x, y).
void printAtPoint(platform::PictureBox* picture, double x, double y, const std::string& text) {
    coating::printAtPoint(*picture, x, y, QString::fromStdString(text));
}

QStringList texts(const std::vector<std::string>& labels) {
    QStringList out;
    for (const std::string& label : labels)
        out << QString::fromStdString(label);
    return out;
}

// The member pointers choose which three SurfaceRT fields are drawn. reflection chooses the bound
// a segment's end is tested against: below yMax for reflection, above yMin for transmission.
struct CurveSet {
    const char* title;
    // With wlMin 0.4 and wlMax 0.8, a titleAt of 0.6 puts the title at 0.4 + 0.6 × 0.4 = 0.64.
    double titleAt, labelsAt, lineFrom, lineTo; // fractions of the wavelength span
    double SurfaceRT::*s;
    double SurfaceRT::*p;
    double SurfaceRT::*unpolarized;
    QColor sColour, pColour, unpolarizedColour;
    bool reflection;
};

const CurveSet kReflection{"REFLECTION",
                           0.6,
                           0.8,
                           0.9,
                           0.99,
                           &SurfaceRT::ReflS,
                           &SurfaceRT::ReflP,
                           &SurfaceRT::ReflUnpol,
                           QColor(0, 0, 255),
                           QColor(0, 255, 255),
                           QColor(180, 180, 180),
                           true};
const CurveSet kTransmission{"TRANSMISSION",
                             0.1,
                             0.3,
                             0.4,
                             0.5,
                             &SurfaceRT::TransS,
                             &SurfaceRT::TransP,
                             &SurfaceRT::TransUnpol,
                             QColor(255, 0, 0),
                             QColor(0, 255, 0),
                             QColor(0, 0, 0),
                             false};

} // namespace

void FrmCoatOptimize::drawRTCurve(const RTCurveEntries& entries, const std::vector<SurfaceRT>& values) {
    const RTCurveFrame f = rtCurveFrame(entries);
    const double dWl = static_cast<double>(f.wlMax) - f.wlMin;
    const double mx = f.marginX;
    const double my = f.marginY;
    platform::PictureBox* pic = Picture1;
    pic->cls();
    pic->scale(f.left, f.top, f.right, f.bottom);
    pic->setDrawWidth(1);
    drawIntensityAxes(*pic, f.wlMin, f.wlMax, f.yMin, f.yMax, mx, my, texts(f.xLabels), texts(f.yLabels));
    printAtPoint(pic, f.wlMin - mx, f.yMax + 0.75 * my, f.title);

    // When both options are checked, RF wins.
    const CurveSet* set = OptionPlotRF->isChecked()   ? &kReflection
                          : OptionPlotTR->isChecked() ? &kTransmission
                                                      : nullptr;
    if (set) {
        printAtPoint(pic, f.wlMin + set->titleAt * dWl, f.yMax + 0.75 * my, set->title);
        const double labelX = f.wlMin + set->labelsAt * dWl;
        printAtPoint(pic, labelX, f.yMax + my, "S-polar.");
        printAtPoint(pic, labelX, f.yMax + 0.7 * my, "P-polar.");
        printAtPoint(pic, labelX, f.yMax + 0.4 * my, "Unpolar.");
        pic->setDrawWidth(2);
        const double from = f.wlMin + set->lineFrom * dWl;
        const double to = f.wlMin + set->lineTo * dWl;
        pic->line(from, f.yMax + 0.8 * my, to, f.yMax + 0.8 * my, set->sColour);
        pic->line(from, f.yMax + 0.5 * my, to, f.yMax + 0.5 * my, set->pColour);
        pic->line(from, f.yMax + 0.2 * my, to, f.yMax + 0.2 * my, set->unpolarizedColour);
        // Only a segment's end is tested against the bound; a curve coming back into range is drawn
        // from where it was.
        auto passes = [&](double v) { return set->reflection ? v < f.yMax : v > f.yMin; };
        // For a span of 0.4 µm the step is 0.004, so 101 values cover exactly wlMin..wlMax; with
        // more values the curve runs past wlMax.
        const double step = dWl / 100;
        double x = f.wlMin;
        // Comparing i + 1 with the size draws nothing for zero or one value, without underflow of
        // the unsigned index.
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            for (auto [field, colour] : {std::pair{set->s, set->sColour}, std::pair{set->p, set->pColour},
                                         std::pair{set->unpolarized, set->unpolarizedColour}}) {
                const double end = values[i + 1].*field;
                if (passes(end))
                    pic->line(x, values[i].*field, x + step, end, colour);
            }
            x += step;
        }
    }
    pic->update();
}

} // namespace orvex::coating
