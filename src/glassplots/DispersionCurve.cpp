/*
 * Builds the dispersion plot for one glass. The view and grid are derived from the plot ranges
 * alone. The curve samples the catalog's refractive index across the wavelength range and takes
 * backward differences of neighbouring samples.
 */
#include "glassplots/DispersionCurve.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

namespace orvex::glassplots {

using namespace glass;

PlotView dispersionView(const DispersionRanges& r) {
    const double mx = 0.06 * (r.wavelengthMaxUm - r.wavelengthMinUm);
    const double my = 0.05 * (r.dispersionMax - r.dispersionMin);
    // The top edge takes the maximum and the bottom the minimum. With the defaults (0.4 to 0.8 µm,
    // -1 to 1), mx is 0.024 and my is 0.1, so the view spans 0.376 to 0.824 across and 1.1 down to
    // -1.1.
    return checkedView(r.wavelengthMinUm - mx, r.dispersionMax + my, r.wavelengthMaxUm + mx,
                       r.dispersionMin - my);
}

PlotGrid dispersionGrid(const DispersionRanges& r) {
    const double a = r.wavelengthMinUm;
    const double b = r.wavelengthMaxUm;
    const double p = r.dispersionMin;
    const double q = r.dispersionMax;
    const double mx = 0.06 * (b - a);
    const double my = 0.05 * (q - p);
    const double gx = (b - a) / 10;
    const double gy = (q - p) / 10;
    PlotGrid grid;
    // Eleven lines are drawn each way, i from 0 to 10. Wavelength labels are shifted left by half
    // the margin to sit under their lines, and dispersion labels are raised by my / 1.5.
    for (int i = 0; i <= 10; ++i) {
        const double y = p + i * gy;
        const double x = a + i * gx;
        grid.push_back({{a, y, b, y},
                        {x, q, x, p},
                        {a - mx / 2 + i * gx, p, numtext::fixedText(x, 2)},
                        {b, y + my / 1.5, numtext::fixedText(y, 2)}});
    }
    return grid;
}

DispersionCurve computeDispersionCurve(const CatalogTable& catalog, std::string_view glassName,
                                       const DispersionRanges& ranges, const GlassRegisters& environment) {
    const double a = ranges.wavelengthMinUm;
    const double b = ranges.wavelengthMaxUm;
    // A reversed range gives a negative h, and the loop condition flips to match.
    const double h = (b - a) / 100;
    if (h == 0)
        throw DivisionByZeroError("The wavelength range is empty");

    GlassRegisters regs = environment;
    regs.GlassKey = glassName;
    DispersionCurve curve;
    // The step is added each time, so the last sample depends on how the sum rounds.
    for (double w = a - h; h > 0 ? w <= b : w >= b; w += h) {
        // The count is checked before each sample is added, so the curve never holds more than
        // kMaxDispersionSamples samples.
        if (static_cast<int>(curve.wavelengthUm.size()) == kMaxDispersionSamples)
            throw IndexOutOfRangeError("The wavelength step is too small for the range");
        // glassIndex takes the wavelength as a float, so neighbouring samples can round to the
        // same value; the step check below catches this.
        regs.Wavelength = static_cast<float>(w);
        glassIndex(catalog, regs);
        curve.wavelengthUm.push_back(w);
        curve.index.push_back(regs.Index);
    }

    // Element 0 has no predecessor and stays 0.
    curve.dispersion.assign(curve.index.size(), 0.0);
    for (std::size_t j = 1; j < curve.index.size(); ++j) {
        const double step = curve.wavelengthUm[j] - curve.wavelengthUm[j - 1];
        if (step == 0)
            throw DivisionByZeroError("The wavelength step is too small for the range");
        curve.dispersion[j] = (curve.index[j] - curve.index[j - 1]) / step;
    }
    return curve;
}

} // namespace orvex::glassplots
