/*
 * Tests planQualityCurve, which turns a series of Strehl or RMS results against focus shift,
 * wavelength or field into drawn plot items with axis limits, plus a text table with CRLF line
 * ends. The same file checks the caption read-outs and the spectrum colours. Helpers build inputs
 * whose results start with one leading 0 before the curve values. Other helpers query the plot for
 * text items, for lines of a given colour and for numeric labels that repeat along an axis. Cases
 * cover zero and negative ranges, the diffraction-limit line and field labels. They also require
 * RMS axes at least a hundredth of a wave tall with no two labels reading alike.
 */
#include "analysis/wavefront/QualityCurve.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace orvex;
using namespace orvex::wavefront;

namespace {

QualityCurveInput focusInput(QualityWindow window, float D, std::vector<float> values) {
    QualityCurveInput in;
    in.window = window;
    // A leading 0 precedes the values, so the 21 focus values sit at indices 1 to 21.
    in.results.assign(1, 0.0f);
    in.results.insert(in.results.end(), values.begin(), values.end());
    in.defocusMm = D;
    in.stepMm = (D + D) / 20.0f;
    in.actualBflMm = 1000;
    return in;
}

std::vector<float> constant(int n, float v) {
    return std::vector<float>(static_cast<std::size_t>(n), v);
}

// Builds a wavelength input of 41 values, after the leading 0, from 0.4 to 0.7 um in steps of
// 0.0075 um.
QualityCurveInput wavelengthInput(QualityWindow window, std::vector<float> values) {
    QualityCurveInput in;
    in.window = window;
    in.results.assign(1, 0.0f);
    in.results.insert(in.results.end(), values.begin(), values.end());
    in.shortWlUm = 0.4f;
    in.longWlUm = 0.7f;
    in.wlStepUm = (in.longWlUm - in.shortWlUm) / 40.0f;
    return in;
}

// True when some text item reads exactly the given string.
bool hasText(const QualityPlot& plot, const std::string& text) {
    return std::any_of(plot.items.begin(), plot.items.end(), [&](const QualityPlotItem& item) {
        return item.kind == QualityPlotItem::Kind::Text && item.text == text;
    });
}

// Counts line items of one colour, such as the blue curve or the near-black diffraction-limit
// line.
int countLines(const QualityPlot& plot, Rgb colour) {
    return static_cast<int>(
        std::count_if(plot.items.begin(), plot.items.end(), [&](const QualityPlotItem& item) {
            return item.kind == QualityPlotItem::Kind::Line && item.colour == colour;
        }));
}

// Splits the table on CRLF into rows without their terminators.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

} // namespace

TEST(QualityCurve, FocusTableListsTheImageDistancesAndResults) {
    std::vector<float> v = constant(21, 0.5f);
    v[0] = 0.8149f;
    const QualityPlot plot = planQualityCurve(focusInput(QualityWindow::StrehlFocus, 0.1f, v));
    const std::vector<std::string> rows = lines(plot.table);
    // A header row plus one row per focus value: 21 values give 22 rows.
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[0], "BFL      STREHL ");
    // The first value sits at 1000 - 0.1 and prints to three decimals, 0.8149 becoming 0.815.
    EXPECT_EQ(rows[1], "999.900        0.815");
    EXPECT_EQ(rows[11], "1000.000        0.500");
    EXPECT_EQ(rows[21], "1000.100        0.500");
    EXPECT_EQ(lines(planQualityCurve(focusInput(QualityWindow::RmsFocus, 0.1f, v)).table)[0],
              "BFL             RMS ");
    EXPECT_TRUE(hasText(plot, "    -defocus  ----    1000.000  ----  + defocus"));
    EXPECT_TRUE(hasText(plot, "STREHL"));
    // The Strehl axis is fixed from -0.05 to 1.05 for these values.
    EXPECT_DOUBLE_EQ(plot.top, 1.05);
    EXPECT_DOUBLE_EQ(plot.bottom, -0.05);
    // 21 points joined by 20 blue segments.
    EXPECT_EQ(countLines(plot, Rgb{0, 0, 255}), 20); // the curve
}

TEST(QualityCurve, ZeroRangesStillGiveAPlotOfWidthAndHeight) {
    struct Case {
        const char* what;
        QualityCurveInput input;
    };
    // Each case collapses a range: zero defocus, equal values, a single wavelength, or a spread of
    // 1e-7 too small for the labels.
    const Case cases[] = {
        {"D = 0, Strehl", focusInput(QualityWindow::StrehlFocus, 0, constant(21, 1))},
        {"D = 0 and equal RMS", focusInput(QualityWindow::RmsFocus, 0, constant(21, 0.25f))},
        {"equal RMS of 0", focusInput(QualityWindow::RmsFocus, 0.1f, constant(21, 0))},
        {"one wavelength",
         [] {
             QualityCurveInput in = wavelengthInput(QualityWindow::RmsWavelength, constant(41, 0.01f));
             in.longWlUm = in.shortWlUm;
             in.wlStepUm = 0;
             return in;
         }()},
        {"a range far below the labels", focusInput(QualityWindow::RmsFocus, 0.1f,
                                                    [] {
                                                        std::vector<float> v = constant(21, 0.5f);
                                                        v[3] = 0.5f + 1e-7f;
                                                        return v;
                                                    }())},
    };
    for (const Case& c : cases) {
        const QualityPlot plot = planQualityCurve(c.input);
        EXPECT_GT(plot.right - plot.left, 0) << c.what;
        EXPECT_GT(plot.top - plot.bottom, 0) << c.what;
        // Non-Strehl plots still draw 11 light grey horizontal grid lines when the values give no
        // range.
        if (!isStrehlWindow(c.input.window)) {
            const int across =
                static_cast<int>(std::count_if(plot.items.begin(), plot.items.end(), [](const auto& i) {
                    return i.kind == QualityPlotItem::Kind::Line && i.y1 == i.y2 &&
                           i.colour == Rgb{210, 210, 210};
                }));
            EXPECT_EQ(across, 11) << c.what;
        }
    }
}

TEST(QualityCurve, NegativeDefocusMirrorsTheAxis) {
    const QualityPlot plot = planQualityCurve(focusInput(QualityWindow::RmsFocus, -0.1f, constant(21, 0.2f)));
    // A negative D runs the image distances downward, so the left edge lies beyond the right.
    EXPECT_GT(plot.left, plot.right);
}

TEST(QualityCurve, DiffractionLimitLines) {
    struct Case {
        QualityWindow window;
        float least;
        const char* label;
        bool drawn;
    };
    // Strehl windows draw the limit at both 0.1 and 0.95; RMS windows draw it only when the
    // smallest value is below a threshold between 0.0719 and 0.072, as one near-black line with
    // its label.
    const Case cases[] = {
        {QualityWindow::StrehlWavelength, 0.1f, "Diff.L", true},
        {QualityWindow::StrehlWavelength, 0.95f, "Diff.L", true},
        {QualityWindow::RmsWavelength, 0.0719f, "Diffr.L.", true},
        {QualityWindow::RmsWavelength, 0.072f, "Diffr.L.", false},
        {QualityWindow::RmsWavelength, 0.3f, "Diffr.L.", false},
    };
    for (const Case& c : cases) {
        std::vector<float> v = constant(41, 0.5f);
        // Index 20 sets the smallest value; the rest stay at 0.5.
        v[20] = c.least;
        const QualityPlot plot = planQualityCurve(wavelengthInput(c.window, v));
        EXPECT_EQ(hasText(plot, c.label), c.drawn) << c.least;
        EXPECT_EQ(countLines(plot, Rgb{10, 10, 10}), c.drawn ? 1 : 0) << c.least;
    }
}

TEST(QualityCurve, FieldLabelsAndTable) {
    QualityCurveInput in;
    in.window = QualityWindow::StrehlField;
    // 22 entries with no leading 0; for a full field of 2, the table's second data row reads
    // 0.100, a twentieth of it.
    in.results = constant(22, 0.9f);
    in.fullField = 2;
    const QualityPlot plot = planQualityCurve(in);
    // Labels at quarters of the full field; the two ends print as integers, the others with three
    // decimals.
    for (const char* label : {"0", "0.500", "1.000", "1.500", "2"})
        EXPECT_TRUE(hasText(plot, label)) << label;
    const std::vector<std::string> rows = lines(plot.table);
    EXPECT_EQ(rows[0], "FIELD        STREHL ");
    EXPECT_EQ(rows[2], "0.100        0.900");
    in.results.resize(20);
    // With too few results for the field points, planQualityCurve throws instead of reading past
    // the end.
    EXPECT_THROW(planQualityCurve(in), IndexOutOfRangeError);
}

TEST(QualityCurve, CaptionReadOut) {
    // Focus read-outs give the defocus to four decimals and the BFL shifted by it, 1000 + 0.05.
    EXPECT_EQ(qualityReadout(QualityWindow::StrehlFocus, 0.05, 0.5, 1000),
              "Strehl Ratio vs Focus Shift  ----    Strehl: 0.500    Defocus : 0.0500   BFL: 1000.050");
    EXPECT_EQ(qualityReadout(QualityWindow::RmsWavelength, 0.55, 0.1, 0),
              "RMS wavefront vs. WaveLength  ----    RMS: 0.100  WaveLength: 0.550000");
    EXPECT_EQ(qualityReadoutReset(QualityWindow::StrehlWavelength), "Strehl Ratio vs Wavelength  ----   ");
    EXPECT_EQ(qualityTableAtOpening(QualityWindow::RmsFocus), "DEFOCUS       RMS\r\n");
}

TEST(QualityCurve, SpectrumColours) {
    const Rgb violet{32, 0, 48};
    // Wavelengths outside the band, 0.30 and 0.80 um, both give the same dark violet.
    EXPECT_EQ(spectrumColour(QualityWindow::StrehlWavelength, 0.30f), violet);
    EXPECT_EQ(spectrumColour(QualityWindow::RmsWavelength, 0.80f), violet);
    // A wavelength just below the long end maps to strip row 1.
    EXPECT_EQ(spectrumColour(QualityWindow::RmsWavelength, 0.7099f), spectrumStripRow(1));
    const Rgb green = spectrumColour(QualityWindow::StrehlWavelength, 0.53f);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 100);
    const Rgb red = spectrumColour(QualityWindow::StrehlWavelength, 0.61f);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(spectrumStripRow(16), (Rgb{95, 0, 0}));
    EXPECT_EQ(spectrumStripRow(24), (Rgb{111, 0, 0}));
    // Rows 0 and 327 share a colour, the frame's.
    EXPECT_EQ(spectrumStripRow(0), spectrumStripRow(327)); // the frame
}

namespace {

// The labels drawn at one x (a vertical axis) or one y (a horizontal axis) that read the same number.
std::vector<std::string> repeatedLabels(const QualityPlot& plot) {
    // Keeps only text items that strtod reads to their end, so word labels such as "STREHL" are
    // skipped.
    std::vector<const QualityPlotItem*> numbers;
    for (const QualityPlotItem& item : plot.items) {
        char* end = nullptr;
        if (item.kind == QualityPlotItem::Kind::Text && !item.text.empty()) {
            std::strtod(item.text.c_str(), &end);
            if (*end == '\0')
                numbers.push_back(&item);
        }
    }
    std::vector<std::string> repeated;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            const QualityPlotItem& a = *numbers[i];
            const QualityPlotItem& b = *numbers[j];
            // Pairs sharing x1 (one vertical axis) or y1 (one horizontal axis) whose numbers are
            // equal count as repeats, for example "0.50" and "0.500".
            if ((a.x1 == b.x1 || a.y1 == b.y1) &&
                std::strtod(a.text.c_str(), nullptr) == std::strtod(b.text.c_str(), nullptr))
                repeated.push_back(a.text + " and " + b.text);
        }
    return repeated;
}

} // namespace

TEST(QualityCurve, AxesSpanAtLeastAHundredthOfAWaveAndNoTwoLabelsReadAlike) {
    struct Case {
        const char* what;
        QualityCurveInput input;
    };
    // Each case gives a range near or at zero, where rounded labels would most easily coincide.
    const Case cases[] = {
        {"a perfect mirror's RMS", wavelengthInput(QualityWindow::RmsWavelength, constant(41, 0))},
        {"RMS within a thousandth", focusInput(QualityWindow::RmsFocus, 0.1f,
                                               [] {
                                                   std::vector<float> v = constant(21, 0.2f);
                                                   v[5] = 0.2009f;
                                                   return v;
                                               }())},
        {"a field of two thousandths",
         [] {
             QualityCurveInput in;
             in.window = QualityWindow::StrehlField;
             in.results = constant(22, 0.9f);
             in.fullField = 0.002f;
             return in;
         }()},
        {"an RMS field of two thousandths",
         [] {
             QualityCurveInput in;
             in.window = QualityWindow::RmsField;
             in.results = constant(22, 0.0001f);
             in.fullField = 0.002f;
             return in;
         }()},
    };
    for (const Case& c : cases) {
        const QualityPlot plot = planQualityCurve(c.input);
        EXPECT_EQ(repeatedLabels(plot), std::vector<std::string>()) << c.what;
        if (!isStrehlWindow(c.input.window)) {
            // Even equal or zero RMS values keep the axis at least 0.01 waves tall.
            EXPECT_GE(plot.top - plot.bottom, 0.01) << c.what;
        }
    }
    // A perfect mirror's axis starts at 0, as no RMS is below it.
    EXPECT_TRUE(hasText(planQualityCurve(cases[0].input), "0.000"));
    EXPECT_TRUE(hasText(planQualityCurve(cases[0].input), "0.010"));
}
