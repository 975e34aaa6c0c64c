/*
 * Turns a finished quality sweep into an ordered list of plot items and a text table, and supplies
 * each window's captions and spectrum colours. planQualityCurve first fixes the vertical range: a
 * fixed band for Strehl, or the data range with a minimum span for RMS. It then sets the
 * horizontal range for the window and emits grid lines, axis labels, a limit line, range captions
 * and the curve segments through PlotBuilder, in drawing order. The strings for each window come
 * from one table indexed by the QualityWindow value. Wavelength curves take their colour from the
 * spectrum strip.
 */
#include "analysis/wavefront/QualityCurve.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace orvex::wavefront {

namespace {

using numtext::fixedText;

const Rgb kBlack{0, 0, 0};
const Rgb kCurveBlue{0, 0, 255};
const Rgb kLimitLine{10, 10, 10};
const Rgb kStripFrame{128, 128, 128};

// The fixed strings of one window are the table header after a sweep and at opening, the read-out
// caption pieces, the decimals of the read-out position, and the caption shown once the pointer
// leaves.
struct WindowTexts {
    const char* header;
    const char* atOpening;
    const char* prefix;
    const char* resultLabel;
    const char* positionLabel;
    int positionDecimals;
    const char* reset;
};

const WindowTexts& textsOf(QualityWindow window) {
    // The rows follow the QualityWindow enumerators in order, because the cast below uses the enum
    // value as the index.
    static const std::array<WindowTexts, 6> texts{{
        {"WAVELENGTH      STREHL ", "WAVELENGTH         STREHL ", "Strehl Ratio vs WaveLength  ----   ",
         " Strehl: ", "  WaveLength: ", 6, "Strehl Ratio vs Wavelength  ----   "},
        {"WAVELENGTH      RMS ", "WAVELENGTH         RMS", "RMS wavefront vs. WaveLength  ----   ",
         " RMS: ", "  WaveLength: ", 6, "RMS wavefront vs. Wavelength  ----   "},
        {"BFL      STREHL ", "DEFOCUS       STREHL", "Strehl Ratio vs Focus Shift  ----   ",
         " Strehl: ", "    Defocus : ", 4, "Strehl Ratio vs Focus Shift  ----   "},
        {"BFL             RMS ", "DEFOCUS       RMS", "RMS WaveFront vs Focus Shift  ----   ",
         " RMS: ", "    Defocus : ", 4, "RMS WaveFront vs Focus Shift  ----   "},
        {"FIELD        STREHL ", "FIELD       STREHL", "Strehl Ratio vs Field  ----   ",
         " Strehl: ", "    Field : ", 4, "Strehl Ratio vs Field  ----   "},
        {"FIELD         RMS ", "FIELD       RMS", "RMS wavefront vs. Field  ----   ",
         " RMS: ", "    Field : ", 4, "RMS wavefront vs. Field  ----   "},
    }};
    return texts[static_cast<std::size_t>(window)];
}

std::string plain(double value) {
    return numtext::generalText(value, false);
}

std::string plainSingle(float value) {
    return numtext::generalTextSingle(value, false);
}

// Half the width given to a range of zero extent, so that the plot keeps a width.
double widening(double at) {
    // For example, a zero range at 2.0 widens by 0.1 each way, while one at 0 uses the floor of
    // 0.001.
    return std::max(std::abs(at) * 0.05, 0.001);
}

// The narrowest RMS axis, waves: a finer one would draw rounding as a curve and label it with one number.
constexpr double kRmsAxisFloor = 0.01;
constexpr int kLeastLabelDecimals = 3;
constexpr int kMostLabelDecimals = 9;

// The fewest decimals, at least three, with which no two of the values read the same.
int distinctDecimals(const std::vector<double>& values) {
    // Tries 3 to 8 decimals. For example, levels 0.1000, 0.1004 and 0.1008 print 0.100 twice at 3
    // decimals but are distinct at 4, so 4 is returned. If no count up to 8 separates them, 9 is
    // used.
    for (int decimals = kLeastLabelDecimals; decimals < kMostLabelDecimals; ++decimals) {
        std::vector<std::string> texts;
        for (const double v : values)
            texts.push_back(fixedText(v, decimals));
        // Sorting puts equal texts next to each other, so adjacent_find sees any duplicate.
        std::sort(texts.begin(), texts.end());
        if (std::adjacent_find(texts.begin(), texts.end()) == texts.end())
            return decimals;
    }
    return kMostLabelDecimals;
}

// Appends items to the plot in call order, which is the drawing order. Every text item is black.
class PlotBuilder {
  public:
    explicit PlotBuilder(QualityPlot& plot) : m_plot(plot) {}
    void line(double x1, double y1, double x2, double y2, Rgb colour, int width = 1) {
        QualityPlotItem item;
        item.kind = QualityPlotItem::Kind::Line;
        item.x1 = x1;
        item.y1 = y1;
        item.x2 = x2;
        item.y2 = y2;
        item.colour = colour;
        item.width = width;
        m_plot.items.push_back(std::move(item));
    }
    void text(double x, double y, std::string text, bool bold) {
        QualityPlotItem item;
        item.kind = QualityPlotItem::Kind::Text;
        item.x1 = x;
        item.y1 = y;
        item.colour = kBlack;
        item.bold = bold;
        item.text = std::move(text);
        m_plot.items.push_back(std::move(item));
    }

  private:
    QualityPlot& m_plot;
};

} // namespace

bool isStrehlWindow(QualityWindow window) {
    return window == QualityWindow::StrehlWavelength || window == QualityWindow::StrehlFocus ||
           window == QualityWindow::StrehlField;
}

bool isWavelengthWindow(QualityWindow window) {
    return window == QualityWindow::StrehlWavelength || window == QualityWindow::RmsWavelength;
}

bool isFocusWindow(QualityWindow window) {
    return window == QualityWindow::StrehlFocus || window == QualityWindow::RmsFocus;
}

QualityPlot planQualityCurve(const QualityCurveInput& in) {
    const QualityWindow w = in.window;
    const bool strehl = isStrehlWindow(w);
    const bool wavelength = isWavelengthWindow(w);
    const bool focus = isFocusWindow(w);
    // Wavelength sweeps hold 41 samples and the others 21. Because results keeps an unused element
    // 0, its size must be n + 1.
    const int n = wavelength ? 41 : 21;
    if (static_cast<int>(in.results.size()) != n + 1)
        throw IndexOutOfRangeError("A quality sweep of " + std::to_string(in.results.size() - 1) +
                                   " samples where " + std::to_string(n) + " were expected");
    auto result = [&](int k) { return static_cast<double>(in.results[static_cast<std::size_t>(k)]); };

    QualityPlot plot;
    PlotBuilder draw(plot);

    // The extremes are taken over samples 1..n only, so element 0 is ignored.
    double ymax = -1e17;
    double ymin = 1e17;
    for (int k = 1; k <= n; ++k) {
        ymax = std::max(ymax, result(k));
        ymin = std::min(ymin, result(k));
    }
    // This is kept from before the RMS widening, because the RMS limit line tests it.
    const double leastResult = ymin;
    // An RMS range under 0.01 is widened to exactly 0.01 about its middle. For example, results
    // 0.020..0.024 give 0.017..0.027. Results 0.001..0.003 would reach below 0, so they are
    // clamped to 0..0.01 because no result is negative.
    if (!strehl && ymax - ymin < kRmsAxisFloor) {
        // About the values, but not below 0 for RMS values that are not.
        const double middle = 0.5 * (ymax + ymin);
        ymin = leastResult >= 0 ? std::max(middle - 0.5 * kRmsAxisFloor, 0.0) : middle - 0.5 * kRmsAxisFloor;
        ymax = ymin + kRmsAxisFloor;
    }
    // g is a tenth of the vertical span, rounded to single precision. It pads the RMS plot above
    // and below and offsets the labels.
    const double g = static_cast<float>(0.1 * (ymax - ymin));

    // The range a..b of the horizontal axis, its margin m, the plot's edges and the grid lines.
    double a = 0, b = 0, m = 0, x1 = 0, x2 = 0;
    int gridLines = 20;
    // Each window sets a and b as the ends of its data, x1 and x2 as the plot edges, and m as the
    // margin. The field windows start at 0. RmsField sets its edges directly and leaves m at 0.
    switch (w) {
    case QualityWindow::StrehlWavelength:
    case QualityWindow::RmsWavelength:
        a = in.shortWlUm;
        b = in.longWlUm;
        m = (w == QualityWindow::StrehlWavelength ? 0.05 : 0.1) * (b - a);
        x1 = a - m;
        x2 = b + m;
        gridLines = 40;
        break;
    case QualityWindow::StrehlFocus:
    case QualityWindow::RmsFocus:
        a = -static_cast<double>(in.defocusMm);
        b = in.defocusMm;
        m = (w == QualityWindow::StrehlFocus ? 0.1 : 0.2) * b;
        x1 = a - m;
        x2 = b + m;
        break;
    case QualityWindow::StrehlField:
        b = in.fullField;
        m = 0.05 * b;
        x1 = -m;
        x2 = b + m;
        break;
    case QualityWindow::RmsField:
        b = in.fullField;
        x1 = -0.1 * b;
        x2 = 1.05 * b;
        break;
    }
    // Only a range of exactly zero is widened. For example, F = 0 in StrehlField gives edges of
    // -0.001 and 0.001.
    if (x1 == x2) {
        x1 -= widening(x1);
        x2 += widening(x2);
    }
    plot.left = x1;
    plot.right = x2;
    // Strehl plots always use the band 0..1 with a 0.05 margin; RMS plots pad the data range by g.
    plot.top = strehl ? 1.05 : ymax + g;
    plot.bottom = strehl ? -0.05 : ymin - g;

    const Rgb grid = w == QualityWindow::RmsField ? Rgb{200, 200, 200} : Rgb{210, 210, 210};
    const double lineBottom = strehl ? 0.0 : ymin;
    const double lineTop = strehl ? 1.0 : ymax;
    draw.line(a, lineBottom, a, lineTop, grid);
    draw.line(b, lineBottom, b, lineTop, grid);
    // j runs one short of the count, and the end lines at a and b are drawn just above.
    // StrehlWavelength counts down from b, while the other wavelength window counts up from a, in
    // fortieths. The focus windows step in twentieths of 2D from -D, and the field windows in
    // twentieths of F from 0.
    for (int j = 0; j < gridLines; ++j) {
        double x = 0;
        if (w == QualityWindow::StrehlWavelength)
            x = b - j * (b - a) / 40;
        else if (wavelength)
            x = a + j * (b - a) / 40;
        else if (focus)
            x = a + j * 2 * b / 20;
        else
            x = j * b / 20;
        draw.line(x, lineBottom, x, lineTop, grid);
    }
    if (focus)
        draw.line(0, lineBottom, 0, lineTop, kBlack);

    if (strehl) {
        // The bound of 1.001 lets the summed 0.05 steps still reach the 1.0 line despite rounding,
        // which gives 21 lines.
        for (double y = 0; y <= 1.001; y += 0.05) {
            draw.line(x1, y, x2, y, grid);
            draw.text(x1, y + 0.02, plain(y), false);
        }
    } else {
        double labelX = 0;
        if (wavelength)
            labelX = a - m;
        else if (focus)
            labelX = a - 0.8 * m;
        else
            labelX = -0.08 * b;
        // A fixed number of lines: a range far below the label's decimals would otherwise give thousands.
        const double step = (ymax - ymin) / 10;
        std::vector<double> levels;
        double y = ymin;
        // There are 11 levels from ymin in tenths of the span. One decimal count is chosen so that
        // no two labels print alike.
        for (int j = 0; j <= 10; ++j, y += step)
            levels.push_back(y);
        const int decimals = distinctDecimals(levels);
        for (const double level : levels) {
            draw.line(x1, level, x2, level, grid);
            draw.text(labelX, level + 0.3 * g, fixedText(level, decimals), false);
        }
    }

    // StrehlWavelength always draws its line at 0.8. The RMS wavelength window draws its 0.072
    // line only when the least result falls below it.
    if (w == QualityWindow::StrehlWavelength) {
        draw.line(a, 0.8, b, 0.8, kLimitLine);
        draw.text(b, 0.82, "Diff.L", false);
    } else if (w == QualityWindow::RmsWavelength && leastResult < static_cast<float>(0.072)) {
        // The results are single precision: an RMS of 0.072 held as one is at the limit, not below it.
        draw.line(a, 0.072, b, 0.072, kLimitLine);
        draw.text(b, 0.072, "Diffr.L.", false);
    }

    draw.text(plot.left, plot.top, strehl ? "STREHL" : "RMS", true);
    // B, the sweep's actual BFL, is printed in the focus captions between the two defocus
    // directions.
    const double B = in.actualBflMm;
    switch (w) {
    case QualityWindow::StrehlWavelength:
        draw.text(a + (b - a) / 3, 0, "<<<  W.L. Range  >>>", true);
        draw.text(a, 0, plainSingle(in.shortWlUm), true);
        draw.text(b - m, 0, plainSingle(in.longWlUm), true);
        break;
    case QualityWindow::RmsWavelength:
        draw.text(a + (b - a) / 3, ymin, "<<<<<  WaveLength Range  >>>>>>", true);
        draw.text(b, ymin, plainSingle(in.longWlUm), true);
        draw.text(a - 0.1 * m, ymin, plainSingle(in.shortWlUm), true);
        break;
    case QualityWindow::StrehlFocus:
        draw.text(a / 3, 1.03, "     <----  Focus Range  ---->", true);
        draw.text(a, 0, plainSingle(-in.defocusMm), true);
        draw.text(b, 0, plainSingle(in.defocusMm), true);
        draw.text(a / 2, 0, "    -defocus  ----    " + fixedText(B, 3) + "  ----  + defocus", true);
        break;
    case QualityWindow::RmsFocus:
        draw.text(a / 3, ymax + g, "<<<<   Focus Range  >>>>>", true);
        draw.text(a, ymin, plainSingle(-in.defocusMm), true);
        draw.text(b, ymin, plainSingle(in.defocusMm), true);
        draw.text(a / 2, ymin, "-defocus  <-----  " + fixedText(B, 3) + "  -----> + defocus", true);
        break;
    case QualityWindow::StrehlField:
    case QualityWindow::RmsField: {
        const bool rms = w == QualityWindow::RmsField;
        draw.text(b / 3, rms ? ymax + 0.4 * g : 1.03,
                  rms ? "<<<<<    Field Range    >>>>>" : "<----   Field Range    ---->", true);
        const double labelY = rms ? ymin - 0.3 * g : 0;
        draw.text(0, labelY, "0", true);
        // All five field ticks share one decimal count. For example, F = 1 gives 0.250, 0.500 and
        // 0.750 at 3 decimals.
        const int decimals = distinctDecimals({0, 0.25 * b, 0.5 * b, 0.75 * b, b});
        for (const double part : {0.25, 0.5, 0.75})
            draw.text(part * b, labelY, fixedText(part * b, decimals), true);
        // The full-field end label uses the general single-precision text, not the shared
        // decimals.
        draw.text(b, labelY, plainSingle(in.fullField), true);
        break;
    }
    }

    if (wavelength) {
        // Each segment joins sample k to sample k + 1, so there are n - 1 segments. After each
        // segment xk is recomputed from shortWl by multiplication, not summed, and each segment is
        // coloured by the strip colour at its left end.
        float xk = in.shortWlUm;
        for (int k = 1; k < n; ++k) {
            draw.line(xk, result(k), xk + in.wlStepUm, result(k + 1), spectrumColour(w, xk), 2);
            xk = in.shortWlUm + static_cast<float>(k) * in.wlStepUm;
        }
    } else {
        // Focus and field x builds up by single-precision addition, from -D in steps of 2D/20 or
        // from 0 in steps of F/20.
        const float dx = focus ? in.stepMm : in.fullField / 20.0f;
        float xk = focus ? -in.defocusMm : 0.0f;
        for (int k = 1; k < n; ++k) {
            draw.line(xk, result(k), xk + dx, result(k + 1), kCurveBlue, 2);
            xk = xk + dx;
        }
    }

    // The table has one CRLF-terminated row per sample: its axis position, then the result to 3
    // decimals.
    std::string table = std::string(textsOf(w).header) + "\r\n";
    float runningWl = in.shortWlUm;
    for (int k = 1; k <= n; ++k) {
        if (wavelength) {
            table += fixedText(runningWl, 6);
            // The table's wavelength builds up by addition, unlike the curve loop above, which
            // multiplies.
            runningWl = runningWl + in.wlStepUm;
        } else if (focus) {
            // This is the image distance of sample k. For example, B = 50, D = 0.5 and step 0.05
            // give 49.500 at k = 1 and 50.500 at k = 21.
            table += fixedText(B - in.defocusMm + (k - 1) * static_cast<double>(in.stepMm), 3);
        } else {
            table += fixedText((k - 1) * static_cast<double>(in.fullField) / 20, 3);
        }
        table += "        " + fixedText(result(k), 3) + "\r\n";
    }
    plot.table = std::move(table);
    return plot;
}

std::string qualityTableAtOpening(QualityWindow window) {
    return std::string(textsOf(window).atOpening) + "\r\n";
}

// Joins the prefix, the result label with y to 3 decimals, and the position label with x to the
// window's decimals. In a focus window, x = -0.2 with a typed BFL of 50 adds BFL: 49.800.
std::string qualityReadout(QualityWindow window, double x, double y, double typedBflMm) {
    const WindowTexts& t = textsOf(window);
    std::string text = std::string(t.prefix) + t.resultLabel + fixedText(y, 3) + t.positionLabel +
                       fixedText(x, t.positionDecimals);
    if (isFocusWindow(window))
        text += "   BFL: " + fixedText(x + typedBflMm, 3);
    return text;
}

std::string qualityReadoutReset(QualityWindow window) {
    return textsOf(window).reset;
}

// Rows 0 and 327 are the grey frame. Inside it, each channel is interpolated linearly between
// stops 16 rows apart, and the colour is held at the first stop up to row 16 and at the last stop
// from row 320. For example, row 24 lies halfway between the stops at 16 and 32, so each channel
// is the rounded midpoint of theirs.
Rgb spectrumStripRow(int row) {
    struct Stop {
        int row;
        Rgb colour;
    };
    static const std::array<Stop, 20> stops{
        {{16, {95, 0, 0}},      {32, {127, 0, 0}},     {48, {159, 0, 15}},   {64, {176, 0, 0}},
         {80, {208, 7, 0}},     {96, {255, 39, 15}},   {112, {255, 87, 15}}, {128, {255, 151, 15}},
         {144, {255, 232, 15}}, {160, {95, 255, 0}},   {176, {0, 255, 16}},  {192, {15, 240, 48}},
         {208, {0, 239, 144}},  {224, {16, 231, 255}}, {240, {15, 24, 255}}, {256, {79, 0, 255}},
         {272, {96, 0, 240}},   {288, {96, 0, 223}},   {304, {63, 0, 128}},  {320, {32, 0, 48}}}};
    if (row <= 0 || row >= kSpectrumStripHeight - 1)
        return kStripFrame;
    if (row <= stops.front().row)
        return stops.front().colour;
    if (row >= stops.back().row)
        return stops.back().colour;
    std::size_t k = 0;
    // This stops because row lies strictly between the first and last stop rows here, which leaves
    // k at the stop just below.
    while (stops[k + 1].row < row)
        ++k;
    const Stop& lo = stops[k];
    const Stop& hi = stops[k + 1];
    const double t = static_cast<double>(row - lo.row) / (hi.row - lo.row);
    // Each channel is rounded to the nearest integer.
    auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + t * (q - p))); };
    return {mix(lo.colour.r, hi.colour.r), mix(lo.colour.g, hi.colour.g), mix(lo.colour.b, hi.colour.b)};
}

Rgb spectrumColour(QualityWindow window, float wavelengthUm) {
    // The strip's own coordinates count in twips, 15 to a pixel.
    const double H = kSpectrumStripHeight * 15.0;
    // An off-strip wavelength lands 20 or 10 twips above the bottom. After division and clamping,
    // both cases give row 326.
    const double outside = window == QualityWindow::StrehlWavelength ? H - 20 : H - 10;
    // Wavelength maps linearly onto the strip, with 0.39 um at the bottom (v = H). For example,
    // 0.55 um gives v = H/2 = 2460 twips, which is row 164.
    double v = H - (wavelengthUm - 0.39) / (0.71 - 0.39) * H;
    if (v > H)
        v = outside;
    if (v < 1)
        v = outside;
    // Integer division turns twips into pixel rows, and the clamp keeps the row off the frame rows
    // 0 and 327.
    const int row = std::clamp(static_cast<int>(std::lround(v)) / 15, 1, kSpectrumStripHeight - 2);
    return spectrumStripRow(row);
}

} // namespace orvex::wavefront
