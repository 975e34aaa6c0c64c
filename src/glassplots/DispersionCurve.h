#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"
#include "glassplots/PlotGrid.h"

#include <string_view>
#include <vector>

namespace orvex::glassplots {

/// The ranges of the dispersion plot: wavelength a (left) to b (right) in µm, dispersion p (bottom)
/// to q (top) in µm⁻¹. A range given from the larger to the smaller value reverses its axis.
struct DispersionRanges {
    double wavelengthMinUm = 0.4;
    double wavelengthMaxUm = 0.8;
    double dispersionMin = -1;
    double dispersionMax = 1;
};

/// The most samples a curve may take; a step too small to move the wavelength would need more.
inline constexpr int kMaxDispersionSamples = 1001;

/// The plot's view: the ranges with margins of 6 % in wavelength and 5 % in dispersion. Throws
/// DivisionByZeroError when either range is empty.
PlotView dispersionView(const DispersionRanges& ranges);

/// The grey grid over the ranges with wavelength labels (2 decimals) under the bottom line and
/// dispersion labels (2 decimals) right of the right-hand line.
PlotGrid dispersionGrid(const DispersionRanges& ranges);

/// One glass's curve: the sampled wavelengths (µm) and indices, and the dispersion dn/dλ (µm⁻¹) at
/// samples 1 to m as the backward difference of each step (element 0 is 0).
struct DispersionCurve {
    std::vector<double> wavelengthUm;
    std::vector<double> index;
    std::vector<double> dispersion;
};

/// Samples `glassName` of `catalog` from one step (1/100 of the range) below the first wavelength
/// while the wavelength does not pass the second, at the temperature and pressure of `environment`.
/// Throws GlassNotFoundError for a name the catalog does not hold, what the index lookup throws,
/// DivisionByZeroError for an empty range and IndexOutOfRangeError when the step is too small to
/// finish within kMaxDispersionSamples samples.
DispersionCurve computeDispersionCurve(const glass::CatalogTable& catalog, std::string_view glassName,
                                       const DispersionRanges& ranges,
                                       const glass::GlassRegisters& environment);

} // namespace orvex::glassplots
