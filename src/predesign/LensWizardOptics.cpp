/*
 * Computes the optics the lens wizards share: the thin-lens G-sums and the spherical-aberration
 * quadratic built from them, rim sags, the rules that give thick-lens thicknesses and air gaps, a
 * real-ray focus check and the zonal check. Each function reads only its arguments or a
 * WizardLens, so they can be called in any order. checkLensFocus reads surfaces 1 to surfaceCount
 * and the WL1 row of indices, whose object-space element the WizardLens constructor sets.
 */
#include "predesign/LensWizardOptics.h"

#include "base/Errors.h"
#include "core/MeridionalTrace.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <memory>

namespace orvex::predesign {

// Only G4 to G7 divide by n, so only they go through quotient; n = 1 makes every sum 0 through the
// common factor n - 1.
ThinLensSums thinLensSums(double n) {
    ThinLensSums g;
    g.G1 = n * n * (n - 1) / 2;
    g.G2 = (2 * n + 1) * (n - 1) / 2;
    g.G3 = (3 * n + 1) * (n - 1) / 2;
    g.G4 = quotient((n + 2) * (n - 1), 2 * n);
    g.G5 = quotient(2 * (n + 1) * (n - 1), n);
    g.G6 = quotient((3 * n + 2) * (n - 1), 2 * n);
    g.G7 = quotient((2 * n + 1) * (n - 1), 2 * n);
    g.G8 = n * (n - 1) / 2;
    return g;
}

ThinLensSpherical thinLensSpherical(const ThinLensSums& g, double c, double v) {
    // The members come in the order q, l, k: for n = 1.5, c = 1 and v = 0 this gives q = G4 =
    // 0.5833, l = -G2 = -1 and k = G1 = 0.5625.
    return {g.G4 * c, g.G5 * c * v - g.G2 * c * c, g.G1 * cube(c) - g.G3 * c * c * v + g.G6 * c * v * v};
}

WizardLens::WizardLens() {
    // Element 0 of each of the three wavelength rows is the object space, air.
    for (auto& wl : index)
        wl[0] = 1.0;
}

double lensRimSag(double radius, double diameter) {
    // ratio is the sine of the rim's angle on the sphere; a radius of 0 fails in quotient, and a
    // radius shorter than D/2 fails in squareRoot.
    const double ratio = quotient(diameter, 2 * radius);
    const double root = squareRoot(1 - ratio * ratio);
    // D²/(4R(1 + root)) equals R - √(R² - D²/4) without the cancellation that form suffers for
    // long radii, and it keeps the sign of R; R = 100 and D = 40 give ratio 0.2, root 0.9798 and
    // sag 1600 / 791.92 = 2.0204.
    return quotient(diameter * diameter, 4 * radius * (1 + root));
}

LensThickness lensThickness(double frontSag, double rearSag, double edgeThickPositive,
                            double centreThickNegative) {
    // Equal sags (a lens without power) take the positive lens's rule: the lens keeps its edge
    // thickness instead of shrinking to nothing.
    const double t = frontSag < rearSag ? roundedWorking(centreThickNegative, 4)
                                        : roundedWorking(edgeThickPositive + frontSag - rearSag, 4);
    return {t, decimalsText(t, 4)};
}

double lensAirGap(double rearSagBefore, double frontSagAfter, double barOffset) {
    // Only where the rear face of the first lens sags further than the front face of the next
    // would the faces meet at the rim; the sag difference keeps them apart there.
    if (rearSagBefore > frontSagAfter)
        return finite(roundedWorking(rearSagBefore - frontSagAfter, 4) + barOffset);
    // Otherwise the faces part towards the rim, so the offset alone is the axial gap.
    return finite(barOffset);
}

LensFocus checkLensFocus(const WizardLens& lens) {
    TraceRay ray;
    // Height 1 and angle 0 start a ray parallel to the axis, traced at WL1 only.
    ray.MerQ = 1;
    ray.MerU = 0;
    for (int k = 1; k <= lens.surfaceCount; ++k) {
        ray.Radius = lens.radius[k];
        ray.IndexBefore = lens.index[0][k - 1];
        ray.IndexAfter = lens.index[0][k];
        ray.Distance = lens.thickness[k];
        ray.MerSurfaceType = 1;
        TraceMeridionalSphere(ray, k);
    }
    const double sinU = std::sin(ray.MerUAfter);
    LensFocus f;
    // With an entry height of 1, EFL is -1/sin U' and BFL is the leaving height over the same
    // sine; sin U' = -0.01 gives an EFL of 100.
    f.bfl = quotient(-ray.MerQAfter, sinU);
    f.efl = quotient(-1.0, sinU);
    f.fNumber = std::abs(quotient(f.efl, 2 * lens.semiDiameter));
    return f;
}

ZonalCheck lensZonalCheck(const WizardLens& lens) {
    // The check traces a design's records; this one is the wizard's own copy, not the program's design.
    auto design = std::make_unique<LensSystem>();
    // Only the surface count, the semi-diameter of surface 1 and, for surfaces 0 to surfaceCount,
    // the radius, the thickness and the three indices are filled in.
    design->SurfaceCount = static_cast<std::int16_t>(lens.surfaceCount);
    design->SemiDiam[1] = lens.semiDiameter;
    for (int s = 0; s <= lens.surfaceCount; ++s) {
        design->Radius[s] = lens.radius[s];
        design->Thickness[s] = lens.thickness[s];
        design->IndexWL1[s] = lens.index[0][s];
        design->IndexWL2[s] = lens.index[1][s];
        design->IndexWL3[s] = lens.index[2][s];
    }
    return traceZonalCheck(*design, lens.semiDiameter);
}

} // namespace orvex::predesign
