/*
 * Plots the geometric MTF at three frequencies against field on GeometricSweepFrame, which is
 * given computeGeometricVersusField and its three frequency label names. This file only sets the
 * caption read-out, the axes, the legend and the curves of m_sweep.
 */
#include "analysis/mtf/windows/FrmMTFsingleFreq.h"

#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/mtf/windows/MtfPlotAxes.h"
#include "base/NumberText.h"
#include "core/Workspace.h"
#include "platform/PictureBox.h"

#include <QLineEdit>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr GeometricMtfLayout kLayout{"Plot     MTF     vs. Field", "TEXT", "Auto   Focus", false};

const char* const kFrequencyLabels[3] = {"Label4", "Label5", "Label6"};

} // namespace

FrmMTFsingleFreq::FrmMTFsingleFreq(Workspace& ws, AppState& app, QWidget* parent)
    : GeometricSweepFrame(kGeometricVersusFieldFrame, kLayout, &computeGeometricVersusField, kFrequencyLabels,
                          ws, app, parent) {
    installReadOut(QString::fromLatin1(kGeometricVersusFieldFrame.caption));
}

FrmMTFsingleFreq::~FrmMTFsingleFreq() = default;

void FrmMTFsingleFreq::drawPlot() {
    platform::PictureBox& p = *Picture1;
    const double F = m_sweep.span;
    p.setForeColor(platform::qbColor(0));
    // The x range runs from -0.07 F to 1.1 F, leaving room on the right for the legend at 1.01 F.
    p.scale(-0.07 * F, 1.1, 1.1 * F, -0.14);
    drawVersusFieldAxes(p, m_ws, F, -0.05 * F, -0.09, &overTen);
    drawSweepLegend(p, 1.01 * F, "TAN _____", "SAG .....");
    // The curves start at the axis and step F/20, so 21 points reach the full field F. For
    // example, F 20 gives steps of 1.
    drawSweepCurves(p, m_sweep, 0, F / 20);
}

void FrmMTFsingleFreq::plotMouseMove(double x, double y) {
    // The x axis is field in the axis's own units, so x is shown as it stands.
    setWindowTitle(QStringLiteral("Geometric MTF vs. Field ----") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Field: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
