/*
 * Plots the geometric through-focus MTF on GeometricSweepFrame, which is given
 * computeGeometricThroughFocus and the names of its three frequency labels. This class only adds
 * the "Defocus" entry, puts its value into the sweep settings after the base has read its own, and
 * draws m_sweep centred on zero shift.
 */
#include "analysis/mtf/windows/FrmMTFGeotfocus.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/mtf/windows/MtfPlotAxes.h"
#include "base/NumberText.h"
#include "core/Workspace.h"
#include "platform/PictureBox.h"

#include <QLineEdit>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr GeometricMtfLayout kLayout{" Geometric MTF Plot", "Geom. MTF  Text", "Auto-Focus", true};

const char* const kFrequencyLabels[3] = {"Label4", "Label5", "Label7"};

} // namespace

FrmMTFGeotfocus::FrmMTFGeotfocus(Workspace& ws, AppState& app, QWidget* parent)
    : GeometricSweepFrame(kGeometricThroughFocusFrame, kLayout, &computeGeometricThroughFocus,
                          kFrequencyLabels, ws, app, parent) {
    twipsLabel(entryFrame(), "Label8", QStringLiteral("Defocus"), 120, kExtraRowTop + 20, 1500, 255);
    Text3 = twipsBox(entryFrame(), "Text3", QStringLiteral("0.1"), 1700, kExtraRowTop, 1450, 285);
    installReadOut(QStringLiteral("Diffraction Through/Focus MTF ----  "));
}

FrmMTFGeotfocus::~FrmMTFGeotfocus() = default;

void FrmMTFGeotfocus::readSettings() {
    // The base reads the shared entries first, and only the defocus is added to them here.
    GeometricSweepFrame::readSettings();
    m_settings.defocusMm = boxNumber(Text3);
}

void FrmMTFGeotfocus::drawPlot() {
    platform::PictureBox& p = *Picture1;
    const double D = m_sweep.span;
    const QColor black = platform::qbColor(0);
    p.setForeColor(black);
    // The x range runs from -1.1 D to 1.2 D, which leaves room on the right for the legend drawn
    // at 1.01 D.
    p.scale(-1.1 * D, 1.1, 1.2 * D, -0.14);
    plotText(-D, 1.05, modulationTitle(m_ws.lens, m_sweep.fieldY));
    drawThroughFocusAxes(p, D, -D - 0.08 * D, black);
    drawSweepLegend(p, 1.01 * D, "TAN ___", "SAG ....");
    // The curves start at -D in steps of D/10, so 21 points reach +D. For example, D = 0.1 gives
    // steps of 0.01.
    drawSweepCurves(p, m_sweep, -D, D / 10);
}

void FrmMTFGeotfocus::plotMouseMove(double x, double y) {
    // The plot's x axis is the image shift, so x is shown directly as the defocus.
    setWindowTitle(QStringLiteral("Diffraction Through focus MTF ----  ") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Defocus: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
