#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"
#include "glassplots/PlotGrid.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex::glassplots {

/// The number of samples of a transmission curve.
inline constexpr int kTransmissionSamples = 101;

/// A glass's internal transmittance at thickness d over the wavelength span of its table.
struct TransmissionCurve {
    double firstUm = 0;                // the table's first wavelength
    double lastUm = 0;                 // the table's last wavelength
    std::vector<double> wavelengthUm;  // 101 samples from firstUm in 100 equal steps
    std::vector<double> transmittance; // fraction, not limited to 0..1
};

/// The curve of the table in `table` (TransmWL, TransmInternal, TransmThickness, TransmCount, taken
/// in ascending wavelength) converted to `thicknessMm`: each sample interpolates the transmittance τ
/// linearly within its interval and converts it with τ^(d / reference thickness of the interval's
/// lower entry); the last sample is the last entry converted. A sample in no interval stays 0.
/// Throws OrvexError for an empty table, DivisionByZeroError for a reference thickness of 0 and
/// OverflowError for a transmittance that cannot be formed (not a finite number).
TransmissionCurve computeTransmissionCurve(const glass::GlassRegisters& table, double thicknessMm);

/// Reads the table of `glassName` from `catalog`'s transmission file in `programFolder` and computes
/// its curve. Throws OrvexError naming the file when it cannot be read, OrvexError when the file has
/// no table for the glass, and what computeTransmissionCurve throws.
TransmissionCurve readTransmissionCurve(const glass::CatalogTable& catalog, std::string_view glassName,
                                        double thicknessMm, const std::string& programFolder);

/// The plot's view: the span with a margin of 1/20 on each side, transmittance 1.1 at the top and
/// -0.1 at the bottom. Throws DivisionByZeroError when the span is empty (a table of one wavelength).
PlotView transmissionView(const TransmissionCurve& curve);

/// The grey grid over the span and 0..1, wavelength labels (2 decimals) under the bottom line and
/// transmittance labels (1 decimal) at the right-hand end.
PlotGrid transmissionGrid(const TransmissionCurve& curve);

/// The texts above and below the grid: the axis title, the plot title (the glass name, then
/// "    Thickness ", the thickness as the picture prints a number and "(mm)") and "TRANSMISSION".
struct TransmissionTitles {
    PlotText axisTitle;
    PlotText plotTitle;
    PlotText transmissionTitle;
};
TransmissionTitles transmissionTitles(const TransmissionCurve& curve, std::string_view glassName,
                                      double thicknessMm);

} // namespace orvex::glassplots
