#pragma once
#include "analysis/geometric/ListingText.h"
#include "analysis/mtf/GeometricMtf.h"
#include "base/Progress.h"

#include <array>
#include <string>

// The three geometric MTF plots as whole computations: the curve of one field point against frequency,
// and three frequencies through focus or over the field. Each takes its wavelength set once, at its
// start, and returns its numbers as values.
namespace orvex::mtf {

/// What every geometric MTF plot is asked: the ticked wavelengths (1..6), the field point (1..4; the
/// versus-field plot ignores it) and the image surface.
struct GeometricMtfSettings {
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
    int field = 1;
    double imageDistanceMm = 0; // from the last surface
    double imageRadiusMm = 0;   // 0 = flat
};

/// Steps of the through-focus and versus-field plots.
inline constexpr int kGeometricSteps = 21;

struct GeometricMtfPlot {
    bool valid = false;
    std::string status;
    GeometricMtfCurve curve;
    int field = 1;
    double fieldY = 0; // the plotted field's Y value
};

/// The versus-frequency curve of one field point. Never throws: a failure or a stop gives valid false
/// and the status. The stop request is honoured between wavelengths.
GeometricMtfPlot computeGeometricMtfPlot(const LensSystem& lens, const ParaxialData& paraxial,
                                         const GeometricMtfSettings& settings, Progress& progress);

struct GeometricSweepSettings {
    GeometricMtfSettings mtf;
    std::array<double, 3> frequencies{10, 20, 40};
    double defocusMm = 0.1; // through focus only
};

/// Three frequencies over 21 steps: image distances or field positions.
struct GeometricSweep {
    bool valid = false;
    std::string status;
    double cutoff = 0;                              // cycles/mm
    double span = 0;                                // |D| through focus, the full field over the field
    std::array<double, 3> frequencies{};            // cycles/mm
    std::array<double, kGeometricSteps> position{}; // focus shift (mm) or field of each step
    std::array<std::array<double, kGeometricSteps>, 3> tangential{}; // by frequency, then step
    std::array<std::array<double, kGeometricSteps>, 3> sagittal{};
    int field = 1;     // through focus: the field point plotted
    double fieldY = 0; // and its Y value
};

/// 21 image distances from imageDistanceMm - |D| to + |D| at one field point. A defocus of 0 is refused
/// with kZeroDefocusText. Never throws; the stop request is honoured between steps.
GeometricSweep computeGeometricThroughFocus(const LensSystem& lens, const ParaxialData& paraxial,
                                            const GeometricSweepSettings& settings, Progress& progress);

/// The field the versus-field axis spans: the full field's Y value, or its X value when it has no Y part
/// (object at infinity), 1 when it has neither.
double versusFieldSpan(const LensSystem& lens);

/// 21 field steps k/20 of the full field (both parts, or the object height of a finite object). Never
/// throws; the stop request is honoured between steps.
GeometricSweep computeGeometricVersusField(const LensSystem& lens, const ParaxialData& paraxial,
                                           const GeometricSweepSettings& settings, Progress& progress);

/// The text listings of the three plots, headed by the plotted field where a plot has one.
Listing geometricMtfListing(const GeometricMtfPlot& plot);
Listing geometricThroughFocusListing(const GeometricSweep& sweep);
Listing geometricVersusFieldListing(const GeometricSweep& sweep);

/// Status of a plot with no wavelength ticked.
inline constexpr const char* kNoWavelengthText = "Tick at least one wavelength";

} // namespace orvex::mtf
