#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

namespace orvex {

using ParaxialTraceArray = BoundedArray<double, 0, 122>;

/// The paraxial marginal and chief rays of the design at wavelength 1, surface by surface. Heights in
/// mm, slopes and angles paraxial (rad). Element i of a height, incidence or factor array is surface i;
/// element i of a slope array is the slope in front of surface i, element n + 1 the image-space slope.
struct ParaxialTrace {
    ParaxialTraceArray MarginalY; // y(i)
    ParaxialTraceArray MarginalU; // u(i)
    ParaxialTraceArray ChiefY;    // ȳ(i)
    ParaxialTraceArray ChiefU;    // ū(i)
    ParaxialTraceArray MarginalI; // A(i), paraxial angle of incidence
    ParaxialTraceArray ChiefI;    // Ā(i)
    ParaxialTraceArray MarginalS; // S(i) = (N(i-1)/N(i) - 1) N(i-1) y(i) (A(i) + u(i+1))
    ParaxialTraceArray ChiefS;    // S̄(i), the same with the chief ray
    ParaxialTraceArray AsphCoef;  // a(i), fourth-order deformation of a CONIC or HIGH-ORDER surface
    double Lagrange = 0;          // H = ȳ(1) u(1) - y(1) ū(1)
};

/// The full-field value the chief ray is traced at: FieldY4, or FieldX4 when its magnitude is larger
/// (degrees for an object at infinity, an object height otherwise).
double paraxialChiefField(const LensSystem& lens);

/// Traces the paraxial marginal ray (from the axial object point to the rim of the entrance beam) and
/// chief ray (from the full field through the centre of the entrance pupil) through surfaces 1..n of
/// the centred design with the indices of wavelength 1, object space in air; decentres and tilts are
/// ignored and obscuration screens traced as spheres. Throws DivisionByZeroError (an index or radius of
/// 0, a finite object on the entrance-pupil plane) and OverflowError (a value that is not finite);
/// `trace` then holds what was computed before.
void TraceParaxialRays(const LensSystem& lens, const ParaxialData& paraxial, ParaxialTrace& trace);

/// The image-space marginal slope u(n+1) as the listings divide by it: 1e-8 in place of an exact 0
/// (an afocal system).
double listedImageSlope(const LensSystem& lens, const ParaxialTrace& trace);

} // namespace orvex
