#include "predesign/CassegrainWizard.h"

#include "base/Errors.h"
#include "predesign/TwoMirrorConics.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {
namespace {

void firstOrderLayout(const CassegrainInputs& in, CassegrainResult& r) {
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

    const double m = quotient(efl, f1);
    r.magnification = m;
    const double s = roundedWorking(quotient(m * f1 - e, m + 1), 3);
    r.separation = s;
    const double f2 = roundedWorking(quotient(-(s + e), m - 1), 3);
    r.secondaryFocalLength = f2;
    const double d2 = roundedWorking(quotient(d1 * (s + e), efl) + quotient(df * s, efl), 2);
    r.secondaryDiameter = d2;
    r.backFocalLength = finite(s + e);
    const double obstruction = quotient(d2, d1) * 100;

    r.labels.secondaryRadius = decimalsText(f2 * 2, 3);
    r.labels.separation = decimalsText(-s, 3);
    r.labels.secondaryDiameter = decimalsText(d2, 2);
    r.labels.magnification = decimalsText(m, 3);
    r.labels.backFocalLength = decimalsText(r.backFocalLength, 3);
    r.labels.mirrorObstruction = decimalsText(obstruction, 2);
    r.labels.apertureRatio = decimalsText(quotient(efl, d1), 2);
    r.labels.primaryRadius = decimalsText((-f1) * 2, 3);
}

// The conics use the rounded separation, as the displayed layout does.
void conicConstants(CassegrainResult& r) {
    const TwoMirrorTerms terms = twoMirrorTerms(r.magnification, r.separation, r.primaryFocalLength);

    r.k2Classical = finite(terms.secondaryForParaboloid());
    r.labels.k2Classical = decimalsText(r.k2Classical, 4);
    r.k1DallKirkham = finite(terms.primaryForSphericalSecondary());
    r.labels.k1DallKirkham = decimalsText(r.k1DallKirkham, 4);
    r.k1RitcheyChretien = finite(terms.aplanaticPrimary());
    r.k2RitcheyChretien = finite(terms.aplanaticSecondary());
    r.labels.k1RitcheyChretien = decimalsText(r.k1RitcheyChretien, 4);
    r.labels.k2RitcheyChretien = decimalsText(r.k2RitcheyChretien, 4);
    r.k2PressmannCamichel = finite(terms.secondaryForSphericalPrimary());
    r.labels.k2PressmannCamichel = decimalsText(r.k2PressmannCamichel, 4);
}

// x, the end of the secondary's shield measured from the primary, is the root with the minus sign of a
// quadratic; y is the height there of the line from the primary's rim to the field edge in the primary's
// focus. The end X and half diameter Y of the primary's tube solve two linear equations.
void lightShields(CassegrainResult& r) {
    const double efl = r.effectiveFocalLength;
    const double f1 = r.primaryFocalLength;
    const double d1 = r.primaryDiameter;
    const double e = r.focalPlaneDistance;
    const double s = r.separation;
    const double m = r.magnification;

    const double u = std::atan(quotient(r.fieldDiameter / 2, efl));
    const double h = quotient(d1, 2 * f1);
    r.halfFieldAngle = u;
    r.marginalSlope = h;

    const double fe = f1 + e;
    const double a = finite(square(h) * square(fe) * (m + 1) + h * u * fe * (m * f1 * (m - 1) - e * (m + 1)));
    const double b = finite(
        -square(fe) * square(h) * ((2 * m + 1) * f1 - e) - h * u * fe * (square(m * f1) + square(e)) +
        f1 * square(u) *
            (square(f1) * (cube(m) - 3 * square(m)) - 2 * f1 * e * (square(m) - m) + square(e) * (m + 1)));
    const double c = finite(square(h) * square(fe) * f1 * (m * f1 - e) -
                            f1 * square(u) *
                                (cube(m * f1) + 2 * square(f1) * e * (square(m) - m) -
                                 f1 * square(e) * (square(m) - m) - cube(e)));
    const double x = quotient(-b - squareRoot(finite(b * b - 4 * a * c)), 2 * a);
    r.shieldEnd = x;
    r.labels.shieldLengthSecondary = decimalsText(s - x, 2);

    const double y = finite(x * (u - h) + h * f1);
    r.shieldHalfDiameter = y;
    r.labels.shieldDiameterSecondary = decimalsText(2 * y, 2);
    r.labels.baffleObstruction = decimalsText(quotient(2 * y, d1) * 100, 2);

    const double a1 = h * fe - u * (square(m) * f1 + e);
    const double a2 = -fe * m;
    const double cc = h * fe * e + u * (square(m) * square(f1) - square(e));
    const double b1 = h * x - h * f1 - f1 * u;
    const double b2 = -f1;
    const double d = -h * f1 * x + h * square(f1);
    r.tubeEnd = quotient(-cc * b2 + a2 * d, a1 * b2 - b1 * a2);
    r.tubeHalfDiameter = quotient(-cc * b1 + d * a1, a2 * b1 - b2 * a1);
    r.labels.shieldLengthPrimary = decimalsText(std::fabs(r.tubeEnd), 2);
    r.labels.shieldDiameterPrimary = decimalsText(2 * r.tubeHalfDiameter, 2);
}

} // namespace

CassegrainResult computeCassegrain(const CassegrainInputs& inputs) {
    CassegrainResult r;
    try {
        firstOrderLayout(inputs, r);
        conicConstants(r);
        lightShields(r);
        r.valid = true;
    } catch (const OrvexError&) {
        r.message = "Data Input ERROR! ";
    }
    return r;
}

std::optional<PredesignHandover> cassegrainHandover(const CassegrainResult& r, CassegrainVariant variant) {
    if (!r.valid)
        return std::nullopt;
    const double s = r.separation;
    const double d2 = r.secondaryDiameter;

    MirrorTelescopeLayout layout;
    layout.screen = {r.shieldHalfDiameter, 0.0, s + d2 / 10, kSurfaceObsScreen, 0.0};
    layout.primary = {r.primaryDiameter / 2, r.primaryFocalLength * (-2), -s, kSurfaceConic, 0.0};
    layout.secondary = {d2 / 2, r.secondaryFocalLength * 2, 0.0, kSurfaceConic, 0.0};
    switch (variant) {
    case CassegrainVariant::Classical:
        layout.primary.conic = -1.0;
        layout.secondary.conic = r.k2Classical;
        break;
    case CassegrainVariant::DallKirkham:
        layout.primary.conic = r.k1DallKirkham;
        layout.secondary.surfaceType = kSurfaceSphere;
        break;
    case CassegrainVariant::RitcheyChretien:
        layout.primary.conic = r.k1RitcheyChretien;
        layout.secondary.conic = r.k2RitcheyChretien;
        break;
    case CassegrainVariant::PressmannCamichel:
        layout.primary.surfaceType = kSurfaceSphere;
        layout.secondary.conic = r.k2PressmannCamichel;
        break;
    }
    layout.primaryDiameter = r.primaryDiameter;
    layout.fieldDiameter = r.fieldDiameter;
    return mirrorTelescopeHandover(layout);
}

} // namespace orvex::predesign
