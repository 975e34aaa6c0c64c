/*
 * Builds the compact Schmidt-Cassegrain in three calls that must run in order.
 * computeCompactLayout gets the Cassegrain layout and six coefficients C1..C6 from it.
 * computeCompactCorrector takes that valid result and solves the power and conics of three
 * solutions, then scales one reference zonal profile by each power. compactHandover turns one
 * solved column into rows for schmidtCassegrainHandover. The first two steps turn any thrown
 * std::exception into an invalid result with a message, keeping the labels already written.
 */
#include "predesign/CompactSchmidtCassegrain.h"

#include "base/NumberText.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {

namespace {

// The box gets the full-precision text of the power rounded to 5 decimals, while the label shows
// the unrounded power in 5 decimals. A conic label is written only when the optional holds a
// value, so a spherical mirror leaves its label empty.
void showSolution(CompactSolutionLabels& t, const CompactSolutionValues& v) {
    t.power = decimalsText(v.power, 5);
    t.powerBox = fullPrecisionText(roundedWorking(v.power, 5));
    if (v.primaryConic)
        t.primaryConic = decimalsText(*v.primaryConic, 5);
    if (v.secondaryConic)
        t.secondaryConic = decimalsText(*v.secondaryConic, 5);
}

} // namespace

CompactLayoutResult computeCompactLayout(const CompactLayoutInputs& in) {
    CompactLayoutResult r;
    try {
        // Only the magnitude of F1 is used, so -1000 and 1000 give the same layout.
        const double f1 = std::fabs(in.primaryFocalLength);
        r.layout = cassegrainLayout(in.efl, f1, in.primaryDiameter, in.primaryToFocalPlane, in.fieldDiameter,
                                    r.labels);
        const double m = r.layout.magnification;
        // ratio is S / F1; quotient guards the division, and the coefficients below are built from
        // it and m.
        const double ratio = quotient(r.layout.separation, f1);
        const double cubeRatio = magnificationCube(m);
        std::array<double, 6>& c = r.coefficients;
        c[0] = magnificationRatioSquared(m);
        c[1] = (1 - ratio) * cubeRatio;
        c[2] = ratio * cubeRatio;
        c[3] = quotient(2, square(m));
        c[4] = quotient(4 * (m - ratio), square(m) * (1 - ratio));
        c[5] = quotient(square(ratio) * cube(m - 1), cube(m) * (1 - ratio));
        // Each coefficient goes through finite before the result is marked valid.
        for (double v : c)
            finite(v);
        // valid is set only after all six coefficients are computed; a throw earlier leaves it
        // false, with the labels that cassegrainLayout already filled.
        r.valid = true;
    } catch (const std::exception&) {
        r.message = "Data Input ERROR! ";
    }
    return r;
}

CompactCorrectorResult computeCompactCorrector(const CompactLayoutResult& layout,
                                               const CompactCorrectorInputs& in) {
    CompactCorrectorResult r;
    // An invalid layout gives an invalid result with an empty message.
    if (!layout.valid)
        return r;
    // A non-empty message from refusedCorrectorInputs refuses the step before any input or layout
    // is copied into the result.
    r.message = refusedCorrectorInputs(in.index, in.neutralZone, "Min. value of Neutral Zone is 0.05");
    if (!r.message.empty())
        return r;
    r.layout = layout;
    r.inputs = in;
    // |DP| is stored, so the handover's corrector-to-screen distance uses the magnitude too.
    r.inputs.correctorDistance = std::fabs(in.correctorDistance);
    const auto& [c1, c2, c3, c4, c5, c6] = layout.coefficients;
    const double f1 = layout.layout.primaryFocalLength;
    try {
        // d is |DP| / F1, the corrector distance in units of the primary focal length.
        const double d = quotient(r.inputs.correctorDistance, f1);
        using enum CompactSolution;
        CompactSolutionValues& a = r.solutions[static_cast<int>(AsphericalSecondary)];
        a.power = quotient(c2 * c4 + c3, c2 * d + c3);
        // Only the secondary is aspherical here; primaryConic stays empty, and the handover passes
        // that on as a spherical primary.
        a.secondaryConic = roundedWorking(quotient(d - c1 * c2 * d - c4 - c1 * c3, c2 * d + c3), 5);
        showSolution(r.labels[static_cast<int>(AsphericalSecondary)], a);

        CompactSolutionValues& b = r.solutions[static_cast<int>(AsphericalPrimary)];
        b.power = quotient(c1 * c3 + c4, d);
        b.primaryConic = roundedWorking(quotient(c1 * c3 + c4 - d + c1 * c2 * d, d), 5);
        showSolution(r.labels[static_cast<int>(AsphericalPrimary)], b);

        CompactSolutionValues& both = r.solutions[static_cast<int>(BothAspherical)];
        both.power = quotient(c4 * c6 + c5 * c3, d * (c6 + d * c3));
        // k2 is solved first because the primary conic is built from it. The unrounded k2 enters
        // that formula, and only the stored values are rounded to 5 decimals.
        const double k2 = quotient(c5 - c1 * c3 * d - c4 * d - c1 * c6, c6 + c3 * d);
        both.primaryConic = roundedWorking(c2 * (c1 + k2) + both.power - 1, 5);
        both.secondaryConic = roundedWorking(k2, 5);
        showSolution(r.labels[static_cast<int>(BothAspherical)], both);

        // The zone radius is NZ times D1 / 2, e.g. 0.866 × 200 / 2 = 86.6 for a 200 mm primary.
        const double zone = finite(in.neutralZone * layout.layout.primaryDiameter / 2);
        // The reference profile is computed once for a primary of radius -2 F1 at power 1, and
        // each solution is a multiple of it.
        r.reference = zonalCorrectorProfile(-2 * f1, zone, in.index);
        for (std::size_t i = 0; i < r.solutions.size(); ++i) {
            CompactSolutionValues& v = r.solutions[i];
            v.profile = r.reference;
            // A2, A4 and A6 scale linearly with the power, e.g. power 0.9 gives 0.9 times each
            // reference coefficient.
            v.profile.a2 = finite(r.reference.a2 * v.power);
            v.profile.a4 = finite(r.reference.a4 * v.power);
            v.profile.a6 = finite(r.reference.a6 * v.power);
            r.labels[i].baseRadius = decimalsText(quotient(1, 2 * v.profile.a2), 3);
            r.labels[i].a4 = fullPrecisionText(v.profile.a4);
            r.labels[i].a6 = fullPrecisionText(v.profile.a6);
        }
        r.valid = true;
    } catch (const std::exception&) {
        // The corrector's failure message is "ERROR! ", not the layout step's "Data Input ERROR!
        // ".
        r.message = "ERROR! ";
    }
    return r;
}

std::optional<PredesignHandover> compactHandover(const CompactCorrectorResult& result,
                                                 CompactSolution solution, const CorrectorGlass& glass,
                                                 double actualPower) {
    if (!result.valid)
        return std::nullopt;
    const CassegrainLayout& l = result.layout.layout;
    const CompactSolutionValues& v = result.solutions[static_cast<int>(solution)];
    SchmidtCassegrainRows rows;
    rows.correctorSemiDiameter = l.primaryDiameter / 2;
    rows.correctorThickness = result.inputs.correctorThickness;
    rows.backRadius = correctorBaseRadius(1, v.profile.a2);
    // actualPower 0 keeps the solution's own A4 and A6. Any other value takes actualPower times
    // the reference A4 and A6, while backRadius stays the solution's.
    rows.backA4 = actualPower == 0 ? v.profile.a4 : actualPower * result.reference.a4;
    rows.backA6 = actualPower == 0 ? v.profile.a6 : actualPower * result.reference.a6;
    // The corrector's back face sits |DP| from the primary, so its distance to the screen is |DP|
    // - S.
    rows.correctorToScreen = result.inputs.correctorDistance - l.separation;
    rows.separation = l.separation;
    rows.primarySemiDiameter = l.primaryDiameter / 2;
    // The primary radius is -2 F1 and the secondary radius +2 f2, each with the solution's
    // optional conic.
    rows.primaryRadius = -2 * l.primaryFocalLength;
    rows.primaryConic = v.primaryConic;
    rows.secondarySemiDiameter = l.secondaryDiameter / 2;
    rows.secondaryRadius = 2 * l.secondaryFocalLength;
    rows.secondaryConic = v.secondaryConic;
    // The beam half diameter is D1 / 2 rounded to 2 decimals.
    rows.beamHalfDiameterText = correctorGridText(numtext::roundTo(finite(l.primaryDiameter / 2), 2));
    return schmidtCassegrainHandover(rows, glass);
}

} // namespace orvex::predesign
