/*
 * Turns a two-mirror wizard's boxes into a first-order layout, its labels, the conics of the four
 * classic forms and a three-surface hand-over. twoMirrorFirstOrder has to run first: variantConics
 * and twoMirrorFormHandover read the magnification, rounded separation and secondary focal length
 * it leaves in the layout, and the hand-over also takes the conics that variantConics produced.
 * Every input passes finite() and every division quotient(), so a failing step throws before the
 * later fields are written.
 */
#include "predesign/TwoMirrorTelescope.h"

#include "predesign/TwoMirrorConics.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {

void twoMirrorFirstOrder(const TwoMirrorInputs& in, double magnificationSign, TwoMirrorLayout& r) {
    const double efl = finite(in.effectiveFocalLength);
    const double f1 = std::fabs(finite(in.primaryFocalLength));
    const double d1 = finite(in.primaryDiameter);
    const double e = finite(in.focalPlaneDistance);
    const double df = finite(in.fieldDiameter);
    r.effectiveFocalLength = efl;
    r.primaryFocalLength = f1;
    r.primaryDiameter = d1;
    r.focalPlaneDistance = e;
    r.fieldDiameter = df;

    // Example for a Cassegrain: EFL 2000 and F1 500 give m = 4; with E = 100, S = (2000 - 100) / 5
    // = 380 and f2 = -(380 + 100) / 3 = -160.
    const double m = quotient(magnificationSign * efl, f1);
    r.magnification = m;
    // S is rounded to 3 decimals here, so f2, D2, the back focal length and later the conics all
    // use the separation as displayed.
    const double s = roundedWorking(quotient(m * f1 - e, m + 1), 3);
    r.separation = s;
    r.secondaryFocalLength = roundedWorking(quotient(-(s + e), m - 1), 3);
    // D2 is the axial beam's width at the secondary plus the field's share; with D1 = 200 and Df =
    // 20 in the example, 200 · 480 / 2000 + 20 · 380 / 2000 = 51.8.
    r.secondaryDiameter = roundedWorking(quotient(d1 * (s + e), efl) + quotient(df * s, efl), 2);
    // Built from the rounded S and not rounded again itself.
    r.backFocalLength = finite(s + e);
}

void twoMirrorLabels(const TwoMirrorLayout& r, double obstructionPercent, TwoMirrorLabels& t) {
    t.secondaryRadius = decimalsText(2 * r.secondaryFocalLength, 3);
    t.separation = decimalsText(-r.separation, 3);
    t.secondaryDiameter = decimalsText(r.secondaryDiameter, 2);
    t.magnification = decimalsText(r.magnification, 3);
    t.backFocalLength = decimalsText(r.backFocalLength, 3);
    t.obstruction = decimalsText(obstructionPercent, 2);
    // The only division among the labels: for D1 = 0 it throws after the first six labels are
    // written, so the primary radius label stays empty.
    t.apertureRatio = decimalsText(quotient(r.effectiveFocalLength, r.primaryDiameter), 2);
    t.primaryRadius = decimalsText(-2 * r.primaryFocalLength, 3);
}

void variantConics(const TwoMirrorLayout& r, VariantConics& k, VariantConicLabels& t) {
    // Takes the rounded separation from the layout, so the conics match the displayed design
    // rather than the unrounded S.
    const TwoMirrorTerms terms = twoMirrorTerms(r.magnification, r.separation, r.primaryFocalLength);
    k.secondaryForParaboloid = finite(terms.secondaryForParaboloid());
    t.secondaryForParaboloid = decimalsText(k.secondaryForParaboloid, 4);
    k.primaryForSphericalSecondary = finite(terms.primaryForSphericalSecondary());
    t.primaryForSphericalSecondary = decimalsText(k.primaryForSphericalSecondary, 4);
    k.aplanaticPrimary = finite(terms.aplanaticPrimary());
    k.aplanaticSecondary = finite(terms.aplanaticSecondary());
    t.aplanaticPrimary = decimalsText(k.aplanaticPrimary, 4);
    t.aplanaticSecondary = decimalsText(k.aplanaticSecondary, 4);
    k.secondaryForSphericalPrimary = finite(terms.secondaryForSphericalPrimary());
    t.secondaryForSphericalPrimary = decimalsText(k.secondaryForSphericalPrimary, 4);
}

PredesignHandover twoMirrorFormHandover(const TwoMirrorLayout& r, const VariantConics& k, TwoMirrorForm form,
                                        double screenSemiDiameter, double screenThickness) {
    MirrorTelescopeLayout layout;
    layout.screen = {screenSemiDiameter, 0.0, screenThickness, kSurfaceObsScreen, 0.0};
    // The primary's radius is -2 F1 and its thickness -S, the way back to the secondary; the
    // secondary's radius is 2 f2 and its thickness 0.
    layout.primary = {r.primaryDiameter / 2, -2 * r.primaryFocalLength, -r.separation, kSurfaceConic, 0.0};
    layout.secondary = {r.secondaryDiameter / 2, 2 * r.secondaryFocalLength, 0.0, kSurfaceConic, 0.0};
    // Each form sets only what differs from the two conic mirrors built above: the paraboloid's
    // fixed -1, or a sphere type where a mirror's conic stays 0.
    switch (form) {
    case TwoMirrorForm::ParaboloidPrimary:
        layout.primary.conic = -1.0;
        layout.secondary.conic = k.secondaryForParaboloid;
        break;
    case TwoMirrorForm::SphericalSecondary:
        layout.primary.conic = k.primaryForSphericalSecondary;
        layout.secondary.surfaceType = kSurfaceSphere;
        break;
    case TwoMirrorForm::Aplanatic:
        layout.primary.conic = k.aplanaticPrimary;
        layout.secondary.conic = k.aplanaticSecondary;
        break;
    case TwoMirrorForm::SphericalPrimary:
        layout.primary.surfaceType = kSurfaceSphere;
        layout.secondary.conic = k.secondaryForSphericalPrimary;
        break;
    }
    layout.primaryDiameter = r.primaryDiameter;
    layout.fieldDiameter = r.fieldDiameter;
    return mirrorTelescopeHandover(layout);
}

} // namespace orvex::predesign
