/*
 * Computes a Newtonian telescope's diagonal, offset, obstruction and primary sagitta from four
 * entered lengths, and turns a valid result into a three-surface mirror hand-over.
 * computeNewtonian maps any OrvexError from the calculation to an invalid result with the wizard's
 * message. newtonianHandover reads only the working values stored in that result.
 */
#include "predesign/NewtonianWizard.h"

#include "base/Errors.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {
namespace {

// The diagonal's axes keep the four-digit factor the design sketch uses, not the exact square root of 2.
constexpr double kMajorAxisFactor = 1.4142;

void calculate(const NewtonianInputs& in, NewtonianResult& r) {
    // The sign is dropped, so -1000 and 1000 give the same design.
    const double f = std::fabs(finite(in.focalLength));
    const double d1 = finite(in.primaryDiameter);
    const double e = finite(in.axisToFocalPlane);
    const double df = finite(in.fieldDiameter);
    r.focalLength = f;
    r.primaryDiameter = d1;
    r.axisToFocalPlane = e;
    r.fieldDiameter = df;

    const double ratio = quotient(f, d1);
    r.labels.apertureRatio = decimalsText(ratio, 2);

    // D2 = E / (F/D1) + Df - E Df / F; with F 1000, D1 200, E 150 and Df 10 the ratio is 5, giving
    // 30 + 10 - 1.5 = 38.5.
    const double d2 = finite(quotient(e, ratio) + df - quotient(e * df, f));
    r.minorAxis = d2;
    r.labels.minorAxis = decimalsText(d2, 2);
    r.labels.majorAxis = decimalsText(d2 * kMajorAxisFactor, 2);
    // With the numbers above: 38.5 × 161.5 / 3400 ≈ 1.83.
    r.labels.offset = decimalsText(quotient(d2 * (d1 - d2), 4 * (f - e)), 2);
    r.labels.obstruction = decimalsText(quotient(d2, d1) * 100, 2);
    // r²/(4F) at the rim; D1 200 and F 1000 give 10000 / 4000 = 2.5000.
    r.labels.sagitta = decimalsText(quotient((d1 / 2) * (d1 / 2), 4 * f), 4);
}

} // namespace

NewtonianResult computeNewtonian(const NewtonianInputs& inputs) {
    NewtonianResult r;
    try {
        calculate(inputs, r);
        // valid is set only after every step succeeds; labels reached before a throw stay in r.
        r.valid = true;
    } catch (const OrvexError&) {
        r.message = "Data Input ERROR !";
    }
    return r;
}

std::optional<PredesignHandover> newtonianHandover(const NewtonianResult& r) {
    if (!r.valid)
        return std::nullopt;
    const double f = r.focalLength;
    const double e = r.axisToFocalPlane;
    const double d2 = r.minorAxis;

    MirrorTelescopeLayout layout;
    // Screen: flat, with thickness (F - E) + D2/2 to the primary.
    layout.screen = {d2 / 2, 0.0, (f - e) + d2 / 2, kSurfaceObsScreen, 0.0};
    // Paraboloid of radius -2F whose thickness -(F - E) runs back to the diagonal.
    layout.primary = {r.primaryDiameter / 2, f * (-2), -(f - e), kSurfaceConic, -1.0};
    layout.secondary = {(d2 / 2) * kMajorAxisFactor, 0.0, 0.0, kSurfaceSphere, 0.0};
    layout.primaryDiameter = r.primaryDiameter;
    layout.fieldDiameter = r.fieldDiameter;
    // 45 degrees in radians tilts the flat diagonal on surface 3.
    layout.secondaryTiltA = 3.14159265358979 / 180 * 45;
    return mirrorTelescopeHandover(layout);
}

} // namespace orvex::predesign
