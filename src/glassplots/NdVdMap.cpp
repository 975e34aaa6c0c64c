/*
 * Gives the Nd-Vd map and its zoom their views, grids, name placement and read-out points. The
 * views go through checkedView, and each read-out point is rounded so that findMapHit's small
 * tolerances compare against the rounded values.
 */
#include "glassplots/NdVdMap.h"

#include "base/NumberText.h"

namespace orvex::glassplots {

PlotView ndVdView(const NdVdLimits& limits) {
    return checkedView(limits.vdMax, limits.ndMax, limits.vdMin, limits.ndMin);
}

PlotGrid ndVdGrid(const NdVdLimits& limits) {
    // With the default limits the steps are 10 in Vd and 0.135 in nd. Equal limits give zero
    // steps, so all eleven lines coincide; only ndVdView throws.
    const double stepV = (limits.vdMax - limits.vdMin) / 10;
    const double stepN = (limits.ndMax - limits.ndMin) / 10;
    PlotGrid grid;
    for (int i = 0; i <= 10; ++i) {
        const double nd = limits.ndMin + i * stepN;
        const double vd = limits.vdMin + i * stepV;
        const double vdLabel = limits.vdMax - i * stepV;
        const double ndLabel = limits.ndMax - i * stepN;
        grid.push_back({{limits.vdMax, nd, limits.vdMin, nd},
                        {vd, limits.ndMax, vd, limits.ndMin},
                        {vdLabel, limits.ndMin + 0.3 * stepN, numtext::fixedText(vdLabel, 1)},
                        {limits.vdMin + 0.5 * stepV, ndLabel, numtext::fixedText(ndLabel, 5)}});
    }
    return grid;
}

PlotView ndVdZoomView(double vd, double nd) {
    return checkedView(vd + 10, nd + 0.068, vd - 10, nd - 0.068);
}

PlotGrid ndVdZoomGrid() {
    PlotGrid grid;
    for (int i = 0; i <= 10; ++i) {
        const double nd = 1.4 + 0.1 * i;
        const double vd = 100 - 10.0 * i;
        // The vertical lines run from nd 2.05 down to 1.4, while the horizontal lines go up to nd
        // 2.4.
        grid.push_back({{100, nd, 0, nd},
                        {vd, 2.05, vd, 1.4},
                        {vd, 1.4, printedNumber(vd)},
                        {13, 1.42 + 0.1 * i, printedNumber(nd)}});
    }
    return grid;
}

PlotText ndVdZoomName(const MapGlass& glass) {
    // The zoom's Vd falls to the right, so subtracting 0.01 moves the text to the right of the
    // point.
    return {glass.Vd - 0.01, glass.nd, glass.name};
}

ReadoutPoint ndVdReadoutPoint(const MapGlass& glass) {
    return {static_cast<float>(numtext::roundTo(glass.Vd, 2)),
            static_cast<float>(numtext::roundTo(glass.nd, 3))};
}

} // namespace orvex::glassplots
