/*
 * Numeric helpers the lens wizards share: thin-lens G-sums, rim sags, the thickness, gap and
 * radius rules built on them, and a one-ray focal check. Divisions and square roots go through
 * quotient and squareRoot, so a zero divisor throws instead of giving infinity. Values written
 * into a design are rounded by roundedWorking, thicknesses to 4 decimals and radii to 3.
 */
#include "predesign/LensWizardMath.h"

#include "core/Errors.h"
#include "core/MeridionalTrace.h"
#include "core/TraceRay.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {

ThinLensGSums thinLensGSums(double n) {
    ThinLensGSums g;
    const double m = n - 1;
    g.G1 = n * n * m / 2;
    g.G2 = (2 * n + 1) * m / 2;
    g.G3 = (3 * n + 1) * m / 2;
    g.G4 = quotient((n + 2) * m, 2 * n);
    g.G5 = quotient(2 * (n + 1) * m, n);
    g.G6 = quotient((3 * n + 2) * m, 2 * n);
    g.G7 = quotient((2 * n + 1) * m, 2 * n);
    g.G8 = n * m / 2;
    return g;
}

double rimSag(double diameterMm, double radiusMm) {
    // With h = D/2 this is the sag h² / (R (1 + √(1 - h²/R²))). For D = 100 and R = 100: ratio
    // 0.5, √0.75 ≈ 0.866, sag = 10000 / (400 · 1.866) ≈ 13.397.
    const double ratio = quotient(diameterMm, 2 * radiusMm);
    if (1 - ratio * ratio < 0)
        throw OrvexError("Radius shorter than half the diameter");
    return quotient(diameterMm * diameterMm, 4 * radiusMm * (1 + squareRoot(1 - ratio * ratio)));
}

double lensAxialThickness(double sagFront, double sagRear, double edgeThickPositiveMm,
                          double centreThickNegativeMm) {
    // A front sag below the rear sag means the lens is thinner at the axis, so the typed centre
    // thickness is used; sags 2 and 3 take this branch.
    if (sagFront < sagRear)
        return roundedWorking(centreThickNegativeMm, 4);
    return roundedWorking(edgeThickPositiveMm + sagFront - sagRear, 4);
}

double airGapBetween(double sagRear, double sagNextFront, double offsetMm) {
    // Example: rear sag 1.5, next front sag 0.5 and offset 0.2 give a gap of 1.2.
    if (sagRear > sagNextFront)
        return finite(roundedWorking(sagRear - sagNextFront, 4) + offsetMm);
    return offsetMm;
}

double rearRadius(double frontRadiusMm, double totalCurvature) {
    // Example: front radius 50 and total curvature 0.03 give 1/50 - 0.03 = -0.01, so the rear
    // radius is -100.
    return roundedWorking(quotient(1.0, quotient(1.0, frontRadiusMm) - totalCurvature), 3);
}

LensFocusCheck checkLensFocus(const LensWizardSurfaces& s) {
    TraceRay ray;
    // Starts a ray at height 1, parallel to the axis.
    ray.MerQ = 1;
    ray.MerU = 0;
    ray.MerSurfaceType = 1;
    for (int k = 1; k <= s.count; ++k) {
        ray.Radius = s.Radius[k];
        // Surface 1 sees object space with index 1; each later surface sees the index behind the
        // surface before it.
        ray.IndexBefore = k == 1 ? 1.0 : s.IndexWL1[k - 1];
        ray.IndexAfter = s.IndexWL1[k];
        ray.Distance = s.Thickness[k];
        TraceMeridionalSphere(ray, k);
    }
    const double sinU = std::sin(ray.MerUAfter);
    LensFocusCheck focus;
    // With unit entry height, EFL = -1 / sin U'; BFL is the exit height over the same slope.
    focus.Bfl = quotient(-ray.MerQAfter, sinU);
    focus.Efl = quotient(-1.0, sinU);
    focus.FNumber = std::fabs(quotient(focus.Efl, 2 * s.SemiDiam1));
    return focus;
}

} // namespace orvex::predesign
