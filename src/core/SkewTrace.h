#pragma once
#include "core/TraceRay.h"

namespace orvex {

/// Bound on the Newton iterations of the conic and asphere steps; a ray that needs more has failed.
inline constexpr int kMaxSurfaceIterations = 100;

/// Carries the ray over ray.Distance to the sphere or plane of radius ray.Radius (0 = plane), refracts or
/// reflects it there and leaves it in that surface's frame, with CosIncidence and both discriminants.
/// Throws RayMissError (misses the sphere, or cannot reach its vertex plane), TotalReflectionError,
/// DivisionByZeroError (IndexAfter 0); the error carries `surface`, which is used for nothing else.
void TraceSphere(TraceRay& ray, int surface);

/// As TraceSphere for a conic of constant ray.Conic plus ray.A4 h^4 + ray.A6 h^6 + ray.A8 h^8, found by
/// Newton iteration to 1e-8 mm. Throws RayMissError also when the iteration leaves the conic or does not
/// converge within kMaxSurfaceIterations, TotalReflectionError, DivisionByZeroError.
void TraceAsphere(TraceRay& ray, int surface);

} // namespace orvex
