#include "predesign/TripletPredesign.h"

#include "predesign/WizardNumbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace orvex::predesign {

namespace {

// Relative size below which the determinant of the apochromatic split counts as 0: rounding keeps the
// determinant of two equal glasses off 0 by a few units of the last place of its products.
constexpr double kSingularSplit = 1e-12;

struct Dispersion {
    double a = 0.0; // (n - n2) / (n - 1)
    double b = 0.0; // (n3 - n) / (n - 1)
};

Dispersion dispersionOf(const LensIndices& n) {
    return {quotient(n.wl1 - n.wl2, n.wl1 - 1), quotient(n.wl3 - n.wl1, n.wl1 - 1)};
}

void requireGlassIndex(double n) {
    finite(n);
    if (n < 1)
        throw OrvexError("Index below 1");
}

// Third-order spherical aberration of a thin lens as q c1^2 + l c1 + k in the curvature c1 of its
// front face, c being its total curvature and v its object vergence.
struct SphericalTerms {
    double q = 0.0;
    double l = 0.0;
    double k = 0.0;
};

SphericalTerms sphericalTerms(const ThinLensGSums& g, double c, double v) {
    return {g.G4 * c, g.G5 * c * v - g.G2 * square(c),
            g.G1 * cube(c) - g.G3 * square(c) * v + g.G6 * c * square(v)};
}

// A lens that a bar has driven to power 0 has no focal length to show.
std::string focalLengthText(double power) {
    return power == 0 ? std::string() : decimalsText(quotient(1.0, power), 2);
}

double ratioRadius(double rear, double ratio) {
    return roundedWorking(rear * ratio, 3);
}

} // namespace

TripletDesign calculateTriplet(const TripletInputs& in, const TripletBarPositions& bars) {
    for (const LensIndices* lens : {&in.lensA, &in.lensB, &in.lensC})
        for (double n : {lens->wl1, lens->wl2, lens->wl3})
            requireGlassIndex(n);
    const double nA = in.lensA.wl1;
    const double nB = in.lensB.wl1;
    const double nC = in.lensC.wl1;
    if (nA == nC)
        throw TripletGlassError(kTripletSameGlassACText);

    TripletDesign design;
    TripletState& st = design.state;
    LensWizardSurfaces& s = design.surfaces;
    s.count = 6;
    s.SemiDiam1 = in.diameter / 2;
    s.IndexWL1[0] = s.IndexWL2[0] = s.IndexWL3[0] = 1;
    const LensIndices* lensOf[] = {&in.lensA, &in.lensB, &in.lensC};
    for (int lens = 0; lens < 3; ++lens) {
        const int glass = 2 * lens + 1;
        s.IndexWL1[glass] = lensOf[lens]->wl1;
        s.IndexWL2[glass] = lensOf[lens]->wl2;
        s.IndexWL3[glass] = lensOf[lens]->wl3;
        s.IndexWL1[glass + 1] = s.IndexWL2[glass + 1] = s.IndexWL3[glass + 1] = 1;
    }

    // Equal thin-lens power at WL1, WL2 and WL3: three equations in the three powers.
    const Dispersion dA = dispersionOf(in.lensA);
    const Dispersion dB = dispersionOf(in.lensB);
    const Dispersion dC = dispersionOf(in.lensC);
    const double products[] = {dB.a * dC.b, dC.a * dB.b, dC.a * dA.b, dA.a * dC.b, dA.a * dB.b, dB.a * dA.b};
    const double det = products[0] - products[1] + products[2] - products[3] + products[4] - products[5];
    double largest = 0.0;
    for (double p : products)
        largest = std::max(largest, std::fabs(p));
    if (std::fabs(det) < kSingularSplit * largest)
        throw TripletGlassError(kTripletSameGlassBText);

    st.PowerTotal = quotient(1.0, in.focalLength);
    st.PowerA = quotient(st.PowerTotal * (dB.a * dC.b - dC.a * dB.b), det);
    st.PowerB = quotient(dC.a * st.PowerA - dC.a * st.PowerTotal - dA.a * st.PowerA, dB.a - dC.a);
    st.PowerC = finite(st.PowerTotal - st.PowerB - st.PowerA);

    const ThinLensGSums gA = thinLensGSums(nA);
    const ThinLensGSums gB = thinLensGSums(nB);
    const ThinLensGSums gC = thinLensGSums(nC);
    const double cA = st.CurvatureA = quotient(st.PowerA, nA - 1);
    const double cB = st.CurvatureB = quotient(st.PowerB, nB - 1);
    const double cC = st.CurvatureC = quotient(st.PowerC, nC - 1);

    // The paraxial marginal ray meets the three lenses at one height h; v is a lens's object vergence.
    const double h = in.diameter / 2;
    const double uA = -h * st.PowerA;
    const double uB = uA - h * st.PowerB;
    const double uImage = finite(uB - h * st.PowerC);
    const double vA = 0.0;
    const double vB = quotient(uA, h);
    const double vC = quotient(uB, h);

    // No coma: c1A = K1 - K2 c1B, with lens C's front face on lens B's rear face (c1C = c1B - cB).
    const double K1 = quotient(gA.G8 * square(cA) - gA.G7 * cA * vA + gB.G8 * square(cB) - gB.G7 * cB * vB +
                                   gC.G8 * square(cC) - gC.G7 * cC * vC + 0.25 * gC.G5 * cC * cB,
                               0.25 * gA.G5 * cA);
    const double K2 = quotient(gB.G5 * cB + gC.G5 * cC, gA.G5 * cA);

    // No spherical aberration: a quadratic in c1B.
    const SphericalTerms tA = sphericalTerms(gA, cA, vA);
    const SphericalTerms tB = sphericalTerms(gB, cB, vB);
    const SphericalTerms tC = sphericalTerms(gC, cC, vC);
    const double factor = quotient(std::pow(h, 4), uImage);
    const double qa = finite(factor * (square(K2) * tA.q + tB.q + tC.q));
    const double qb = finite(factor * (tB.l + tC.l - 2 * cB * tC.q - K2 * tA.l - 2 * K1 * K2 * tA.q));
    const double qc =
        finite(factor * (square(K1) * tA.q + K1 * tA.l + tA.k + tB.k + square(cB) * tC.q - cB * tC.l + tC.k));
    const double root = squareRoot(finite(square(qb) - 4 * qa * qc));
    const double c1BMinus = quotient(-qb - root, 2 * qa);
    const double c1BPlus = quotient(-qb + root, 2 * qa);

    // A positive lens A gives the positive-negative-positive form on the minus root; the sign of the
    // factor h^4/u' is what makes it the minus one.
    design.rootSign = st.PowerA > 0 ? -1 : 1;
    design.aberrationFactor = factor;
    const double chosen = design.rootSign < 0 ? c1BMinus : c1BPlus;
    const double other = design.rootSign < 0 ? c1BPlus : c1BMinus;
    design.bending = {finite(K1 - K2 * chosen), chosen, chosen - cB};
    design.otherBending = {finite(K1 - K2 * other), other, other - cB};

    const TripletBending& b = design.bending;
    s.Radius[1] = roundedWorking(quotient(1.0, b.c1A), 3);
    s.Radius[2] = roundedWorking(quotient(1.0, b.c1A - cA), 3);
    s.Radius[3] = roundedWorking(quotient(1.0, b.c1B), 3);
    s.Radius[4] = roundedWorking(quotient(1.0, b.c1B - cB), 3);
    s.Radius[5] = s.Radius[4];
    s.Radius[6] = rearRadius(s.Radius[5], cC);

    st.DesignR1 = s.Radius[1];
    st.DesignR2 = s.Radius[2];
    st.DesignR3 = s.Radius[3];
    st.DesignR4 = s.Radius[4];
    st.DesignR5 = s.Radius[5];
    st.DesignR6 = s.Radius[6];
    st.PowerRatioBA = quotient(st.PowerB, st.PowerA);
    st.PowerRatioCB = quotient(st.PowerC, st.PowerB);
    st.RadiusRatio32 = quotient(st.DesignR3, st.DesignR2);
    st.RadiusRatio54 = quotient(st.DesignR5, st.DesignR4);
    st.Diameter = in.diameter;
    st.EdgeThickPositive = in.edgeThickPositive;
    st.CentreThickNegative = in.centreThickNegative;

    convertTripletToThickLens(bars, design);
    design.focus = checkLensFocus(s);
    return design;
}

void convertTripletToThickLens(const TripletBarPositions& bars, TripletDesign& design) {
    LensWizardSurfaces& s = design.surfaces;
    TripletState& st = design.state;
    BoundedArray<double, 1, 6> sag;
    for (int i = 1; i <= 6; ++i)
        sag[i] = rimSag(st.Diameter, s.Radius[i]);
    st.AirGap1 = airGapBetween(sag[2], sag[3], bars.Air1 / 20.0);
    st.AirGap2 = airGapBetween(sag[4], sag[5], bars.Air2 / 20.0);
    s.Thickness[1] = lensAxialThickness(sag[1], sag[2], st.EdgeThickPositive, st.CentreThickNegative);
    s.Thickness[2] = st.AirGap1;
    s.Thickness[3] = lensAxialThickness(sag[3], sag[4], st.EdgeThickPositive, st.CentreThickNegative);
    s.Thickness[4] = st.AirGap2;
    s.Thickness[5] = lensAxialThickness(sag[5], sag[6], st.EdgeThickPositive, st.CentreThickNegative);
    s.Thickness[6] = 0;
}

void adjustTriplet(TripletBar bar, const TripletBarPositions& bars, TripletDesign& design) {
    LensWizardSurfaces& s = design.surfaces;
    TripletState& st = design.state;
    auto& R = s.Radius;
    const double nB = s.IndexWL1[3];
    const double nC = s.IndexWL1[5];
    // The R5/R4 bar's offset holds whichever bar re-derives R5.
    const double ratio54 = st.RadiusRatio54 + bars.R5R4 / 3000.0;
    switch (bar) {
    case TripletBar::Air1:
    case TripletBar::Air2:
        break; // the conversion forms the gaps from the bars
    case TripletBar::R1:
        R[1] = finite(st.DesignR1 + bars.R1);
        R[2] = rearRadius(R[1], st.CurvatureA);
        R[3] = ratioRadius(R[2], st.RadiusRatio32 + bars.R3R2 / 3000.0);
        R[4] = rearRadius(R[3], st.CurvatureB);
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::R3R2:
        R[3] = ratioRadius(R[2], st.RadiusRatio32 + bars.R3R2 / 3000.0);
        R[4] = rearRadius(R[3], st.CurvatureB);
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::R5R4:
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::Power1:
        st.PowerB = finite(st.PowerA * (st.PowerRatioBA + bars.Power1 / 2000.0));
        st.CurvatureB = quotient(st.PowerB, nB - 1);
        R[4] = rearRadius(R[3], st.CurvatureB);
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::Power2:
        st.PowerC = finite(st.PowerB * (st.PowerRatioCB + bars.Power2 / 2000.0));
        st.CurvatureC = quotient(st.PowerC, nC - 1);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    }
    convertTripletToThickLens(bars, design);
    design.focus = checkLensFocus(s);
}

TripletLabels tripletLabels(const TripletDesign& design) {
    const TripletState& st = design.state;
    const LensWizardSurfaces& s = design.surfaces;
    TripletLabels labels;
    labels.focalA = focalLengthText(st.PowerA);
    labels.focalB = focalLengthText(st.PowerB);
    labels.focalC = focalLengthText(st.PowerC);
    for (int i = 1; i <= 6; ++i)
        labels.radius[i] = fullPrecisionText(s.Radius[i]);
    labels.thickA = decimalsText(s.Thickness[1], 4);
    labels.thickB = decimalsText(s.Thickness[3], 4);
    labels.thickC = decimalsText(s.Thickness[5], 4);
    labels.airGap1 = fullPrecisionText(st.AirGap1);
    labels.airGap2 = fullPrecisionText(st.AirGap2);
    labels.efl = decimalsText(design.focus.Efl, 3);
    labels.bfl = decimalsText(design.focus.Bfl, 3);
    labels.apertureRatio = decimalsText(design.focus.FNumber, 2);
    return labels;
}

} // namespace orvex::predesign
