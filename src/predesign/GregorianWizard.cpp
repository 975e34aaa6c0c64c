#include "predesign/GregorianWizard.h"

#include "base/Errors.h"
#include "predesign/TwoMirrorConics.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {
namespace {

void firstOrderLayout(const GregorianInputs& in, GregorianResult& r) {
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

    const double m = quotient(-efl, f1);
    r.magnification = m;
    const double s = roundedWorking(quotient(m * f1 - e, m + 1), 3);
    r.separation = s;
    const double f2 = roundedWorking(quotient(-(e + s), m - 1), 3);
    r.secondaryFocalLength = f2;
    r.focusDistance = finite(s - f1);
    const double d2 = roundedWorking(quotient(d1 * (e + s), efl) + quotient(s * df, efl), 2);
    r.secondaryDiameter = d2;
    r.backFocalLength = finite(e + s);
    const double obstruction = quotient(100 * d2, d1);

    r.labels.secondaryRadius = decimalsText(2 * f2, 3);
    r.labels.separation = decimalsText(-s, 3);
    r.labels.secondaryDiameter = decimalsText(d2, 2);
    r.labels.magnification = decimalsText(m, 3);
    r.labels.backFocalLength = decimalsText(r.backFocalLength, 3);
    r.labels.obstruction = decimalsText(obstruction, 2);
    r.labels.apertureRatio = decimalsText(quotient(efl, d1), 2);
    r.labels.primaryRadius = decimalsText(-2 * f1, 3);
    r.labels.focusDistance = decimalsText(r.focusDistance, 2);
}

// The conics use the rounded separation, as the displayed layout does.
void conicConstants(GregorianResult& r) {
    const TwoMirrorTerms terms = twoMirrorTerms(r.magnification, r.separation, r.primaryFocalLength);

    r.k2Classic = finite(terms.secondaryForParaboloid());
    r.labels.k2Classic = decimalsText(r.k2Classic, 4);
    r.k1SphericalSecondary = finite(terms.primaryForSphericalSecondary());
    r.labels.k1SphericalSecondary = decimalsText(r.k1SphericalSecondary, 4);
    r.k1Aplanatic = finite(terms.aplanaticPrimary());
    r.k2Aplanatic = finite(terms.aplanaticSecondary());
    r.labels.k1Aplanatic = decimalsText(r.k1Aplanatic, 4);
    r.labels.k2Aplanatic = decimalsText(r.k2Aplanatic, 4);
    r.k2SphericalPrimary = finite(terms.secondaryForSphericalPrimary());
    r.labels.k2SphericalPrimary = decimalsText(r.k2SphericalPrimary, 4);
}

} // namespace

GregorianResult computeGregorian(const GregorianInputs& inputs) {
    GregorianResult r;
    try {
        firstOrderLayout(inputs, r);
        conicConstants(r);
        r.valid = true;
    } catch (const OrvexError&) {
        r.message = "Data Input ERROR! ";
    }
    return r;
}

std::optional<PredesignHandover> gregorianHandover(const GregorianResult& r, GregorianVariant variant) {
    if (!r.valid)
        return std::nullopt;
    const double s = r.separation;
    const double d2 = r.secondaryDiameter;

    MirrorTelescopeLayout layout;
    layout.screen = {d2 / 2, 0.0, s + d2 / 4, kSurfaceObsScreen, 0.0};
    layout.primary = {r.primaryDiameter / 2, -2 * r.primaryFocalLength, -s, kSurfaceConic, 0.0};
    layout.secondary = {d2 / 2, 2 * r.secondaryFocalLength, 0.0, kSurfaceConic, 0.0};
    switch (variant) {
    case GregorianVariant::Classic:
        layout.primary.conic = -1.0;
        layout.secondary.conic = r.k2Classic;
        break;
    case GregorianVariant::Aplanatic:
        layout.primary.conic = r.k1Aplanatic;
        layout.secondary.conic = r.k2Aplanatic;
        break;
    case GregorianVariant::SphericalPrimary:
        layout.primary.surfaceType = kSurfaceSphere;
        layout.secondary.conic = r.k2SphericalPrimary;
        break;
    case GregorianVariant::SphericalSecondary:
        layout.primary.conic = r.k1SphericalSecondary;
        layout.secondary.surfaceType = kSurfaceSphere;
        break;
    }
    layout.primaryDiameter = r.primaryDiameter;
    layout.fieldDiameter = r.fieldDiameter;
    return mirrorTelescopeHandover(layout);
}

} // namespace orvex::predesign
