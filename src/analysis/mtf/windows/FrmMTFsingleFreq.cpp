#include "analysis/mtf/windows/FrmMTFsingleFreq.h"

#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/mtf/windows/DiffractionFrames.h"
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
    const QColor black = platform::qbColor(0);
    const QColor grid(232, 232, 232);
    p.setForeColor(black);
    p.scale(-0.07 * F, 1.1, 1.1 * F, -0.14);
    for (int i = 1; i <= 10; ++i) {
        p.line(0, i / 10.0, F, i / 10.0, grid);
        p.line(F * i / 10, 0, F * i / 10, 1, grid);
    }
    p.box(0, 1, F, 0, black);
    for (int i = 1; i <= 9; ++i)
        p.line(0, i / 10.0, F / 100, i / 10.0, black);
    for (int i = 0; i <= 10; ++i)
        plotText(-0.05 * F, i / 10.0 + 0.02, QString::fromStdString(numtext::generalText(i / 10.0, true)));
    for (int i = 1; i <= 9; ++i)
        p.line(F * i / 10, 0, F * i / 10, 0.01, black);
    for (int i = 1; i <= 10; ++i)
        plotText(F * i / 10 - 0.02 * F, -0.02, versusFieldTickText(m_ws, F * i / 10, F / 10));
    plotText(0, 1.05, QStringLiteral("MODULATION "));
    plotText(F / 2.5, -0.09, versusFieldAxisTitle(m_ws));
    drawSweepLegend(p, 1.01 * F, "TAN _____", "SAG .....");
    drawSweepCurves(p, m_sweep, 0, F / 20);
}

void FrmMTFsingleFreq::plotMouseMove(double x, double y) {
    setWindowTitle(QStringLiteral("Geometric MTF vs. Field ----") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Field: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
