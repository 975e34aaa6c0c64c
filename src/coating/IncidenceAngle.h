#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <optional>

namespace orvex::coating {

/// The largest angle of incidence (degrees, single precision) on `surface` among the rays of the
/// 13 × 13 pupil lattice of the full field at the design wavelength that reach it unvignetted, or
/// nothing when no ray does; a ray lost beyond the surface does not matter. Throws
/// IndexOutOfRangeError for a surface outside 1..SurfaceCount, OrvexError for a beam half-diameter
/// of 0 or less, and what the trace throws for a ray that misses or is totally reflected before it.
std::optional<float> maxIncidenceAngle(const LensSystem& lens, const ParaxialData& paraxial, int surface);

} // namespace orvex::coating
