#pragma once
#include "analysis/wavefront/WavefrontMapColours.h"

#include <string>
#include <vector>

namespace orvex::wavefront {

/// The six quality windows: what they sweep and what they keep of each sample.
enum class QualityWindow { StrehlWavelength, RmsWavelength, StrehlFocus, RmsFocus, StrehlField, RmsField };

bool isStrehlWindow(QualityWindow window);
bool isWavelengthWindow(QualityWindow window);
bool isFocusWindow(QualityWindow window);

/// A finished sweep as the output takes it: results(k) for k = 1..N (element 0 unused) and what places
/// the samples on the horizontal axis.
struct QualityCurveInput {
    QualityWindow window = QualityWindow::StrehlFocus;
    std::vector<float> results;
    float shortWlUm = 0; // wavelength windows: the range, samples at shortWl + (k - 1) wlStep
    float longWlUm = 0;
    float wlStepUm = 0;
    float defocusMm = 0; // focus windows: D and the step 2D / 20; B the actual BFL of the sweep
    float stepMm = 0;
    double actualBflMm = 0;
    float fullField = 0; // field windows: F, degrees or object height
};

/// One element of the plot, in the order it is drawn: a line (x1, y1)-(x2, y2), or a text whose
/// upper-left corner sits at (x1, y1).
struct QualityPlotItem {
    enum class Kind { Line, Text } kind = Kind::Line;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    Rgb colour;
    int width = 1;
    bool bold = false;
    std::string text;
};

/// The output of a sweep: the plot's user coordinates (y grows upwards: top > bottom), its elements, and
/// the table's text.
struct QualityPlot {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::vector<QualityPlotItem> items;
    std::string table;
};

/// The plot and table of a finished sweep. A zero horizontal range is widened so that the plot stays
/// readable, and an RMS axis spans at least 0.01 wave; an RMS plot always gets 11 horizontal grid lines.
/// The labels of an axis take at least three decimals and as many more as keep any two from reading
/// the same. Numbers use "." whatever the locale. Throws IndexOutOfRangeError when results does not hold 41
/// (wavelength) or 21 samples.
QualityPlot planQualityCurve(const QualityCurveInput& input);

/// What the table shows before the first sweep.
std::string qualityTableAtOpening(QualityWindow window);

/// The caption read-out for the pointer at plot coordinates (x, y); focus windows add the image
/// distance x + typedBfl.
std::string qualityReadout(QualityWindow window, double x, double y, double typedBflMm);
/// The caption once the pointer leaves the plot.
std::string qualityReadoutReset(QualityWindow window);

/// The spectrum strip of the wavelength windows: 45 x 328 pixels, dark red at the top through the
/// spectrum to dark violet at the bottom, in a one-pixel frame. The colour of pixel row 0..327.
Rgb spectrumStripRow(int row);
inline constexpr int kSpectrumStripWidth = 45;
inline constexpr int kSpectrumStripHeight = 328;

/// The curve colour of a wavelength window at a wavelength (um): its row on the strip, 0.39 um at the
/// bottom and 0.71 um at the top; wavelengths outside take the dark violet just above the bottom frame.
Rgb spectrumColour(QualityWindow window, float wavelengthUm);

} // namespace orvex::wavefront
