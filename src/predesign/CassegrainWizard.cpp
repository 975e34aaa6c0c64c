/*
 * Designs a Cassegrain two-mirror telescope from its inputs. computeCassegrain runs, in order, the
 * first-order layout, the labels, the conic values and the light-shield design into a single
 * result; an OrvexError from any step leaves the result invalid with a message. The handover
 * functions pass on only valid results.
 */
#include "predesign/CassegrainWizard.h"

#include "base/Errors.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {
namespace {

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

    // u is the half-field angle, the arctangent of the field radius over the effective focal
    // length; h is the marginal slope, so a 200-wide primary with focal length 800 gives 0.125.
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
    // The root with the minus sign, as the comment above says; finite and quotient raise
    // OrvexError on a bad value.
    const double x = quotient(-b - squareRoot(finite(b * b - 4 * a * c)), 2 * a);
    r.shieldEnd = x;
    // The secondary's shield runs from x to the separation, so its length is s - x.
    r.labels.shieldLengthSecondary = decimalsText(s - x, 2);

    const double y = finite(x * (u - h) + h * f1);
    r.shieldHalfDiameter = y;
    r.labels.shieldDiameterSecondary = decimalsText(2 * y, 2);
    // Obstruction as a percentage of the primary's diameter: a half diameter y of 30 on a 200
    // primary gives 30.00.
    r.labels.baffleObstruction = decimalsText(quotient(2 * y, d1) * 100, 2);

    const double a1 = h * fe - u * (square(m) * f1 + e);
    const double a2 = -fe * m;
    const double cc = h * fe * e + u * (square(m) * square(f1) - square(e));
    const double b1 = h * x - h * f1 - f1 * u;
    const double b2 = -f1;
    const double d = -h * f1 * x + h * square(f1);
    // Cramer's rule applied to a1·X + a2·Y + cc = 0 and b1·X + b2·Y + d = 0.
    r.tubeEnd = quotient(-cc * b2 + a2 * d, a1 * b2 - b1 * a2);
    r.tubeHalfDiameter = quotient(-cc * b1 + d * a1, a2 * b1 - b2 * a1);
    // Only the tube end's distance is shown, so its sign is dropped.
    r.labels.shieldLengthPrimary = decimalsText(std::fabs(r.tubeEnd), 2);
    r.labels.shieldDiameterPrimary = decimalsText(2 * r.tubeHalfDiameter, 2);
}

} // namespace

CassegrainResult computeCassegrain(const CassegrainInputs& inputs) {
    CassegrainResult r;
    try {
        twoMirrorFirstOrder(inputs, 1, r);
        // The second argument is the secondary's diameter as a percentage of the primary's.
        twoMirrorLabels(r, quotient(r.secondaryDiameter, r.primaryDiameter) * 100, r.labels);
        variantConics(r, r.conics, r.labels.conics);
        lightShields(r);
        r.valid = true;
    } catch (const OrvexError&) {
        r.message = "Data Input ERROR! ";
    }
    return r;
}

std::optional<PredesignHandover> cassegrainHandover(const CassegrainResult& r, TwoMirrorForm form) {
    if (!r.valid)
        return std::nullopt;
    return twoMirrorFormHandover(r, r.conics, form, r.shieldHalfDiameter,
                                 r.separation + r.secondaryDiameter / 10);
}

std::optional<PredesignHandover> cassegrainHandover(const CassegrainResult& r, CassegrainVariant variant) {
    // The cast maps each variant to the form that has the same underlying value.
    return cassegrainHandover(r, static_cast<TwoMirrorForm>(variant));
}

} // namespace orvex::predesign
