/*
 * Plots the diffraction MTF of one field point on MtfFrame. readSettings takes the shared
 * diffraction choices and the maximum frequency. compute fills m_result, reusing m_work as
 * scratch, and on success records the field's Y for the title and listing. drawPlot uses FFT
 * sample indices as x units, with N/2 samples spanning the cutoff, so every frequency is converted
 * into those units before it is drawn or shown.
 */
#include "analysis/mtf/windows/FrmMTFfield.h"

#include "analysis/mtf/IdealMtf.h"
#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/mtf/windows/MtfPlotAxes.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr MtfFrameLayout kLayout{"MTF  Text",
                                 "     Auto-Focus    (Min. on-axis RMS)",
                                 {8000, 120, 1900, 640},
                                 {8000, 900, 3400, 255},
                                 {60, 2160, 11300, 5250},
                                 {60, 7460, 11300, 150},
                                 true,
                                 true};

} // namespace

FrmMTFfield::FrmMTFfield(Workspace& ws, AppState& app, QWidget* parent)
    : MtfFrame(kDiffractionMtfFrame, kLayout, ws, app, parent) {
    twipsLabel(choices.Frame3, "Label5", QStringLiteral("Max. Freq."), 120, kMtfExtraRowTop, 1400, 255);
    TxtMaxFrequency = twipsBox(choices.Frame3, "TxtMaxFrequency", QStringLiteral("0"), 1560,
                               kMtfExtraRowTop - 20, 1300, 285);
    installReadOut(QStringLiteral("Diffraction MTF ----  "));
}

FrmMTFfield::~FrmMTFfield() = default;

void FrmMTFfield::readSettings() {
    // Resetting first keeps hasPlot false if an entry fails to parse.
    m_result = DiffractionMtfResult();
    m_settings = choices.settings(m_ws.paraxial);
    m_maxFrequency = boxNumber(TxtMaxFrequency);
}

bool FrmMTFfield::compute(Progress& progress, std::string& status) {
    m_result = computeDiffractionMtfPlot(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, m_settings, m_work,
                                         progress);
    status = m_result.status;
    if (m_result.valid)
        m_fieldY = fieldPointValues(m_ws.lens, m_settings.field).y;
    return m_result.valid;
}

void FrmMTFfield::drawPlot() {
    const double F = m_maxFrequency;
    platform::PictureBox& p = *Picture1;
    const DiffractionMtfResult& r = m_result;
    const double half = r.N / 2;
    // A set maximum is converted to sample units. For example, N 64 (half 32), cutoff 100 and F 50
    // give X = 32 / 100 * 50 = 16 samples.
    const double X = F != 0 ? half / r.cutoff * F : half;
    p.scale(-0.04 * X, 1.1, 1.04 * X, -0.14);
    const QColor fore = p.foreColor();
    p.setCurrentX(0);
    p.setCurrentY(1.05);
    p.print(modulationTitle(m_ws.lens, m_fieldY));
    // The axes are spread over X plot units but labelled in cycles/mm, up to the cutoff or the
    // entered maximum.
    drawFrequencyAxes(p, X, F == 0 ? r.cutoff : F, fore, QStringLiteral("SPATIAL FREQUENCY   (Cycles/mm.)"));
    const double legend = X / 1.4;
    const QColor red = platform::qbColor(12);
    const QColor blue = platform::qbColor(9);
    p.setDrawWidth(2);
    p.line(legend, 1.03, legend + 0.05 * X, 1.03, fore);
    p.line(legend + 0.1 * X, 1.03, legend + 0.15 * X, 1.03, red);
    p.line(legend + 0.2 * X, 1.03, legend + 0.25 * X, 1.03, blue);
    // Each pass draws the segment from sample k to k + 1, so tangential and sagittal need at least
    // half + 1 values.
    for (int k = 0; k < r.N / 2 && k < X; ++k) {
        const auto at = static_cast<std::size_t>(k);
        double t1 = r.tangential[at + 1];
        double s1 = r.sagittal[at + 1];
        double x1 = k + 1;
        // For example, X = 16.4 at k = 16 gives share 0.4, and both curves end 40% of the way to
        // sample 17.
        if (x1 > X) {
            // The segment that crosses the axis's end stops on it.
            const double share = X - k;
            t1 = r.tangential[at] + (t1 - r.tangential[at]) * share;
            s1 = r.sagittal[at] + (s1 - r.sagittal[at]) * share;
            x1 = X;
        }
        p.line(k, r.tangential[at], x1, t1, red);
        p.line(k, r.sagittal[at], x1, s1, blue);
    }
    p.setDrawWidth(1);
    p.setCurrentX(0);
    p.setCurrentY(1);
    const QColor black = platform::qbColor(0);
    // Whole frequencies f are mapped to f / cutoff * half sample units, starting from (0, 1), and
    // stop at the maximum when one is set.
    for (int f = 0; f <= r.cutoff && (F == 0 || f <= F); ++f)
        p.lineTo(f / r.cutoff * half, IdealMtf(f, r.cutoff), black);
}

void FrmMTFfield::plotMouseMove(double x, double y) {
    // With no result yet, N is 0 and the frequency conversion below would divide by zero, so only
    // the bare caption is shown.
    if (m_result.N == 0) {
        setWindowTitle(QStringLiteral("Diffraction MTF ----  "));
        return;
    }
    setWindowTitle(QStringLiteral("Diffraction MTF ----  ") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Frequence: ") +
                   fixedText(x * m_result.cutoff / (m_result.N / 2), 3));
}

Listing FrmMTFfield::textListing() const {
    return diffractionMtfListing(m_result, m_settings.field, m_fieldY);
}

} // namespace orvex::mtf
