#include "analysis/mtf/windows/FrmMTFsingleFreq.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/mtf/windows/DiffractionFrames.h"
#include "core/NumberText.h"
#include "core/Workspace.h"
#include "platform/PictureBox.h"

#include <QLineEdit>

#include <cmath>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr GeometricMtfLayout kLayout{"Plot     MTF     vs. Field", "TEXT", "Auto   Focus", false};

} // namespace

FrmMTFsingleFreq::FrmMTFsingleFreq(Workspace& ws, AppState& app, QWidget* parent)
    : GeometricMtfFrame(kGeometricVersusFieldFrame, kLayout, ws, app, parent) {
    const char* const labels[3] = {"Label4", "Label5", "Label6"};
    frequencyBoxes = sweepFrequencyBoxes(client(), kOwnLeft, labels);
    installReadOut(QString::fromLatin1(kGeometricVersusFieldFrame.caption));
}

FrmMTFsingleFreq::~FrmMTFsingleFreq() = default;

void FrmMTFsingleFreq::readSettings() {
    m_sweep = GeometricSweep();
    m_settings.mtf = settings();
    for (std::size_t j = 0; j < 3; ++j)
        m_settings.frequencies[j] = boxNumber(frequencyBoxes[j]);
}

bool FrmMTFsingleFreq::compute(Progress& progress, std::string& status) {
    m_sweep = computeGeometricVersusField(m_ws.lens, m_ws.paraxial, m_settings, progress);
    status = m_sweep.status;
    return m_sweep.valid;
}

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
    const bool finite = m_ws.lens.ObjectDistance != 0;
    const bool imageHeights = m_ws.frmdati.OptionImgHeight.value();
    for (int i = 1; i <= 9; ++i)
        p.line(F * i / 10, 0, F * i / 10, 0.01, black);
    for (int i = 1; i <= 10; ++i) {
        const double field = F * i / 10;
        QString label;
        if (!imageHeights)
            label = fixedText(field, 1);
        else if (!finite)
            label = fixedText(m_ws.paraxial.Efl * std::tan(degreesToRadians(field)), 2);
        else
            label = fixedText(field, 2);
        plotText(field - 0.02 * F, -0.02, label);
    }
    plotText(0, 1.05, QStringLiteral("MODULATION "));
    plotText(F / 2.5, -0.09,
             finite ? QStringLiteral("FIELD (Object Heigth)")
                    : (imageHeights ? QStringLiteral("FIELD (mm.)") : QStringLiteral("FIELD  (degr.)")));
    drawSweepLegend(p, 1.01 * F, "TAN _____", "SAG .....");
    drawSweepCurves(p, m_sweep, 0, F / 20);
}

void FrmMTFsingleFreq::plotMouseMove(double x, double y) {
    setWindowTitle(QStringLiteral("Geometric MTF vs. Field ----") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Field: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
