/*
 * Computes third-order (Seidel) aberration contributions at wavelength 1 from a completed paraxial
 * trace. ComputeThirdOrderTerms fills each surface's spherical, coma, astigmatism, Petzval and
 * distortion terms. Conic and high-order surfaces also get aspheric additions. The totals are
 * summed in the same pass. thirdOrderDivisor and listedComaSum then scale these sums for the
 * chosen listing mode. petzvalRadius turns the Petzval sum into a curvature radius. Every term
 * goes through a finiteness check that names the surface.
 */
#include "analysis/geometric/ThirdOrder.h"

#include "base/Errors.h"

#include <cmath>
#include <string>

namespace orvex {

namespace {

// Guards each stored term, so an infinite or NaN value throws OverflowError before it reaches the
// sums.
double finite(double value, int surface) {
    if (!std::isfinite(value))
        throw OverflowError("Overflow in the third-order terms at surface " + std::to_string(surface));
    return value;
}

} // namespace

bool hasAsphericAddition(const LensSystem& lens, int surface) {
    const float type = lens.SurfaceType[surface];
    return type == surface_type::Conic || type == surface_type::HighOrder;
}

ThirdOrderSums ComputeThirdOrderTerms(const LensSystem& lens, const ParaxialTrace& trace,
                                      ThirdOrderTerms& terms) {
    const int n = lens.SurfaceCount;
    const double H = trace.Lagrange;
    ThirdOrderSums sums;
    for (int i = 1; i <= n; ++i) {
        // The aspheric arrays are cleared for every surface because they are written only for
        // conic and high-order surfaces, yet added into the sums for all surfaces.
        terms.AsphSpherical[i] = 0;
        terms.AsphComa[i] = 0;
        terms.AsphAstig[i] = 0;
        terms.AsphDistortion[i] = 0;
    }
    for (int i = 1; i <= n; ++i) {
        const double A = trace.MarginalI[i];
        const double Abar = trace.ChiefI[i];
        const double S = trace.MarginalS[i];
        // The medium before surface 1 is taken to have index 1.
        const double before = i == 1 ? 1.0 : lens.IndexWL1[i - 1];
        const double after = lens.IndexWL1[i];
        const double R = lens.Radius[i];
        // Checked before any term, because the Petzval term divides by R times both indices.
        if (after == 0 || before == 0 || R == 0)
            throw DivisionByZeroError("Division by zero in the third-order terms at surface " +
                                      std::to_string(i));
        const double uBar = trace.ChiefU[i];
        // Reads element i + 1, so the trace must hold chief slopes up to n + 1.
        const double uBarNext = trace.ChiefU[i + 1];
        terms.Spherical[i] = finite(A * A * S, i);
        terms.Coma[i] = finite(S * A * Abar, i);
        terms.Astig[i] = finite(Abar * Abar * S, i);
        terms.Distortion[i] = finite((uBar * uBar - uBarNext * uBarNext) * H + trace.ChiefS[i] * A * Abar, i);
        terms.Petzval[i] = finite(H * H * (before - after) / (R * before * after), i);
        if (hasAsphericAddition(lens, i)) {
            // E scales with the index step across the surface and the trace's aspheric
            // coefficient; each addition uses marginal and chief heights to the same total power
            // of 4 as its Seidel term.
            const double E = -8 * trace.AsphCoef[i] * (after - before);
            const double y = trace.MarginalY[i];
            const double yBar = trace.ChiefY[i];
            terms.AsphSpherical[i] = finite(E * y * y * y * y, i);
            terms.AsphComa[i] = finite(E * y * y * y * yBar, i);
            terms.AsphAstig[i] = finite(E * y * y * yBar * yBar, i);
            terms.AsphDistortion[i] = finite(E * yBar * yBar * yBar * y, i);
        }
        sums.Spherical += terms.Spherical[i] + terms.AsphSpherical[i];
        sums.Coma += terms.Coma[i] + terms.AsphComa[i];
        sums.Astig += terms.Astig[i] + terms.AsphAstig[i];
        // The Petzval sum takes no aspheric addition.
        sums.Petzval += terms.Petzval[i];
        sums.Distortion += terms.Distortion[i] + terms.AsphDistortion[i];
    }
    return sums;
}

double thirdOrderDivisor(const LensSystem& lens, const ParaxialTrace& trace, ThirdOrderMode mode) {
    const double u = listedImageSlope(lens, trace);
    const double N = lens.IndexWL1[lens.SurfaceCount];
    double divisor = 1;
    switch (mode) {
    case ThirdOrderMode::Longitudinal:
        // For N = 1 and u = 0.1 the longitudinal divisor is 0.02 and the transverse one is -0.2.
        divisor = 2 * N * u * u;
        break;
    case ThirdOrderMode::Transverse:
        divisor = -2 * N * u;
        break;
    case ThirdOrderMode::Seidel:
        // Returned directly, so Seidel mode skips the zero check.
        return 1;
    }
    if (divisor == 0)
        throw DivisionByZeroError("The image-space index is 0");
    return divisor;
}

double listedComaSum(const ThirdOrderSums& sums, double divisor, ThirdOrderMode mode) {
    switch (mode) {
    case ThirdOrderMode::Longitudinal:
        // The longitudinal sum row shows tangential coma; Seidel mode falls through to the raw
        // sum.
        return -3 * sums.Coma / divisor;
    case ThirdOrderMode::Transverse:
        return sums.Coma / divisor;
    case ThirdOrderMode::Seidel:
        break;
    }
    return sums.Coma;
}

double petzvalRadius(const LensSystem& lens, const ParaxialTrace& trace, const ThirdOrderSums& sums) {
    // A Petzval sum of exactly 0 returns 0 to mark a flat Petzval surface instead of dividing.
    if (sums.Petzval == 0)
        return 0;
    const double N = lens.IndexWL1[lens.SurfaceCount];
    if (N == 0)
        throw DivisionByZeroError("The image-space index is 0");
    // For H = 0.5, N = 1 and ΣIV = 0.01 the radius is 25 mm; overflow is reported at the last
    // surface.
    return finite(trace.Lagrange * trace.Lagrange / (N * sums.Petzval), lens.SurfaceCount);
}

} // namespace orvex
