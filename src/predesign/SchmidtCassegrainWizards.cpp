/*
 * Designs three Schmidt-Cassegrains (the compact one with spherical mirrors, the equal-radius
 * Baker-Schmidt and the monocentric) into a SchmidtCassegrainResult of numbers and labels. Each
 * public function refuses an index below 1 first. It then runs its steps through calculate, where
 * a throwing step leaves the failure message and the labels already written. Each ends with
 * scaledCorrector, so primaryFocalLength, index and referencePower must be set before it. The two
 * wizards whose aperture is the corrector also write their layout labels through
 * showApertureLayout.
 */
#include "predesign/SchmidtCassegrainWizards.h"

#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {

namespace {

// An index below 1 (an empty box reads 0) is refused before anything is computed.
SchmidtCassegrainResult invalidIndex() {
    SchmidtCassegrainResult r;
    r.message = "Invalid Index value!";
    return r;
}

// The corrector of the primary R = -2 F1 at the neutral zone, scaled by the reference power, into the
// result and its labels.
void scaledCorrector(SchmidtCassegrainResult& r, double zoneHeight) {
    // The profile is stored before the labels are written, so a label step that throws still
    // leaves it in r.
    r.profile = zonalCorrectorProfile(-2 * r.primaryFocalLength, zoneHeight, r.index);
    correctorFaceTexts(r.profile, r.referencePower, r.labels.baseRadius, r.labels.a4, r.labels.a6);
}

// The layout's labels of a wizard whose aperture is the corrector: obstruction and aperture ratio over
// the corrector's diameter.
void showApertureLayout(SchmidtCassegrainResult& r, double m, double efl) {
    SchmidtCassegrainLabels& t = r.labels;
    t.secondaryRadius = decimalsText(2 * r.secondaryFocalLength, 3);
    // The separation is shown with its sign flipped, e.g. a stored 300 reads -300.000.
    t.separation = decimalsText(-r.separation, 3);
    t.secondaryDiameter = decimalsText(r.secondaryDiameter, 2);
    t.magnification = decimalsText(m, 3);
    t.backFocalLength = decimalsText(r.backFocalLength, 3);
    // Obstruction as a percentage of the corrector's diameter: a 50 mm secondary behind a 200 mm
    // corrector reads 25.00.
    t.obstruction = decimalsText(quotient(100 * r.secondaryDiameter, r.correctorDiameter), 2);
    t.apertureRatio = decimalsText(quotient(efl, r.correctorDiameter), 2);
    t.primaryRadius = decimalsText(-2 * r.primaryFocalLength, 3);
}

// Runs `steps` on a fresh result; a failing step leaves the labels it reached and the wizard's message.
template <class Steps> SchmidtCassegrainResult calculate(const char* failure, Steps steps) {
    // The result is valid only when every step returns; a throw leaves valid unset and puts
    // `failure` in its message.
    return runCorrectorSteps(SchmidtCassegrainResult{}, failure, steps);
}

} // namespace

SchmidtCassegrainResult computeSphericalSchmidtCassegrain(const SphericalSchmidtCassegrainInputs& in) {
    // Only the index is checked here; a neutral zone of 0 gives a zone height of 0, and
    // zonalCorrectorProfile then fails inside the steps.
    if (in.index < 1)
        return invalidIndex();
    return calculate("Data input ERROR ! ", [&](SchmidtCassegrainResult& r) {
        SchmidtCassegrainLabels& t = r.labels;
        // Taking the magnitude keeps the primary's radius -2 F1 negative for the concave mirror.
        const double f1 = std::fabs(in.primaryFocalLength);
        const double d1 = in.primaryDiameter;
        // cassegrainLayout writes its own labels into t as it goes.
        const CassegrainLayout l =
            cassegrainLayout(in.efl, f1, d1, in.primaryToFocalPlane, in.fieldDiameter, t);
        const double m = l.magnification;
        const double s = l.separation;
        r.correctorDiameter = d1;
        r.correctorThickness = in.correctorThickness;
        r.index = in.index;
        r.primaryFocalLength = f1;
        r.separation = s;
        r.secondaryFocalLength = l.secondaryFocalLength;
        r.primaryDiameter = d1;
        r.secondaryDiameter = l.secondaryDiameter;
        r.backFocalLength = l.backFocalLength();
        // 1 - S/F1, e.g. S = 300 and F1 = 800 give 0.625; it joins the magnification cube in the Y
        // of power 1 - X Y.
        const double heightRatio = 1 - quotient(s, f1);
        r.referencePower =
            roundedWorking(1 - magnificationRatioSquared(m) * heightRatio * magnificationCube(m), 5);
        t.power = decimalsText(r.referencePower, 5);
        // The corrector stands 1.05 S from the primary: S = 300 places it at 315.000.
        r.correctorDistance = roundedWorking(1.05 * s, 3);
        t.correctorDistance = decimalsText(r.correctorDistance, 3);
        t.primaryDiameter = fullPrecisionText(d1);
        // The zone height is the neutral-zone fraction of the semi-diameter: D1 = 200 and NZ =
        // 0.866 give 86.6.
        scaledCorrector(r, finite(d1 * in.neutralZone / 2));
    });
}

SchmidtCassegrainResult computeBakerSchmidt(const CorrectorApertureInputs& in) {
    if (in.index < 1)
        return invalidIndex();
    return calculate("Data input ERROR ! ", [&](SchmidtCassegrainResult& r) {
        SchmidtCassegrainLabels& t = r.labels;
        const double efl = in.efl;
        const double dc = in.correctorDiameter;
        const double e = in.primaryToFocalPlane;
        const double df = in.fieldDiameter;
        // Equal radii: the positive root of (1 - b) m² - m - 1 = 0.
        const double b = quotient(e, efl);
        // With E = 0, b = 0 and m = (1 + √5)/2 ≈ 1.618; an EFL of 1000 then gives F1 ≈ 618.034 and
        // S ≈ 381.966.
        const double m = quotient(1 + squareRoot(1 + 4 * (1 - b)), 2 * (1 - b));
        const double f1 = roundedWorking(quotient(efl, m), 3);
        const double s = roundedWorking(quotient(m * f1 - e, m + 1), 3);
        r.backFocalLength = finite(e + s);
        const double ratio = quotient(s, f1);
        const double q1 = magnificationRatioSquared(m);
        const double q2 = (1 - ratio) * magnificationCube(m);
        const double q3 = ratio * magnificationCube(m);
        const double q4 = quotient(2, square(m));
        r.correctorDiameter = dc;
        r.correctorThickness = in.correctorThickness;
        r.index = in.index;
        r.primaryFocalLength = f1;
        r.separation = s;
        // Both radii read -2 F1: the secondary's label is 2 × (-F1).
        r.secondaryFocalLength = -f1;
        r.referencePower = roundedWorking(1 - q1 * q2, 5);
        t.power = decimalsText(r.referencePower, 5);
        // The denominator is the reference power before its rounding to 5 decimals.
        r.correctorDistance = roundedWorking(f1 * quotient(q1 * q3 + q4, 1 - q1 * q2), 3);
        t.correctorDistance = decimalsText(r.correctorDistance, 3);
        // The field's spread df/efl over DP widens the primary: 200 + 500 × 20/1000 = 210.00.
        r.primaryDiameter = roundedWorking(dc + r.correctorDistance * quotient(df, efl), 2);
        t.primaryDiameter = fullPrecisionText(r.primaryDiameter);
        r.secondaryDiameter = roundedWorking(quotient(r.primaryDiameter * (e + s) + s * df, efl), 2);
        showApertureLayout(r, m, efl);
        scaledCorrector(r, finite(in.neutralZone * dc / 2));
    });
}

SchmidtCassegrainResult computeMonocentric(const CorrectorApertureInputs& in) {
    if (in.index < 1)
        return invalidIndex();
    return calculate("Data input ERROR!", [&](SchmidtCassegrainResult& r) {
        SchmidtCassegrainLabels& t = r.labels;
        const double efl = in.efl;
        const double dc = in.correctorDiameter;
        const double e = in.primaryToFocalPlane;
        const double df = in.fieldDiameter;
        // EFL = 1000 and E = 200 give F1 = 400, S = 400 × 800/1400 ≈ 228.571, and a secondary
        // radius 2 F2 = S - 2 F1 ≈ -571.429. That radius puts the secondary's centre at 228.571 +
        // 571.429 = 800, the primary's centre.
        const double f1 = finite((efl - e) / 2);
        const double s = roundedWorking(f1 * quotient(efl - e, efl + f1), 3);
        const double f2 = finite((s - 2 * f1) / 2);
        const double m = quotient(efl, f1);
        // The magnitude of the thickness is taken here, unlike in the other two wizards.
        r.correctorThickness = std::fabs(in.correctorThickness);
        r.backFocalLength = finite(e + s);
        const double ratio = quotient(s, f1);
        const double x = magnificationRatioSquared(m);
        const double y = (1 - ratio) * magnificationCube(m);
        const double yPrime = ratio * magnificationCube(m);
        r.correctorDiameter = dc;
        r.index = in.index;
        r.primaryFocalLength = f1;
        r.separation = s;
        r.secondaryFocalLength = f2;
        r.referencePower = roundedWorking(1 - x * y, 5);
        t.power = decimalsText(r.referencePower, 5);
        r.correctorDistance =
            roundedWorking(f1 * quotient(quotient(2, square(m)) + x * yPrime, 1 - x * y), 3);
        t.correctorDistance = decimalsText(r.correctorDistance, 3);
        // The primary diameter is kept unrounded; only its label is cut to 2 decimals.
        r.primaryDiameter = finite(dc + r.correctorDistance * quotient(df, efl));
        r.secondaryDiameter =
            roundedWorking(s * quotient(df, efl) + (e + s) * quotient(r.primaryDiameter, efl), 2);
        showApertureLayout(r, m, efl);
        t.primaryDiameter = decimalsText(r.primaryDiameter, 2);
        scaledCorrector(r, finite(dc * std::fabs(in.neutralZone) / 2));
    });
}

} // namespace orvex::predesign
