#include "analysis/geometric/BatchRayFate.h"

#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

namespace orvex {

RayFate settleBatchRay(const BatchRays& rays, std::size_t u, const LensSystem& lens,
                       const BoundedArray<float, 0, 102>& index, const TraceSettings& settings,
                       bool screenAsAsphere, double x, double y, TraceRay& ray) {
    if (!rays.failed(u)) {
        rays.load(u, ray);
        return rays.hits[u] != 0 ? RayFate::Stopped : RayFate::Passed;
    }
    int hits = 0;
    try {
        TraceThroughSystem(
            ray, lens, index, settings, x, y,
            [&](int surface, const TraceRay& r) {
                if (IsVignetted(lens, surface, r))
                    ++hits;
            },
            screenAsAsphere);
    } catch (const RayFailureError&) {
        // A ray already stopped by an aperture counts for nothing; its later miss must not end the run.
        if (hits == 0)
            throw;
        return RayFate::Lost;
    }
    return hits != 0 ? RayFate::Stopped : RayFate::Passed;
}

} // namespace orvex
