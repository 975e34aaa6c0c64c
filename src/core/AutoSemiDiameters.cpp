/*
 * Computes the semi-diameters of the listed surfaces by tracing the upper and lower marginal rays
 * of the full-field beam at wavelength 1. The first trace stores each listed surface's Y, and the
 * second takes the larger |Y| of the two plus SDMargin. Results come in the order the second trace
 * reports surfaces, not in the order of the list, and a surface listed twice is marked only once.
 */
#include "core/AutoSemiDiameters.h"

#include "core/BoundedArray.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex {

std::vector<AutoSemiDiameter> AutoSemiDiameters(const LensSystem& lens, const ParaxialData& paraxial,
                                                const std::vector<int>& automaticSurfaces) {
    std::vector<AutoSemiDiameter> result;
    if (automaticSurfaces.empty())
        return result;
    BoundedArray<bool, 0, 102> automatic;
    for (int surface : automaticSurfaces) {
        // The range is checked for every entry before any ray is traced, so a bad entry throws
        // with no trace done.
        if (surface < 1 || surface > lens.SurfaceCount)
            throw IndexOutOfRangeError("Semi-diameter of surface " + std::to_string(surface) +
                                       " outside 1.." + std::to_string(lens.SurfaceCount));
        automatic[surface] = true;
    }

    TraceSettings settings = FullFieldSettings(lens, paraxial);
    // The trace ends at the last surface, without going on to the image.
    settings.traceToImage = false;
    const double h = lens.BeamHalfDiam;

    BoundedArray<double, 0, 102> upper;
    TraceRay ray;
    TraceThroughSystem(ray, lens, lens.IndexWL1, settings, 0.0, h, [&](int i, const TraceRay& r) {
        if (automatic[i])
            upper[i] = r.PosY;
    });
    TraceThroughSystem(ray, lens, lens.IndexWL1, settings, 0.0, -h, [&](int i, const TraceRay& r) {
        if (automatic[i])
            result.push_back({i, std::max(std::fabs(upper[i]), std::fabs(r.PosY)) + lens.SDMargin[i]});
    });
    return result;
}

} // namespace orvex
