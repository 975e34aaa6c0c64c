#include "analysis/mtf/windows/FrmMTFGeotfocus.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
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
    GeometricSweepFrame::readSettings();
    m_settings.defocusMm = boxNumber(Text3);
}

void FrmMTFGeotfocus::drawPlot() {
    platform::PictureBox& p = *Picture1;
    const double D = m_sweep.span;
    const QColor black = platform::qbColor(0);
    const QColor grid(235, 235, 235);
    p.setForeColor(black);
    p.scale(-1.1 * D, 1.1, 1.2 * D, -0.14);
    plotText(-D, 1.05,
             (m_ws.lens.ObjectDistance == 0 ? QStringLiteral("MODULATION       FIELD  (deg.) ")
                                            : QStringLiteral("MODULATION       FIELD  (Obj.Heigth) ")) +
                 fixedText(m_sweep.fieldY, 3));
    p.box(-D, 1, D, 0, black);
    for (int i = 1; i <= 9; ++i) {
        p.line(-D, i / 10.0, D, i / 10.0, grid);
        p.line(-D, i / 10.0, -D + D / 70, i / 10.0, black);
    }
    for (int i = 0; i <= 10; ++i)
        plotText(-D - 0.08 * D, i / 10.0 + 0.02,
                 QString::fromStdString(numtext::generalText(i / 10.0, true)));
    for (int i = 1; i <= 9; ++i) {
        const double x = -D + i * D / 5;
        p.line(x, 0, x, 1, grid);
        p.line(x, 0, x, -0.015, black);
    }
    for (int i = 0; i <= 10; ++i)
        plotText(-D + i * D / 5 - 0.03 * D, -0.02, fixedText(-D + i * D / 5, 3));
    p.line(0, 0, 0, 1, black);
    plotText(-D / 6, -0.08, QStringLiteral("FOCUS SHIFT (mm.)"));
    drawSweepLegend(p, 1.01 * D, "TAN ___", "SAG ....");
    drawSweepCurves(p, m_sweep, -D, D / 10);
}

void FrmMTFGeotfocus::plotMouseMove(double x, double y) {
    setWindowTitle(QStringLiteral("Diffraction Through focus MTF ----  ") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Defocus: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
