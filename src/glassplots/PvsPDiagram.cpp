/*
 * Computes the partial dispersions P1 and P2 and the number Ve of a catalog's glasses, collects
 * their extremes across catalogs, and derives the diagram's full view, click zoom and read-out
 * tolerances. Call extendPvsPExtent once per computed catalog on a default extent, then
 * pvsPFullView; pvsPPoints feeds findMapHit, using the tolerances of the current view.
 */
#include "glassplots/PvsPDiagram.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <cmath>

namespace orvex::glassplots {

using namespace glass;

namespace {

constexpr float kLineC = 0.65627f;
constexpr float kLineF = 0.48613f;
constexpr float kLineE = 0.5460f;

// Half the span given to an axis whose values are all equal.
constexpr double kFlatAxisHalfSpan = 0.01;

// Reuses the caller's registers, so the glass key and environment set before the first call hold
// for every wavelength; the index is rounded to float.
float indexAt(const CatalogTable& catalog, GlassRegisters& regs, float wavelengthUm) {
    regs.Wavelength = wavelengthUm;
    glassIndex(catalog, regs);
    return static_cast<float>(regs.Index);
}

void widenFlat(double& low, double& high) {
    // Only exactly equal limits are widened; nearly equal ones still pass to checkedView.
    if (low != high)
        return;
    const double centre = low;
    low = centre - kFlatAxisHalfSpan;
    high = centre + kFlatAxisHalfSpan;
}

} // namespace

PvsPValues zeroPvsPValues(const CatalogTable& catalog) {
    const std::size_t n = catalog.glasses.size();
    return {std::vector<float>(n, 0.0f), std::vector<float>(n, 0.0f), std::vector<float>(n, 0.0f)};
}

PvsPValues computePvsPValues(const CatalogTable& catalog, const PvsPWavelengths& wavelengths,
                             const GlassRegisters& environment) {
    // Copying the environment carries its temperature and pressure into every index lookup.
    GlassRegisters regs = environment;
    PvsPValues values;
    const std::size_t n = catalog.glasses.size();
    values.P1.reserve(n);
    values.P2.reserve(n);
    values.Ve.reserve(n);
    for (std::size_t k = 1; k <= n; ++k) {
        regs.GlassKey = static_cast<int>(k);
        glassName(catalog, regs);
        // The position finds the name, and the name then serves as the key for every index lookup
        // of this glass.
        regs.GlassKey = regs.GlassName;
        const float nPX1 = indexAt(catalog, regs, wavelengths.px1);
        const float nPY1 = indexAt(catalog, regs, wavelengths.py1);
        const float nPX2 = indexAt(catalog, regs, wavelengths.px2);
        const float nPY2 = indexAt(catalog, regs, wavelengths.py2);
        const float nC = indexAt(catalog, regs, kLineC);
        const float nF = indexAt(catalog, regs, kLineF);
        const float nE = indexAt(catalog, regs, kLineE);
        const float base = nF - nC;
        // Any throw discards the values already computed for earlier positions.
        if (base == 0.0f)
            throw DivisionByZeroError("Glass " + regs.GlassName + ": nF equals nC");
        values.Ve.push_back((nE - 1.0f) / base);
        values.P1.push_back((nPX1 - nPY1) / base);
        values.P2.push_back((nPX2 - nPY2) / base);
    }
    return values;
}

std::vector<ReadoutPoint> pvsPPoints(const PvsPValues& values) {
    std::vector<ReadoutPoint> points;
    points.reserve(values.P1.size());
    for (std::size_t k = 0; k < values.P1.size(); ++k)
        points.push_back({values.P2[k], values.P1[k]});
    return points;
}

void extendPvsPExtent(PvsPExtent& extent, const PvsPValues& values) {
    for (std::size_t k = 0; k < values.P1.size(); ++k) {
        // Only ever widens, so values from several catalogs accumulate; zeroed catalogs pull the
        // extent to include 0.
        if (values.P2[k] < extent.p2Min)
            extent.p2Min = values.P2[k];
        if (values.P2[k] > extent.p2Max)
            extent.p2Max = values.P2[k];
        if (values.P1[k] < extent.p1Min)
            extent.p1Min = values.P1[k];
        if (values.P1[k] > extent.p1Max)
            extent.p1Max = values.P1[k];
    }
}

PlotView pvsPFullView(const PvsPExtent& extent) {
    // Each edge moves by 0.5 % of its own value, e.g. p1Max 0.6 gives top 0.603 and p1Min 0.4
    // gives bottom 0.398.
    double left = extent.p2Min - 0.005 * extent.p2Min;
    double right = extent.p2Max + 0.005 * extent.p2Max;
    double bottom = extent.p1Min - 0.005 * extent.p1Min;
    double top = extent.p1Max + 0.005 * extent.p1Max;
    // Applied after the scaling, so extremes both 0.5 become 0.5025 each and then 0.4925 to
    // 0.5125.
    widenFlat(left, right);
    widenFlat(bottom, top);
    return checkedView(left, top, right, bottom);
}

PlotView pvsPZoomView(const PlotView& current, double x, double y) {
    // The view is read back from the picture into single-precision cells.
    const float left = static_cast<float>(current.left);
    const float right = static_cast<float>(current.right);
    const float top = static_cast<float>(current.top);
    const float bottom = static_cast<float>(current.bottom);
    // a and b are half of 0.75 of the current span, e.g. a width of 0.2 gives a = 0.075 and a
    // zoomed width of 0.15.
    const double a = 0.75 * std::fabs(left - right) / 2;
    const double b = 0.75 * std::fabs(top - bottom) / 2;
    // Whatever the current orientation, the zoomed view has x rising to the right and y rising
    // upwards.
    return checkedView(x - a, y + b, x + a, y - b);
}

double pvsPHitX(const PlotView& view) {
    // E.g. a view from 0.5 to 0.6 gives 0.0002, computed and returned as a float.
    return static_cast<float>((static_cast<float>(view.right) - static_cast<float>(view.left)) / 500);
}

double pvsPHitY(const PlotView& view) {
    return static_cast<float>((static_cast<float>(view.top) - static_cast<float>(view.bottom)) / 500);
}

} // namespace orvex::glassplots
