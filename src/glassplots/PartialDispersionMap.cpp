/*
 * Supplies the fixed view and grid of the relative partial dispersion map, the zoom around a
 * pressed point, and each glass's read-out point.
 */
#include "glassplots/PartialDispersionMap.h"

#include "base/NumberText.h"

namespace orvex::glassplots {

PlotView pfeView() {
    return checkedView(100, 0.485, 15, 0.448);
}

PlotGrid pfeGrid() {
    PlotGrid grid;
    for (int i = 0; i <= 10; ++i) {
        const double p = 0.45 + 0.01 * i;
        const double vd = 100 - 10.0 * i;
        // The view only reaches P 0.485, so the horizontal lines from i = 4 (P 0.49) upward lie
        // outside it.
        grid.push_back({{100, p, 0, p},
                        {vd, 0.448, vd, 0.485},
                        {vd, 0.45, printedNumber(vd)},
                        {18, 0.451 + 0.01 * i, printedNumber(p)}});
    }
    return grid;
}

PlotView pfeZoomView(double vd, double pfe) {
    return checkedView(vd + 10, pfe + 0.0037, vd - 10, pfe - 0.0037);
}

ReadoutPoint pfeReadoutPoint(const MapGlass& glass) {
    // Pfe stays 0 unless the glass was looked up with the e line.
    return {static_cast<float>(numtext::roundTo(glass.Vd, 2)), glass.Pfe};
}

} // namespace orvex::glassplots
