/*
 * Turns a glass's tabulated internal transmittance into a curve at a chosen thickness, then
 * derives the plot's view, grid and titles from that curve's wavelength span. The table is read
 * from the catalog's transmission file, or taken as given. It is interpolated at 101 evenly spaced
 * wavelengths, and each value is rescaled from the table's reference thickness to the requested
 * one.
 */
#include "glassplots/InternalTransmission.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <cmath>

namespace orvex::glassplots {

using namespace glass;

namespace {

// Rescales τ from the reference thickness to the requested one. For example, τ = 0.9 at 10 mm
// gives 0.9² = 0.81 at 20 mm.
double converted(double tau, double thicknessMm, double referenceMm) {
    if (referenceMm == 0)
        throw DivisionByZeroError("The transmission table gives a reference thickness of 0");
    const double t = std::pow(tau, thicknessMm / referenceMm);
    if (!std::isfinite(t))
        throw OverflowError("The transmittance cannot be formed for this thickness");
    return t;
}

} // namespace

TransmissionCurve computeTransmissionCurve(const GlassRegisters& table, double thicknessMm) {
    // The table arrays are used from index 1 to n.
    const int n = table.TransmCount;
    if (n < 1)
        throw OrvexError("No transmission data");
    const auto& W = table.TransmWL;
    const auto& tau = table.TransmInternal;
    const auto& ref = table.TransmThickness;

    TransmissionCurve curve;
    curve.firstUm = W[1];
    curve.lastUm = W[n];
    // The span is cut into 100 steps, so 101 samples run from firstUm to lastUm.
    const double span = curve.lastUm - curve.firstUm;
    curve.wavelengthUm.resize(kTransmissionSamples);
    curve.transmittance.assign(kTransmissionSamples, 0.0);
    for (int i = 0; i < kTransmissionSamples; ++i) {
        // Sample 0 is set exactly, with no sum involved.
        const double w = i == 0 ? curve.firstUm : curve.firstUm + i * (span / 100);
        curve.wavelengthUm[static_cast<std::size_t>(i)] = w;
        // The test is half-open, so two equal neighbouring wavelengths never match and their
        // difference is never divided by. A sample equal to W[n] matches no interval and is set
        // after the loop.
        for (int j = 1; j <= n - 1; ++j) {
            if (W[j] <= w && w < W[j + 1]) {
                // Example: W = 0.4 and 0.5, τ = 0.8 and 0.9. At w = 0.45, t is 0.5 and the
                // interpolated value is 0.85.
                const double t = (w - W[j]) / (W[j + 1] - W[j]);
                const double interpolated = tau[j] + (tau[j + 1] - tau[j]) * t;
                curve.transmittance[static_cast<std::size_t>(i)] =
                    converted(interpolated, thicknessMm, ref[j]);
            }
        }
    }
    // The last sample is the last entry itself, whatever the sum of the steps rounds to.
    curve.transmittance.back() = converted(tau[n], thicknessMm, ref[n]);
    return curve;
}

TransmissionCurve readTransmissionCurve(const CatalogTable& catalog, std::string_view glassName,
                                        double thicknessMm, const std::string& programFolder) {
    GlassRegisters table;
    table.GlassKey = glassName;
    glassTransmission(catalog, table, programFolder);
    // Checked here so the message names the glass.
    if (table.TransmCount < 1)
        throw OrvexError("No transmission data for " + std::string(glassName));
    return computeTransmissionCurve(table, thicknessMm);
}

PlotView transmissionView(const TransmissionCurve& curve) {
    // Example: a span of 0.3 to 2.5 µm gives a margin of 0.11.
    const double margin = (curve.lastUm - curve.firstUm) / 20;
    return checkedView(curve.firstUm - margin, 1.1, curve.lastUm + margin, -0.1);
}

PlotGrid transmissionGrid(const TransmissionCurve& curve) {
    const double w1 = curve.firstUm;
    const double wN = curve.lastUm;
    const double span = wN - w1;
    const double margin = span / 20;
    const double gx = span / 10;
    PlotGrid grid;
    // Horizontal lines run every 0.1 from 0 to 1. Vertical lines run every tenth of the span.
    for (int k = 0; k <= 10; ++k) {
        const double y = 0.1 * k;
        const double x = w1 + k * gx;
        grid.push_back({{w1, y, wN, y},
                        {x, 1, x, 0},
                        {w1 - margin / 2 + k * gx, 0, numtext::fixedText(x, 2)},
                        {wN, 0.03 + y, numtext::fixedText(y, 1)}});
    }
    return grid;
}

TransmissionTitles transmissionTitles(const TransmissionCurve& curve, std::string_view glassName,
                                      double thicknessMm) {
    const double w1 = curve.firstUm;
    const double span = curve.lastUm - w1;
    // The titles are placed at fixed fractions of the span, so they move with the table's
    // wavelengths.
    return {{w1 + span / 2.5, -0.05, "WAVELENGTHS  (microns)"},
            {w1 + span / 3, 1.06,
             std::string(glassName) + "    Thickness " + printedNumber(thicknessMm) + "(mm)"},
            {curve.lastUm - span / 10, 1.06, "TRANSMISSION"}};
}

} // namespace orvex::glassplots
