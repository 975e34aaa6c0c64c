/*
 * Plots the diffraction MTF at three frequencies against field on MtfFrame. The constructor adds
 * three frequency entries, and readSettings copies them with the shared choices and fixes the axis
 * span in m_fullField. compute fills m_result through computeMtfVersusField using the reused
 * m_work. drawPlot draws the frame and legend first, then each frequency's tangential curve solid
 * and sagittal curve dotted in its own colour. The index of each frequency, from 0 to 2, is the
 * same in the boxes, the settings, the result and kCurveColours.
 */
#include "analysis/mtf/windows/FrmMTFsingleFreqDiff.h"

#include "analysis/mtf/GeometricMtfSweeps.h"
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

// Frequency 1 red, 2 blue, 3 green.
constexpr int kCurveColours[3] = {12, 9, 2};

constexpr MtfFrameLayout kLayout{"TEXT",
                                 "Auto-Focus",
                                 {6360, 1440, 1500, 540},
                                 {8000, 1300, 4400, 255},
                                 {60, 2160, 12400, 4500},
                                 {60, 6720, 12400, 150},
                                 false,
                                 true,
                                 true};

} // namespace

FrmMTFsingleFreqDiff::FrmMTFsingleFreqDiff(Workspace& ws, AppState& app, QWidget* parent)
    : MtfFrame(kMtfVersusFieldFrame, kLayout, ws, app, parent) {
    QWidget* c = client();
    // There are three rows 380 twips apart, with defaults of 10, 20 and 40 cycles/mm.
    const char* boxes[3] = {"TxtFrequency", "TxtFreq2", "TxtFreq3"};
    const char* labels[3] = {"Label16", "Label18", "Label17"};
    const char* defaults[3] = {"10", "20", "40"};
    for (int j = 0; j < 3; ++j) {
        twipsLabel(c, labels[j], QStringLiteral("Frequency %1").arg(j + 1), 8000, 140 + 380 * j, 1600, 255);
        frequencyBoxes[static_cast<std::size_t>(j)] =
            twipsBox(c, boxes[j], QLatin1String(defaults[j]), 9700, 120 + 380 * j, 1200, 285);
    }
    installReadOut(QStringLiteral("Diffraction MTF  vs. Field----  "));
}

FrmMTFsingleFreqDiff::~FrmMTFsingleFreqDiff() = default;

double FrmMTFsingleFreqDiff::fullField() const {
    return versusFieldSpan(m_ws.lens);
}

void FrmMTFsingleFreqDiff::readSettings() {
    m_result = VersusFieldResult();
    m_settings.mtf = choices.settings(m_ws.paraxial);
    for (std::size_t j = 0; j < 3; ++j)
        m_settings.frequencies[j] = boxNumber(frequencyBoxes[j]);
    // The span is fixed when the update is read, so the plot and the listing use the same field
    // span even if the lens changes afterwards.
    m_fullField = fullField();
}

bool FrmMTFsingleFreqDiff::compute(Progress& progress, std::string& status) {
    m_result =
        computeMtfVersusField(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, m_settings, m_work, progress);
    status = m_result.status;
    return m_result.valid;
}

void FrmMTFsingleFreqDiff::drawPlot() {
    drawFrame();
    platform::PictureBox& p = *Picture1;
    const double F = m_fullField;
    for (std::size_t j = 0; j < 3; ++j) {
        const QColor colour = platform::qbColor(kCurveColours[j]);
        for (const auto* values : {&m_result.tangential[j], &m_result.sagittal[j]}) {
            p.setDrawStyle(values == &m_result.tangential[j] ? platform::DrawStyle::Solid
                                                             : platform::DrawStyle::Dot);
            p.setCurrentX(0);
            p.setCurrentY((*values)[0]);
            // Point i sits at F * i / 10, so the last point reaches F only when kFieldSteps is 11.
            // For example, F 20 and i 5 give x 10.
            for (std::size_t i = 1; i < kFieldSteps; ++i)
                p.lineTo(F * i / 10, (*values)[i], colour);
        }
    }
    // Solid is restored so that later drawing on the picture is not left dotted.
    p.setDrawStyle(platform::DrawStyle::Solid);
}

void FrmMTFsingleFreqDiff::drawFrame() {
    platform::PictureBox& p = *Picture1;
    const double F = m_fullField;
    const QColor black = platform::qbColor(0);
    p.setForeColor(black);
    // The extra room past F holds the legend column at about 1.005 F.
    p.scale(-0.04 * F, 1.1, 1.12 * F, -0.12);
    auto text = [&p](double x, double y, const QString& s) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.print(s);
    };
    drawVersusFieldAxes(p, m_ws, F, -0.04 * F, -0.07, &tenthTimes);
    for (int j = 0; j < 3; ++j) {
        p.setForeColor(platform::qbColor(kCurveColours[j]));
        // Each frequency takes a 0.1 band at the right: frequency 1 at 1 and 0.95, frequency 2 at
        // 0.9 and 0.85, and frequency 3 at 0.8 and 0.75, in its curve colour.
        text(1.005 * F, 1 - 0.1 * j, QStringLiteral("Fr.%1(cy/mm)").arg(j + 1));
        text(1.005 * F, 0.95 - 0.1 * j,
             QString::fromStdString(
                 numtext::generalText(m_result.frequencies[static_cast<std::size_t>(j)], true)));
    }
    p.setForeColor(black);
    // TAN and SAG are written in black at 0.4 and 0.35, below the three frequency entries.
    text(1.01 * F, 0.4, QStringLiteral("TAN ___"));
    text(1.01 * F, 0.35, QStringLiteral("SAG ....."));
}

void FrmMTFsingleFreqDiff::plotMouseMove(double x, double y) {
    setWindowTitle(QStringLiteral("Diffraction MTF  vs. Field ----") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Field: ") + fixedText(x, 3));
}

} // namespace orvex::mtf
