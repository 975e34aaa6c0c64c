/*
 * Tests whether a traced ray is stopped at a surface by its radial height, and counts each ray's
 * outcome in the pupil ray set.
 */
#include "core/Vignetting.h"

#include <cmath>

namespace orvex {

bool IsVignetted(const LensSystem& lens, int surface, const TraceRay& ray, double marginMm) {
    const double r = std::sqrt(ray.PosX * ray.PosX + ray.PosY * ray.PosY);
    const float type = lens.SurfaceType[surface];
    // Type codes below the screen clip beyond semi-diameter plus margin; a screen blocks strictly
    // between its radii, ignoring the margin; higher codes never vignette.
    if (type < surface_type::ObsScreen)
        return r > lens.SemiDiam[surface] + marginMm;
    if (type == surface_type::ObsScreen)
        return lens.ObsInner[surface] < r && r < lens.SemiDiam[surface];
    return false;
}

void TallyVignetting(PupilRaySet& set) {
    if (set.VignetteHits > 0)
        set.VignettedCount += 1;
    else
        set.PassedCount += 1;
}

} // namespace orvex
