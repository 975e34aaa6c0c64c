/*
 * Works out a Lurie-Houghton telescope from the entry boxes: the mirror and diagonal sizes, the
 * Houghton corrector's radii for a spherical or a conic mirror, and the five-row hand-over of one
 * chosen corrector. Both calculations run their steps inside calculate, which catches any
 * std::exception and keeps whatever the steps had already written. That is why mirrorAndDiagonal
 * fills its labels before the corrector is shaped. lurieHandover then takes a valid result,
 * computes the rim sags of the chosen radii and passes the rows to meniscusHandover.
 */
#include "predesign/LurieHoughton.h"

#include "base/Errors.h"
#include "predesign/HoughtonCorrector.h"
#include "predesign/MeniscusHandover.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {

namespace {

constexpr const char* kFailure = "Data Input ERROR!";

// The diagonal and the mirror of a Lurie-Houghton: aperture ratio, D1 and D2 to 2 decimals, and the
// diagonal's offset towards the focal plane.
void mirrorAndDiagonal(LurieResult& r, double e, LurieLabels& t) {
    const double f = r.focalLength;
    const double dc = r.correctorDiameter;
    const double df = r.fieldDiameter;
    // D1 = DC + DP Df / F widens the mirror so that the beam of the field's edge, spreading over
    // DP, still lands on it; F = 1000, DC = 200, Df = 50 and DP = 400 give 220.
    r.mirrorDiameter = roundedWorking(dc + r.correctorDistance * quotient(df, f), 2);
    t.apertureRatio = decimalsText(quotient(f, dc), 2);
    // The diagonal's minor axis at E from the focal plane is the field plus the cone's taper over
    // E: Df + E (DC - Df) / F.
    const double minorAxis = roundedWorking(df + e * quotient(dc - df, f), 2);
    t.mirrorDiameter = decimalsText(r.mirrorDiameter, 2);
    t.minorAxis = decimalsText(minorAxis, 2);
    // The offset is m (D1 - m) / (4 (F - E)) for the minor axis m; E = F throws in quotient after
    // the first three labels are set, and those labels stay in the failed result.
    t.decentering = decimalsText(quotient(minorAxis * (r.mirrorDiameter - minorAxis), 4 * (f - e)), 2);
}

void showRadii(std::string (&labels)[4], const CorrectorRadii& radii) {
    for (int i = 0; i < 4; ++i)
        labels[i] = decimalsText(radii.r[i], 3);
}

// The matching corrector: the first lens of focal length X F and bending B, the second one reversed.
CorrectorRadii matchingRadii(const LurieResult& r, double x, double bending) {
    // The second lens is the first with both radii negated, so reversedSecondLens keeps its
    // default of true and the hand-over reuses the first lens's rim sags.
    const LensRadii first = houghtonRadii(r.index, r.focalLength, x, bending);
    CorrectorRadii radii;
    radii.r[0] = first.r1;
    radii.r[1] = first.r2;
    radii.r[2] = -first.r1;
    radii.r[3] = -first.r2;
    return radii;
}

// steps may throw part way; r keeps every field already set, so a failed result carries partial
// labels, valid false and kFailure.
template <class Steps> LurieResult calculate(bool aspheric, Steps steps) {
    LurieResult r;
    r.asphericMirror = aspheric;
    try {
        steps(r);
        r.valid = true;
    } catch (const std::exception&) {
        r.message = kFailure;
    }
    return r;
}

} // namespace

LurieResult computeLurie(const LurieInputs& in) {
    return calculate(false, [&](LurieResult& r) {
        r.focalLength = std::fabs(in.focalLength);
        r.correctorDiameter = in.correctorDiameter;
        r.fieldDiameter = in.fieldDiameter;
        r.correctorDistance = std::fabs(in.correctorDistance);
        r.index = in.index;
        // p is DP as a fraction of F; F = 0 throws here.
        const double p = quotient(r.correctorDistance, r.focalLength);
        mirrorAndDiagonal(r, in.axisToFocalPlane, r.labels);
        const HoughtonCoefficients k = houghtonCoefficients(r.index);
        // A k.c of 0 throws here through quotient.
        const double x = quotient((2 * k.a - k.b) * (p - 2), k.c);
        // At DP = 2F the corrector has no power left to shape: every radius would be 0.
        if (x == 0)
            throw DivisionByZeroError("A corrector without power");
        const double bending = quotient((2 - p) * x * x, 2 * k.c);
        r.matching = matchingRadii(r, x, bending);
        showRadii(r.labels.matching, r.matching);
    });
}

LurieResult computeLurieAspheric(const LurieInputs& in) {
    return calculate(true, [&](LurieResult& r) {
        r.focalLength = std::fabs(in.focalLength);
        // Unlike computeLurie, this calculation also takes DC and Df as magnitudes.
        r.correctorDiameter = std::fabs(in.correctorDiameter);
        r.fieldDiameter = std::fabs(in.fieldDiameter);
        r.correctorDistance = std::fabs(in.correctorDistance);
        // A corrector at the mirror's focus has no third-order solution; a little beyond it has.
        if (r.correctorDistance == r.focalLength)
            r.correctorDistance += 0.05;
        // The raised DP is the one used for p and the one stored, and so the one the hand-over
        // writes as the air before the mirror.
        r.index = in.index;
        const double n = r.index;
        const double p = quotient(r.correctorDistance, r.focalLength);
        mirrorAndDiagonal(r, in.axisToFocalPlane, r.labels);
        const HoughtonCoefficients k = houghtonCoefficients(n);
        // K = (4p - 4 - p²) / p², rounded to 5 decimals: p = 0.5 gives -2.25 / 0.25 = -9, and p =
        // 2 gives 0, a sphere.
        r.conic = roundedWorking(quotient(4 * p - 4 - p * p, p * p), 5);
        const double conic = r.conic;
        // q folds the conic into the (2 - p) factor of the spherical case and equals it when K =
        // 0.
        const double q = (2 - p) - p * conic;
        // 1 + K works out to (4p - 4) / p², which is 0 at p = 1, so a DP equal to F would divide
        // by zero here without the shift above.
        const double x = -quotient((2 * k.a - k.b) * q, k.c * (1 + conic));
        const double bending = quotient(q * x * x, 2 * k.c);
        r.matching = matchingRadii(r, x, bending);
        showRadii(r.labels.matching, r.matching);
        r.labels.conic = decimalsText(conic, 4);

        // The different corrector: the root with the plus sign of A X'² + G X' + H = 0.
        const double a = finite(k.a * q * q);
        const double g = finite((1 + conic) * k.c * k.c);
        const double h = finite(-k.b * k.c * q);
        // Takes the root with the plus sign; a = 0 (k.a = 0 or q = 0) throws in quotient, and a
        // negative discriminant fails in squareRoot.
        const double x2 = quotient(-g + squareRoot(g * g - 4 * a * h), 2 * a);
        const double bending2 = finite(quotient(x2 * x2 * q, k.c) - 1);
        const LensRadii first = houghtonRadii(n, r.focalLength, x2, bending2);
        r.different.reversedSecondLens = false;
        r.different.r[0] = first.r1;
        r.different.r[1] = first.r2;
        // The second lens is plano: R3 comes from (n - 1) F x2 to 3 decimals, and R4 is 0, a flat
        // face. reversedSecondLens is false, so the hand-over computes R3's own rim sag and takes
        // 0 for R4.
        r.different.r[2] = -roundedWorking((n - 1) * r.focalLength * x2, 3);
        r.different.r[3] = 0;
        showRadii(r.labels.different, r.different);
    });
}

std::optional<PredesignHandover> lurieHandover(const LurieResult& result, LurieCorrector corrector,
                                               const CorrectorGlass& glass, double positiveEdge,
                                               double negativeCentre) {
    // An invalid result has nothing to hand over.
    if (!result.valid)
        return std::nullopt;
    const CorrectorRadii& radii = corrector == LurieCorrector::Different ? result.different : result.matching;
    const double dc = result.correctorDiameter;
    const double s1 = rimSag(radii.r[0], dc);
    const double s2 = rimSag(radii.r[1], dc);
    // A reversed second lens takes the first lens's sags negated; otherwise R3's own sag is
    // computed and the flat R4 has a sag of 0.
    const double s3 = radii.reversedSecondLens ? -s1 : rimSag(radii.r[2], dc);
    const double s4 = radii.reversedSecondLens ? -s2 : 0.0;
    const HoughtonThicknesses t = houghtonThicknesses(s1, s2, s3, s4, positiveEdge, negativeCentre);

    const std::string semi = plainText(dc / 2);
    MeniscusDesign design;
    design.glassIndex = result.index;
    design.beamHalfDiameter = dc / 2;
    design.halfField = result.fieldDiameter / 2;
    // Five rows: lens 1, the gap, lens 2, the air to the mirror at DP as used, and the mirror with
    // radius -2F, where the light reverses. Only the mirror row carries a surface type, the conic
    // one when the mirror is aspheric, with the 5-decimal K.
    design.rows = {
        {MeniscusRowKind::Glass, semi, decimalsText(radii.r[0], 3), t.lens1},
        {MeniscusRowKind::ForwardAir, semi, decimalsText(radii.r[1], 3), t.gap},
        {MeniscusRowKind::Glass, semi, plainText(radii.r[2]), t.lens2},
        {MeniscusRowKind::ForwardAir, semi, plainText(radii.r[3]), plainText(result.correctorDistance)},
        {MeniscusRowKind::ReversedAir, plainText(result.mirrorDiameter / 2),
         plainText(-2 * result.focalLength), std::nullopt,
         result.asphericMirror ? kSurfaceConic : kSurfaceSphere, result.conic}};
    return meniscusHandover(design, glass);
}

} // namespace orvex::predesign
