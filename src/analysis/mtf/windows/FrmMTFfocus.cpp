/*
 * Plots the diffraction through-focus MTF on MtfFrame, with "Enter Frequency" and "Defocus"
 * entries in the client area. readSettings combines the shared choices and those two values into
 * ThroughFocusSettings. compute runs computeThroughFocusMtf with the reused m_work and keeps the
 * field's Y on success. drawPlot draws tangential solid and sagittal dotted against the result's
 * shifts over kFocusSteps points.
 */
#include "analysis/mtf/windows/FrmMTFfocus.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/mtf/windows/MtfPlotAxes.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr MtfFrameLayout kLayout{"TEXT",
                                 "Auto-Focus",
                                 {6360, 1440, 1500, 540},
                                 {8000, 900, 4400, 255},
                                 {60, 2160, 12400, 4400},
                                 {60, 6620, 12400, 150},
                                 true,
                                 false,
                                 true};

} // namespace

FrmMTFfocus::FrmMTFfocus(Workspace& ws, AppState& app, QWidget* parent)
    : MtfFrame(kThroughFocusMtfFrame, kLayout, ws, app, parent) {
    QWidget* c = client();
    // The rows are 380 twips apart, and each label sits 20 twips lower than its box so their text
    // lines up.
    twipsLabel(c, "Label16", QStringLiteral("Enter  Frequency"), 8000, 140, 1600, 255);
    TxtFrequency = twipsBox(c, "TxtFrequency", QStringLiteral("20"), 9700, 120, 1200, 285);
    twipsLabel(c, "Label5", QStringLiteral("Defocus"), 8000, 520, 1600, 255);
    Text3 = twipsBox(c, "Text3", QStringLiteral("0.1"), 9700, 500, 1200, 285);
    installReadOut(QStringLiteral("Diffraction Through/Focus MTF ----  "));
}

FrmMTFfocus::~FrmMTFfocus() = default;

void FrmMTFfocus::readSettings() {
    // Resetting first keeps hasPlot false if an entry fails to parse.
    m_result = ThroughFocusResult();
    m_settings.mtf = choices.settings(m_ws.paraxial);
    m_settings.frequency = boxNumber(TxtFrequency);
    m_settings.defocusMm = boxNumber(Text3);
}

bool FrmMTFfocus::compute(Progress& progress, std::string& status) {
    m_result =
        computeThroughFocusMtf(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, m_settings, m_work, progress);
    status = m_result.status;
    if (m_result.valid)
        m_fieldY = fieldPointValues(m_ws.lens, m_settings.mtf.field).y;
    return m_result.valid;
}

void FrmMTFfocus::drawPlot() {
    platform::PictureBox& p = *Picture1;
    const ThroughFocusResult& r = m_result;
    // The half-span is taken from the result rather than the box, so the axes match the sweep that
    // was computed even if the entry has changed since.
    const double D = r.defocusMm;
    const QColor fore = p.foreColor();
    // The extra room on the right past D holds the TAN and SAG legend at 1.01 D.
    p.scale(-1.1 * D, 1.1, 1.16 * D, -0.14);
    auto text = [&p](double x, double y, const QString& s) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.print(s);
    };
    text(-D, 1.05, modulationTitle(m_ws.lens, m_fieldY));
    drawThroughFocusAxes(p, D, -1.08 * D, fore);
    // The axes use the picture's earlier fore colour, and the legend text after this point is
    // black.
    p.setForeColor(platform::qbColor(0));
    text(1.01 * D, 0.8, QStringLiteral("TAN __"));
    text(1.01 * D, 0.75, QStringLiteral("SAG ...."));
    const QColor curve = platform::qbColor(9);
    // Each curve starts at its first shift and joins the rest in order, so shiftMm and both value
    // arrays need kFocusSteps entries.
    for (const auto* values : {&r.tangential, &r.sagittal}) {
        p.setDrawStyle(values == &r.tangential ? platform::DrawStyle::Solid : platform::DrawStyle::Dot);
        p.setCurrentX(r.shiftMm[0]);
        p.setCurrentY((*values)[0]);
        for (std::size_t k = 1; k < kFocusSteps; ++k)
            p.lineTo(r.shiftMm[k], (*values)[k], curve);
    }
    // Solid is restored so that later drawing on the picture is not left dotted.
    p.setDrawStyle(platform::DrawStyle::Solid);
}

void FrmMTFfocus::plotMouseMove(double x, double y) {
    setWindowTitle(QStringLiteral("Diffraction Through focus MTF ----  ") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Defocus: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
