/*
 * Builds the geometric MTF window for one field point on top of GeometricMtfFrame, adding a "Max.
 * Freq." entry to the base layout. Each method reads what the one before it stored. readSettings
 * clears the last plot and takes the entries, compute fills m_plot from the workspace's lens and
 * paraxial data, and drawPlot draws m_plot up to m_maxFrequency. A maximum of 0 makes the plot run
 * to the curve's own cutoff.
 */
#include "analysis/mtf/windows/FrmMTFGeoField.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/mtf/windows/MtfPlotAxes.h"
#include "base/NumberText.h"
#include "core/Workspace.h"
#include "platform/PictureBox.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr GeometricMtfLayout kLayout{"Plot  Geom.MTF ", " Text", "Auto-Focus", true};

} // namespace

FrmMTFGeoField::FrmMTFGeoField(Workspace& ws, AppState& app, QWidget* parent)
    : GeometricMtfFrame(kGeometricMtfFrame, kLayout, ws, app, parent) {
    // The label sits 20 twips below the box's top so that their text lines up on the extra row.
    twipsLabel(entryFrame(), "Label5", QStringLiteral("Max. Freq."), 120, kExtraRowTop + 20, 1500, 255);
    TxtMaxFrequency =
        twipsBox(entryFrame(), "TxtMaxFrequency", QStringLiteral("0"), 1700, kExtraRowTop, 1450, 285);
    installReadOut(QString::fromLatin1(kGeometricMtfFrame.caption));
}

FrmMTFGeoField::~FrmMTFGeoField() = default;

void FrmMTFGeoField::readSettings() {
    // The plot is reset before anything is read, so if boxNumber throws on a bad entry hasPlot
    // reports no plot rather than the previous one.
    m_plot = GeometricMtfPlot();
    m_settings = settings();
    m_maxFrequency = boxNumber(TxtMaxFrequency);
}

bool FrmMTFGeoField::compute(Progress& progress, std::string& status) {
    m_plot = computeGeometricMtfPlot(m_ws.lens, m_ws.paraxial, m_settings, progress);
    status = m_plot.status;
    return m_plot.valid;
}

void FrmMTFGeoField::drawPlot() {
    platform::PictureBox& p = *Picture1;
    const GeometricMtfCurve& c = m_plot.curve;
    // The axis end. For example, an entry of 0 with a cutoff of 85.3 gives F = 85.3, and an entry
    // of 50 gives F = 50 whatever the cutoff.
    const double F = m_maxFrequency != 0 ? m_maxFrequency : c.cutoff;
    const QColor fore = p.foreColor();
    // There is 4% of F as margin on each side and room below zero modulation for the axis text.
    // With F = 50 the x range is -2 to 52.
    p.scale(-0.04 * F, 1.1, 1.04 * F, -0.14);
    drawFrequencyAxes(p, F, F, fore, QStringLiteral("SPATIAL FREQUENCY   (Cycles/MM.)"));
    // The three legend dashes start at about 71% of the width, each 0.05 F long and 0.1 F apart.
    const double legend = F / 1.4;

    p.setDrawWidth(1);
    p.setCurrentX(0);
    p.setCurrentY(1);
    // The ideal curve is sampled at whole frequencies from (0, 1) up to floor(cutoff), stopping
    // early at a set maximum, so ideal must hold at least floor(cutoff) + 1 values.
    const int top = static_cast<int>(std::floor(c.cutoff));
    for (int i = 1; i <= top && (m_maxFrequency == 0 || i <= m_maxFrequency); ++i)
        p.lineTo(i, c.ideal[static_cast<std::size_t>(i)], platform::qbColor(0));

    p.setDrawWidth(2);
    p.line(legend, 1.03, legend + 0.05 * F, 1.03, fore);
    p.line(legend + 0.1 * F, 1.03, legend + 0.15 * F, 1.03, platform::qbColor(12));
    p.line(legend + 0.2 * F, 1.03, legend + 0.25 * F, 1.03, platform::qbColor(9));
    // Sagittal is drawn in colour 9 and tangential in 12, matching the third and second legend
    // dashes. Each curve starts again from (0, 1).
    for (const auto& [values, colour] : {std::pair{&c.sagittal, 9}, std::pair{&c.tangential, 12}}) {
        double lastF = 0, lastV = 1;
        p.setCurrentX(0);
        p.setCurrentY(1);
        for (std::size_t i = 0; i < c.frequency.size(); ++i) {
            const double f = c.frequency[i];
            const double v = (*values)[i];
            // Worked case: lastF 48, lastV 0.4, f 52, v 0.3 and F 50 end the curve at 0.4 - 0.1 *
            // 2 / 4 = 0.35. When the previous sample already lay on F, nothing more is drawn.
            if (f > F) {
                // The curve ends on the frame's right edge, at its value there.
                if (lastF < F)
                    p.lineTo(F, lastV + (v - lastV) * (F - lastF) / (f - lastF), platform::qbColor(colour));
                break;
            }
            p.lineTo(f, v, platform::qbColor(colour));
            lastF = f;
            lastV = v;
        }
    }
    p.setDrawWidth(1);
    plotText(0, 1.05, modulationTitle(m_ws.lens, m_plot.fieldY));
}

void FrmMTFGeoField::plotMouseMove(double x, double y) {
    // The plot's x units are cycles per mm, so x is shown as the frequency with no conversion.
    setWindowTitle(QStringLiteral("Geometric MTF ----") + QStringLiteral(" Modulation: ") + fixedText(y, 3) +
                   QStringLiteral("  Frequence: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
