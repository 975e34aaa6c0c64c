#pragma once
#include "analysis/geometric/ParaxialRayTrace.h"
#include "core/LensSystem.h"

namespace orvex {

/// The third-order (Seidel) contributions of each surface at wavelength 1, and the additions of the
/// conic and high-order surfaces (0 elsewhere; none to the Petzval term). Element i is surface i.
struct ThirdOrderTerms {
    ParaxialTraceArray Spherical;  // SI(i) = A² S
    ParaxialTraceArray Coma;       // SII(i) = S A Ā
    ParaxialTraceArray Astig;      // SIII(i) = Ā² S
    ParaxialTraceArray Petzval;    // SIV(i) = H² (N(i-1) - N(i)) / (R N(i-1) N(i))
    ParaxialTraceArray Distortion; // SV(i) = (ū(i)² - ū(i+1)²) H + S̄ A Ā
    ParaxialTraceArray AsphSpherical;
    ParaxialTraceArray AsphComa;
    ParaxialTraceArray AsphAstig;
    ParaxialTraceArray AsphDistortion;
};

/// The system sums: surface contributions plus aspheric additions (the Petzval sum has none).
struct ThirdOrderSums {
    double Spherical = 0;
    double Coma = 0;
    double Astig = 0;
    double Petzval = 0;
    double Distortion = 0;
};

/// How the aberration listings show the contributions.
enum class ThirdOrderMode {
    Longitudinal, // divided by 2 N(n) u(n+1)²; the sum row shows the tangential coma -3 ΣII / D
    Transverse,   // divided by -2 N(n) u(n+1); the sum row shows the sagittal coma ΣII / D
    Seidel,       // the coefficients themselves
};

/// True for the surface types that have an aspheric addition (CONIC, HIGH-ORDER).
bool hasAsphericAddition(const LensSystem& lens, int surface);

/// Fills `terms` for surfaces 1..n from a completed paraxial trace and returns the sums. Throws
/// DivisionByZeroError for an index or radius of 0 and OverflowError for a value that is not finite.
ThirdOrderSums ComputeThirdOrderTerms(const LensSystem& lens, const ParaxialTrace& trace,
                                      ThirdOrderTerms& terms);

/// The divisor of every listed value in `mode` (1 for the Seidel coefficients), with u(n+1) = 0 taken
/// as 1e-8. Throws DivisionByZeroError when it is 0 (an image-space index of 0).
double thirdOrderDivisor(const LensSystem& lens, const ParaxialTrace& trace, ThirdOrderMode mode);

/// The coma shown in the sum row of `mode`, divisor applied.
double listedComaSum(const ThirdOrderSums& sums, double divisor, ThirdOrderMode mode);

/// The Petzval curvature radius H² / (N(n) ΣIV), mm; 0 for a Petzval sum of exactly 0 (a flat Petzval
/// surface). Throws DivisionByZeroError for an image-space index of 0.
double petzvalRadius(const LensSystem& lens, const ParaxialTrace& trace, const ThirdOrderSums& sums);

} // namespace orvex
