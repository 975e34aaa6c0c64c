/*
 * Works out a Cassegrain two-mirror layout from the effective and primary focal lengths and fills
 * the matching labels. It also builds the five-surface Schmidt-Cassegrain hand-over.
 * cassegrainLayout is the shared geometry step. The result-based schmidtCassegrainHandover scales
 * the power-1 corrector profile by the chosen power and gathers rows in lens units. It passes them
 * to the row-based overload, which writes the corrector front, the profiled back, the secondary's
 * shadow, the primary and the secondary in that order.
 */
#include "predesign/SchmidtCassegrain.h"

#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

double magnificationRatioSquared(double m) {
    // quotient throws for m = 1, so the ratio is never infinite.
    return square(quotient(m + 1, m - 1));
}

double magnificationCube(double m) {
    // quotient throws for m = 0.
    return quotient(cube(m - 1), cube(m));
}

CassegrainLayout cassegrainLayout(double efl, double primaryFocalLength, double primaryDiameter,
                                  double primaryToFocalPlane, double fieldDiameter,
                                  SchmidtCassegrainLabels& labels) {
    CassegrainLayout l;
    l.efl = efl;
    l.primaryFocalLength = primaryFocalLength;
    l.primaryDiameter = primaryDiameter;
    l.primaryToFocalPlane = primaryToFocalPlane;
    l.fieldDiameter = fieldDiameter;
    const double f1 = primaryFocalLength;
    const double e = primaryToFocalPlane;
    // m = EFL / F1: EFL 2000 and F1 400 give m = 5.
    const double m = quotient(efl, f1);
    l.magnification = m;
    // S = (m F1 - E) / (m + 1), rounded to 3 decimals before the later steps use it; with E 100
    // this is 1900 / 6 = 316.667.
    l.separation = roundedWorking(quotient(m * f1 - e, m + 1), 3);
    const double s = l.separation;
    // f2 = -(E + S) / (m - 1): -416.667 / 4 = -104.167.
    l.secondaryFocalLength = roundedWorking(-quotient(e + s, m - 1), 3);
    l.secondaryDiameter =
        roundedWorking(primaryDiameter * quotient(e + s, efl) + fieldDiameter * quotient(s, efl), 3);
    // Labels use the rounded values, so the radius shown is 2 × -104.167 = -208.334.
    labels.secondaryRadius = decimalsText(2 * l.secondaryFocalLength, 3);
    // The label shows -S, the same sign as the primary's thickness in the hand-over.
    labels.separation = decimalsText(-s, 3);
    labels.secondaryDiameter = decimalsText(l.secondaryDiameter, 2);
    labels.magnification = decimalsText(m, 3);
    labels.backFocalLength = decimalsText(l.backFocalLength(), 3);
    labels.obstruction = decimalsText(quotient(100 * l.secondaryDiameter, primaryDiameter), 2);
    labels.apertureRatio = decimalsText(quotient(efl, primaryDiameter), 2);
    labels.primaryRadius = decimalsText(-2 * f1, 3);
    return l;
}

PredesignHandover schmidtCassegrainHandover(const SchmidtCassegrainRows& rows, const CorrectorGlass& glass) {
    // correctorHandover sizes the design to five rows; the field boxes are not written.
    PredesignHandover h = correctorHandover(5, glass);
    h.writeField = false;

    // The front gets no setAirMedium call, so it keeps the medium correctorHandover gave row 1.
    HandoverSurface& front = h.surfaces[0];
    front.semiDiameter = correctorGridText(rows.correctorSemiDiameter);
    front.radius = "0";
    front.thickness = correctorGridText(rows.correctorThickness);
    front.typeWord = "SPHERE";

    HandoverSurface& back = h.surfaces[1];
    back.semiDiameter = correctorGridText(rows.correctorSemiDiameter);
    back.radius = correctorGridText(rows.backRadius);
    back.thickness = correctorGridText(rows.correctorToScreen);
    back.surfaceType = kSurfaceHighOrder;
    back.typeWord = "HIGH-ORDER";
    // The profiled back is a high-order face with conic -1 and the A4 and A6 of the scaled
    // profile.
    back.conic = -1;
    back.a4 = finite(rows.backA4);
    back.a6 = finite(rows.backA6);
    setAirMedium(back, true);

    // The secondary's shadow, a full disc in the secondary's plane.
    HandoverSurface& screen = h.surfaces[2];
    screen.semiDiameter = correctorGridText(rows.secondarySemiDiameter);
    screen.radius = "0";
    // The screen's thickness S carries the light on to the primary.
    screen.thickness = correctorGridText(rows.separation);
    screen.surfaceType = kSurfaceObsScreen;
    screen.typeWord = "OBS.SCREEN";
    setAirMedium(screen, true);

    const auto mirror = [](HandoverSurface& s, double semiDiameter, double radius,
                           std::optional<double> conic) {
        s.semiDiameter = correctorGridText(semiDiameter);
        s.radius = correctorGridText(radius);
        s.surfaceType = conic ? kSurfaceConic : kSurfaceSphere;
        s.typeWord = conic ? "CONIC" : "SPHERE";
        s.conic = conic ? finite(*conic) : 0.0;
    };
    HandoverSurface& primary = h.surfaces[3];
    mirror(primary, rows.primarySemiDiameter, rows.primaryRadius, rows.primaryConic);
    // The primary's thickness -S runs back to the secondary, so its medium is reversed air, while
    // the secondary returns to forward air.
    primary.thickness = correctorGridText(-rows.separation);
    setAirMedium(primary, false);

    HandoverSurface& secondary = h.surfaces[4];
    mirror(secondary, rows.secondarySemiDiameter, rows.secondaryRadius, rows.secondaryConic);
    // The secondary is the last surface, so its thickness is 0.
    secondary.thickness = "0";
    setAirMedium(secondary, true);

    h.beamHalfDiameterText = rows.beamHalfDiameterText;
    return h;
}

std::optional<PredesignHandover> schmidtCassegrainHandover(const SchmidtCassegrainResult& result,
                                                           const CorrectorGlass& glass, double actualPower) {
    if (!result.valid)
        return std::nullopt;
    // An actual power of 0 stands for the reference power P.
    const double power = actualPower == 0 ? result.referencePower : actualPower;
    const ZonalProfile& p = result.profile;
    SchmidtCassegrainRows rows;
    rows.correctorSemiDiameter = result.correctorDiameter / 2;
    rows.correctorThickness = result.correctorThickness;
    rows.backRadius = correctorBaseRadius(power, p.a2);
    // The profile has power 1, so A4 and A6 scale linearly; a power of 0.5 halves both.
    rows.backA4 = power * p.a4;
    rows.backA6 = power * p.a6;
    // DP - S: the screen plus its thickness S reaches the primary at DP.
    rows.correctorToScreen = result.correctorDistance - result.separation;
    rows.separation = result.separation;
    rows.primarySemiDiameter = result.primaryDiameter / 2;
    rows.primaryRadius = -2 * result.primaryFocalLength;
    rows.secondarySemiDiameter = result.secondaryDiameter / 2;
    rows.secondaryRadius = 2 * result.secondaryFocalLength;
    // The entrance beam's half diameter is the corrector's semi-diameter.
    rows.beamHalfDiameterText = correctorGridText(result.correctorDiameter / 2);
    return schmidtCassegrainHandover(rows, glass);
}

} // namespace orvex::predesign
