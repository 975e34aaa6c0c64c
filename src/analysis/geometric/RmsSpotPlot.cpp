/*
 * Builds the drawing primitives of the three RMS-spot curves: against field, against focus and
 * against wavelength. Each plot function feeds a fresh Plot, which collects lines and texts in
 * drawing order, through the shared frame, Y ruling and red curve helpers. Each then adds its own
 * X labels and Airy line. plotScale supplies the s that every vertical coordinate is scaled by; x
 * runs from 0 to 10.
 */
#include "analysis/geometric/RmsSpotPlot.h"

#include "base/NumberText.h"

#include <cmath>
#include <string>

namespace orvex::rms_plot {

namespace {

using spot_overlay::Primitive;
using Kind = Primitive::Kind;

// Colours are packed as R + 256 G + 65536 B, so kGrid is a light grey, kAiryGrey a mid grey and
// kCurveRed pure red.
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kGrid = 235 + 235 * 256 + 235 * 65536;
constexpr std::int32_t kAiryGrey = 150 + 150 * 256 + 150 * 65536;
constexpr std::int32_t kCurveRed = 255;
// 0.001 mm, that is 1 micrometre.
constexpr double kFallbackScaleMm = 0.001;

// Call take once, after the last primitive, since it moves the collected items out.
class Plot {
  public:
    void line(double x1, double y1, double x2, double y2, std::int32_t colour = kBlack, int width = 1) {
        Primitive p;
        p.kind = Kind::Line;
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        p.colour = colour;
        p.width = width;
        m_items.push_back(std::move(p));
    }
    void text(double x, double y, std::string value) {
        Primitive p;
        p.kind = Kind::Text;
        p.x1 = x;
        p.y1 = y;
        p.text = std::move(value);
        m_items.push_back(std::move(p));
    }
    std::vector<Primitive> take() { return std::move(m_items); }

  private:
    std::vector<Primitive> m_items;
};

// The frame is a box 10 wide and 2 s high.
void frame(Plot& plot, double s) {
    plot.line(0, 0, 0, 2 * s);
    plot.line(0, 0, 10, 0);
    plot.line(0, 2 * s, 10, 2 * s);
    plot.line(10, 0, 10, 2 * s);
}

// The Y ruling: ticks and grid lines at tenths of s, and the values beside them.
void yRuling(Plot& plot, double s) {
    // Nineteen interior ticks and grid lines sit at tenths of s. Twenty labels run up to 2 s, each
    // raised by 0.02 s; with s = 0.05 they read 0.0050 to 0.1000.
    for (int i = 1; i <= 19; ++i) {
        plot.line(0, i * s / 10, 0.1, i * s / 10);
        plot.line(0, i * s / 10, 10, i * s / 10, kGrid);
    }
    for (int i = 1; i <= 20; ++i)
        plot.text(-0.9, (i + 0.2) * s / 10, numtext::fixedText(i * s / 10, 4));
}

// The 11 values give 10 segments at x = i to i + 1, each value narrowed to float.
void curve(Plot& plot, const std::array<double, kRmsSteps>& rms) {
    for (int i = 0; i + 1 < kRmsSteps; ++i)
        plot.line(i, static_cast<float>(rms[static_cast<std::size_t>(i)]), i + 1,
                  static_cast<float>(rms[static_cast<std::size_t>(i + 1)]), kCurveRed, 2);
}

} // namespace

// With an entry of 0.2 mm, s = 0.1 and the frame top of 2 s equals the entry. With no entry and a
// largest value of 0.03, s = 0.03 and the curve's peak reaches half the height.
double plotScale(double scaleEntryMm, double largestMm, double airyRadiusMm) {
    const double s = scaleEntryMm != 0 ? scaleEntryMm / 2 : largestMm;
    if (s != 0)
        return s;
    return airyRadiusMm != 0 ? std::abs(airyRadiusMm) : kFallbackScaleMm;
}

std::vector<Primitive> fieldPlot(const std::array<double, kRmsSteps>& rms, double s, bool finiteObject,
                                 double fieldYEntry, double fieldXEntry, double airyRadiusMm) {
    Plot plot;
    frame(plot, s);
    plot.text(0, 2.1 * s, "RMS spot radius");
    plot.text(10, 0.07 * s, finiteObject ? "Obj Height" : "Field");
    // Grid lines stand at x = 1..9, and short ticks of height s/25 at x = 2..10.
    for (int i = 1; i <= 9; ++i) {
        plot.line(i, 0, i, 2 * s, kGrid);
        plot.line(i + 1, 0, i + 1, s / 25);
    }
    yRuling(plot, s);
    plot.text(-0.1, -0.02 * s, "0");
    // F takes whichever entry has the larger magnitude, keeping its sign.
    const double F = std::abs(fieldYEntry) > std::abs(fieldXEntry) ? fieldYEntry : fieldXEntry;
    plot.text(4.7, -0.02 * s, numtext::fixedText(F / 2, 2));
    plot.text(9.8, -0.02 * s, numtext::fixedText(F, 2));
    const double A = airyRadiusMm;
    // The Airy line is drawn only when it falls within the frame height.
    if (2 * s >= std::abs(A))
        plot.line(0, A, 10, A, kAiryGrey);
    plot.text(10.05, 1.13 * A, "Airy");
    curve(plot, rms);
    return plot.take();
}

std::vector<Primitive> focusPlot(const std::array<double, kRmsSteps>& rms, double s, float defocusMm,
                                 double actualBflMm, double airyRadiusMm) {
    Plot plot;
    frame(plot, s);
    plot.text(0, 2.1 * s, "RMS spot radius");
    plot.text(10, 0.05 * s, "DEF.");
    for (int i = 1; i <= 9; ++i) {
        plot.line(i, 0, i, 2 * s, kGrid);
        plot.line(i, 0, i, s / 40);
    }
    yRuling(plot, s);
    // The two ends read -d and +d of the defocus, with the actual BFL in the middle.
    plot.text(0, -0.02 * s, numtext::generalTextSingle(-defocusMm, false));
    plot.text(4.7, -0.02 * s, numtext::fixedText(actualBflMm, 3));
    plot.text(9.8, -0.02 * s, numtext::generalTextSingle(defocusMm, false));
    const double A = airyRadiusMm;
    plot.text(10.05, 1.03 * A, "Airy ");
    if (2 * s >= std::abs(A))
        plot.line(0, A, 10, A, kAiryGrey);
    curve(plot, rms);
    return plot.take();
}

std::vector<Primitive> wavelengthPlot(const std::array<double, kRmsSteps>& rms, double s, double shortUm,
                                      double longUm, double fNumber) {
    Plot plot;
    plot.text(0, 2.1 * s, "RMS spot radius");
    plot.text(10.05, 0.08 * s, "W.L.");
    frame(plot, s);
    yRuling(plot, s);
    for (int i = 1; i <= 9; ++i) {
        plot.line(i, 0, i, 2 * s, kGrid);
        plot.line(i, 0, i, s / 30);
    }
    plot.text(0, -0.02 * s, numtext::fixedText(shortUm, 3));
    plot.text(4.7, -0.02 * s, numtext::fixedText(shortUm + (longUm - shortUm) / 2, 3));
    plot.text(9.8, -0.02 * s, numtext::fixedText(longUm, 3));
    // Airy radius in mm from a wavelength in micrometres: at |F| = 4 and 0.5 µm, 1.22 · 4 · 0.5 /
    // 1000 = 0.00244.
    const double As = 1.22 * std::abs(fNumber) * shortUm / 1000;
    const double Al = 1.22 * std::abs(fNumber) * longUm / 1000;
    // If the long-wavelength radius is above the frame, the label is pinned to the top.
    if (Al > 2 * s)
        plot.text(10.03, 2.1 * s, "Airy");
    else
        plot.text(10.03, 1.03 * Al, "Airy ");
    // The sloping line runs from the short-wavelength radius at x = 0 to the long one at x = 10.
    // It is drawn only when the short end lies inside the frame.
    if (std::abs(As) <= 2 * s)
        plot.line(0, As, 10, Al, kAiryGrey);
    curve(plot, rms);
    return plot.take();
}

} // namespace orvex::rms_plot
