/*
 * Computes the Couder-Schwarzschild layout in two steps run inside one try. firstOrderLayout
 * rounds F1, S, D2 and f2 as it goes, so every later value and both conics are built from the
 * rounded numbers. It fills the labels step by step, which leaves those already reached after a
 * failure. couderHandover then builds an on-axis three-surface mirror layout from a valid result.
 */
#include "predesign/CouderWizard.h"

#include "base/Errors.h"
#include "predesign/TwoMirrorConics.h"
#include "predesign/WizardNumbers.h"

namespace orvex::predesign {
namespace {

void firstOrderLayout(const CouderInputs& in, CouderResult& r) {
    const double efl = finite(in.effectiveFocalLength);
    // The percentage becomes a fraction: 30 gives epsilon 0.3.
    const double eps = finite(in.obstructionPercent) / 100;
    const double d1 = finite(in.primaryDiameter);
    r.effectiveFocalLength = efl;
    r.obstruction = eps;
    r.primaryDiameter = d1;

    // Example: epsilon 0.3 gives m 0.35. EFL 1000 then gives F1 = 2857.142857…, stored as
    // 2857.143, and S = 2857.143 - 857.1429 = 2000.0001, stored as 2000.000. Then f2 = 0.35 ×
    // 857.143 / (0.35 - 1) = -461.53854…, stored as -461.539.
    const double m = (1 - eps) / 2;
    r.magnification = m;
    const double f1 = roundedWorking(quotient(efl, m), 3);
    r.primaryFocalLength = f1;
    const double s = roundedWorking(f1 - f1 * eps, 3);
    r.separation = s;
    r.secondaryDiameter = roundedWorking(eps * d1, 2);
    const double f2 = roundedWorking(quotient(m * (f1 - s), m - 1), 3);
    r.secondaryFocalLength = f2;
    // B is left unrounded; its label shows -B to 3 decimals.
    r.imageDistance = quotient(f2 * (f1 - s), (f1 - f2) - s);

    r.labels.primaryRadius = decimalsText(-2 * f1, 3);
    r.labels.secondaryRadius = decimalsText(-2 * f2, 3);
    r.labels.separation = fullPrecisionText(-s);
    r.labels.secondaryDiameter = fullPrecisionText(r.secondaryDiameter);
    r.labels.magnification = fullPrecisionText(m);
    r.labels.backFocalLength = decimalsText(-r.imageDistance, 3);
    // The obstruction label is recomputed from the rounded D2, so it can differ in the last
    // decimals from the entered percentage.
    r.labels.obstruction = decimalsText(quotient(100 * r.secondaryDiameter, d1), 2);
    r.labels.apertureRatio = decimalsText(quotient(efl, d1), 2);
}

// Both conics follow from the aplanatic conditions with the rounded F1 and S.
void conicConstants(CouderResult& r) {
    // Both conics come from the rounded m, S and F1 and are then rounded to 5 decimals.
    const TwoMirrorTerms terms = twoMirrorTerms(r.magnification, r.separation, r.primaryFocalLength);
    r.k1 = roundedWorking(terms.aplanaticPrimary(), 5);
    r.k2 = roundedWorking(terms.aplanaticSecondary(), 5);
    r.labels.k1 = fullPrecisionText(r.k1);
    r.labels.k2 = fullPrecisionText(r.k2);
}

} // namespace

CouderResult computeCouder(const CouderInputs& inputs) {
    CouderResult r;
    try {
        firstOrderLayout(inputs, r);
        conicConstants(r);
        r.valid = true;
    } catch (const OrvexError&) {
        r.message = "Data Input ERROR! ";
    }
    return r;
}

std::optional<PredesignHandover> couderHandover(const CouderResult& r) {
    if (!r.valid)
        return std::nullopt;
    const double s = r.separation;
    const double d2 = r.secondaryDiameter;

    MirrorTelescopeLayout layout;
    // The screen surface takes the secondary's half diameter. The primary gets radius -2 F1 and
    // conic k1, and the secondary radius -2 f2 and conic k2.
    layout.screen = {d2 / 2, 0.0, s + d2 / 4, kSurfaceObsScreen, 0.0};
    layout.primary = {r.primaryDiameter / 2, -2 * r.primaryFocalLength, -s, kSurfaceConic, r.k1};
    layout.secondary = {d2 / 2, -2 * r.secondaryFocalLength, 0.0, kSurfaceConic, r.k2};
    layout.primaryDiameter = r.primaryDiameter;
    // A field diameter of 0 makes the handover on axis only.
    layout.fieldDiameter = 0.0;
    return mirrorTelescopeHandover(layout);
}

} // namespace orvex::predesign
