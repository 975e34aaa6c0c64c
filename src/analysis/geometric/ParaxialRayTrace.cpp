/*
 * Traces the paraxial marginal and chief rays through the lens with the paraxial refraction and
 * transfer equations, and derives each aspheric surface's fourth-order term. TraceParaxialRays
 * checks the surface count and sets the chief ray's start from the field and object distance. It
 * then traces the marginal ray, fills AsphCoef, traces the chief ray and forms the Lagrange
 * invariant. A zero divisor or non-finite value throws with the surface number, and entries
 * computed before it stay in the trace.
 */
#include "analysis/geometric/ParaxialRayTrace.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"

#include <cmath>
#include <string>

namespace orvex {

namespace {

// Field of a chief ray that would otherwise lie on the axis: every chief-ray quantity stays tiny but
// not zero.
constexpr double kNearAxisField = 1e-7;

// Surface 0 names the object-space setup before any surface.
double divided(double numerator, double denominator, int surface) {
    if (denominator == 0)
        throw DivisionByZeroError("Division by zero in the paraxial trace at surface " +
                                  std::to_string(surface));
    return numerator / denominator;
}

double finite(double value, int surface) {
    if (!std::isfinite(value))
        throw OverflowError("Overflow in the paraxial trace at surface " + std::to_string(surface));
    return value;
}

// One ray through surfaces 1..n; u(1) and y(1) are set. Fills slopes, heights, incidences and factors.
void traceRay(const LensSystem& lens, ParaxialTraceArray& y, ParaxialTraceArray& u, ParaxialTraceArray& A,
              ParaxialTraceArray& S) {
    double before = 1; // object space is air at wavelength 1
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        const double after = lens.IndexWL1[i];
        const double R = lens.Radius[i];
        // Every surface needs a nonzero radius and a nonzero index after it; either being 0
        // throws.
        if (after == 0 || R == 0)
            throw DivisionByZeroError("Division by zero in the paraxial trace at surface " +
                                      std::to_string(i));
        A[i] = finite(y[i] / R + u[i], i);
        // Refraction in slope form: n = 1, n' = 1.5, R = 50, y = 10 and u = 0 give u' =
        // -(0.5)(10)/(75) ≈ -0.0667.
        u[i + 1] = finite(u[i] * before / after - (after - before) * y[i] / (R * after), i);
        // Transfer over Thickness[i] to the next surface; for i = n this fills slot n+1.
        y[i + 1] = finite(lens.Thickness[i] * u[i + 1] + y[i], i);
        S[i] = finite((before / after - 1) * before * y[i] * (A[i] + u[i + 1]), i);
        before = after;
    }
}

} // namespace

// Ties go to FieldY4: Y4 = -3 and X4 = 2 give -3, sign kept.
double paraxialChiefField(const LensSystem& lens) {
    return std::fabs(lens.FieldY4) >= std::fabs(lens.FieldX4) ? lens.FieldY4 : lens.FieldX4;
}

void TraceParaxialRays(const LensSystem& lens, const ParaxialData& paraxial, ParaxialTrace& trace) {
    const int n = lens.SurfaceCount;
    // The count is checked before any array is touched.
    if (n < 0 || n > 100)
        throw IndexOutOfRangeError("Surface count " + std::to_string(n) + " outside 0..100");
    const double F = paraxialChiefField(lens);
    const double d = lens.ObjectDistance;
    const double EP = paraxial.EntrancePupil;

    if (d == 0) {
        // An on-axis field still gets a chief ray, tilted by 1e-7 degrees and aimed at the
        // entrance pupil.
        if (F == 0) {
            trace.ChiefU[1] = std::tan(degreesToRadians(kNearAxisField));
            trace.ChiefY[1] = trace.ChiefU[1] * EP;
        } else {
            trace.ChiefY[1] = paraxial.ChiefHeight;
            trace.ChiefU[1] = std::tan(degreesToRadians(F));
        }
    } else {
        // For a finite object an object point on the entrance-pupil plane (EP equal to d) throws.
        // The slope always runs from ObjectHeight to the chief height at surface 1.
        trace.ChiefY[1] = F == 0 ? divided(kNearAxisField * EP, EP - d, 0) : paraxial.ChiefHeight;
        trace.ChiefU[1] = (trace.ChiefY[1] - lens.ObjectHeight) / d;
    }

    trace.MarginalY[1] = lens.BeamHalfDiam;
    trace.MarginalU[1] = d == 0 ? 0.0 : lens.BeamHalfDiam / d;

    traceRay(lens, trace.MarginalY, trace.MarginalU, trace.MarginalI, trace.MarginalS);
    for (int i = 1; i <= n; ++i) {
        const float type = lens.SurfaceType[i];
        const double R = lens.Radius[i];
        // Conic: (k+1)/(8R³) - (1/(2R))³; a sphere (k = 0) gives 1/(8R³) - 1/(8R³) = 0. Other
        // surface types leave AsphCoef[i] unchanged.
        if (type == surface_type::Conic) {
            const double half = divided(1.0, 2 * R, i);
            trace.AsphCoef[i] = finite(divided(lens.Conic[i] + 1, 8 * R * R * R, i) - half * half * half, i);
        } else if (type == surface_type::HighOrder) {
            trace.AsphCoef[i] = lens.A4[i] - lens.A2[i] * lens.A2[i] * lens.A2[i];
        }
    }
    traceRay(lens, trace.ChiefY, trace.ChiefU, trace.ChiefI, trace.ChiefS);
    // Lagrange invariant from the start values at surface 1, in object-space air.
    trace.Lagrange = finite(trace.ChiefY[1] * trace.MarginalU[1] - trace.MarginalY[1] * trace.ChiefU[1], 1);
}

double listedImageSlope(const LensSystem& lens, const ParaxialTrace& trace) {
    const double u = trace.MarginalU[lens.SurfaceCount + 1];
    return u == 0 ? 1e-8 : u;
}

} // namespace orvex
