#include "analysis/mtf/windows/FrmMTFGeoField.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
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
    twipsLabel(entryFrame(), "Label5", QStringLiteral("Max. Freq."), 120, kExtraRowTop + 20, 1500, 255);
    TxtMaxFrequency =
        twipsBox(entryFrame(), "TxtMaxFrequency", QStringLiteral("0"), 1700, kExtraRowTop, 1450, 285);
    installReadOut(QString::fromLatin1(kGeometricMtfFrame.caption));
}

FrmMTFGeoField::~FrmMTFGeoField() = default;

void FrmMTFGeoField::readSettings() {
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
    const double F = m_maxFrequency != 0 ? m_maxFrequency : c.cutoff;
    const QColor fore = p.foreColor();
    const QColor grid(235, 235, 235);
    p.scale(-0.04 * F, 1.1, 1.04 * F, -0.14);
    p.box(0, 1, F, 0, fore);
    for (int i = 1; i <= 9; ++i) {
        p.line(0, i / 10.0, F, i / 10.0, grid);
        p.line(0, i / 10.0, F / 150, i / 10.0, fore);
    }
    for (int i = 0; i <= 10; ++i)
        plotText(-0.035 * F, i / 10.0 + 0.02, QString::fromStdString(numtext::generalText(i / 10.0, true)));
    for (int i = 1; i <= 9; ++i) {
        p.line(F * i / 10, 0, F * i / 10, 1, grid);
        p.line(F * i / 10, 0, F * i / 10, 0.02, fore);
    }
    for (int i = 1; i <= 10; ++i)
        plotText(F * i / 10 - 0.02 * F, -0.02, fixedText(F * i / 10, 1));
    const double legend = F / 1.4;
    plotText(F / 3, -0.08, QStringLiteral("SPATIAL FREQUENCY   (Cycles/MM.)"));
    plotText(legend, 1.08, QStringLiteral("IDEAL"));
    plotText(legend + 0.1 * F, 1.08, QStringLiteral("TANG"));
    plotText(legend + 0.2 * F, 1.08, QStringLiteral("SAG"));

    p.setDrawWidth(1);
    p.setCurrentX(0);
    p.setCurrentY(1);
    const int top = static_cast<int>(std::floor(c.cutoff));
    for (int i = 1; i <= top && (m_maxFrequency == 0 || i <= m_maxFrequency); ++i)
        p.lineTo(i, c.ideal[static_cast<std::size_t>(i)], platform::qbColor(0));

    p.setDrawWidth(2);
    p.line(legend, 1.03, legend + 0.05 * F, 1.03, fore);
    p.line(legend + 0.1 * F, 1.03, legend + 0.15 * F, 1.03, platform::qbColor(12));
    p.line(legend + 0.2 * F, 1.03, legend + 0.25 * F, 1.03, platform::qbColor(9));
    for (const auto& [values, colour] : {std::pair{&c.sagittal, 9}, std::pair{&c.tangential, 12}}) {
        double lastF = 0, lastV = 1;
        p.setCurrentX(0);
        p.setCurrentY(1);
        for (std::size_t i = 0; i < c.frequency.size(); ++i) {
            const double f = c.frequency[i];
            const double v = (*values)[i];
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
    plotText(0, 1.05,
             (m_ws.lens.ObjectDistance == 0 ? QStringLiteral("MODULATION       FIELD  (deg.) ")
                                            : QStringLiteral("MODULATION       FIELD  (Obj.Heigth) ")) +
                 fixedText(m_plot.fieldY, 3));
}

void FrmMTFGeoField::plotMouseMove(double x, double y) {
    setWindowTitle(QStringLiteral("Geometric MTF ----") + QStringLiteral(" Modulation: ") + fixedText(y, 3) +
                   QStringLiteral("  Frequence: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
