#pragma once
#include "core/TraceRay.h"

namespace orvex {

/// Q-U step of a meridional ray at the sphere of radius ray.Radius (a flat surface as kFlatRadius), then
/// the transfer over ray.Distance, the thickness after the surface: leaves MerQ and MerU for the next
/// surface, MerAngle (I), MerSinI, MerSinIAfter, MerAngleAfter, MerQAfter, MerUAfter, MerQNext.
/// Throws DivisionByZeroError (radius 0 or IndexAfter 0), RayMissError (|sin I| >= 1),
/// TotalReflectionError (|sin I'| >= 1); the error carries `surface`.
void TraceMeridionalSphere(TraceRay& ray, int surface);

/// As TraceMeridionalSphere for a conic of constant ray.Conic plus ray.MerA4 Y^4 + ray.MerA6 Y^6 +
/// ray.MerA8 Y^8 (radius 0 = curvature 0), the height found by Newton iteration to 1e-8 mm; also leaves
/// MerSag, MerSlope, MerQTrial, MerSagHit and PosY (the height of the intersection). Throws RayMissError
/// also when the iteration leaves the conic or does not converge within kMaxSurfaceIterations.
void TraceMeridionalAsphere(TraceRay& ray, int surface);

} // namespace orvex
