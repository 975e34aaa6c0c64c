#pragma once
#include "core/BatchTrace.h"
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/TraceRay.h"

#include <cstddef>

namespace orvex {

/// What became of one ray of a batch trace.
enum class RayFate {
    Passed,  // it reached the image surface and no aperture stopped it
    Stopped, // it reached the image surface, but an aperture stopped it on the way
    Lost,    // it failed after an aperture had stopped it
};

/// Ray u of `rays`, a batch traced with `index` and `settings` (obscuration screens met as aspheres when
/// screenAsAsphere), loaded into `ray`. A ray the batch marked failed is traced again alone from (x, y) mm,
/// for its error and for the apertures that stopped it first: a failure that no aperture came before
/// throws as TraceThroughSystem, one after an aperture is Lost.
RayFate settleBatchRay(const BatchRays& rays, std::size_t u, const LensSystem& lens,
                       const BoundedArray<float, 0, 102>& index, const TraceSettings& settings,
                       bool screenAsAsphere, double x, double y, TraceRay& ray);

} // namespace orvex
