#pragma once
#include "analysis/geometric/RmsSpotSize.h"
#include "analysis/geometric/SpotOverlay.h"

#include <array>
#include <vector>

// The plots of the RMS spot size curves: a frame from 0 to 10 across and 0 to 2 s up, its grid, scale
// labels and Airy line, and the curve through the 11 values at x = 0 to 10. Coordinates are the
// picture's user units, colours RGB values; texts are placed by their top left corner.
namespace orvex::rms_plot {

/// The frame's scale s (mm): half the "Scale" entry when it is not 0, else the largest RMS value; when
/// both are 0 (a perfect image) the Airy radius, or 1 micrometre without one, so that a flat curve at 0
/// can still be drawn.
double plotScale(double scaleEntryMm, double largestMm, double airyRadiusMm);

/// The curve against field: "Field" (or "Obj Height" for a finite object) under the right end, 0, half
/// and the whole of the larger field entry under the axis, the Airy radius as a grey line.
std::vector<spot_overlay::Primitive> fieldPlot(const std::array<double, kRmsSteps>& rms, double s,
                                               bool finiteObject, double fieldYEntry, double fieldXEntry,
                                               double airyRadiusMm);

/// The curve against focus: "DEF.", -d, the actual BFL with 3 decimals and +d under the axis.
std::vector<spot_overlay::Primitive> focusPlot(const std::array<double, kRmsSteps>& rms, double s,
                                               float defocusMm, double actualBflMm, double airyRadiusMm);

/// The curve against wavelength: "W.L.", the short, middle and long wavelengths with 3 decimals under the
/// axis, and the Airy radius growing from 1.22 |F| short / 1000 to 1.22 |F| long / 1000 as a sloping line.
std::vector<spot_overlay::Primitive> wavelengthPlot(const std::array<double, kRmsSteps>& rms, double s,
                                                    double shortUm, double longUm, double fNumber);

} // namespace orvex::rms_plot
