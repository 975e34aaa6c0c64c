#pragma once
#include "core/LensSystem.h"

namespace orvex {

/// Sag at height h of a conic of radius `radius` (0 = plane) and constant `conic`, plus
/// a4 h^4 + a6 h^6 + a8 h^8: the surface the asphere step of the trace kernel intersects.
/// Throws OrvexError when h lies beyond what the radius and conic allow.
double ConicAsphereSag(double radius, double conic, double a4, double a6, double a8, double h);

/// Sag of `surface` at height h, the surface as the trace kernel meets it: the sphere of its radius for
/// SPHERE and OBS.SCREEN (its conic constant is not traced), the base conic plus A4, A6 and A8 for CONIC
/// and HIGH-ORDER. Throws OrvexError as ConicAsphereSag, IndexOutOfRangeError for a surface outside the
/// records.
double SurfaceSag(const LensSystem& lens, int surface, double h);

} // namespace orvex
