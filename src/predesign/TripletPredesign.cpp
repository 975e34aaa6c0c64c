#include "predesign/TripletPredesign.h"

#include "base/Errors.h"
#include "predesign/WizardNumbers.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvex::predesign {

namespace {

// Relative size below which the determinant of the apochromatic split counts as 0: rounding keeps the
// determinant of two equal glasses off 0 by a few units in the last place of its products.
constexpr double kSingularSplit = 1e-12;

/// A step refused with a message of its own rather than the command's.
class TripletRefusal : public OrvexError {
  public:
    using OrvexError::OrvexError;
};

struct Dispersion {
    double a = 0.0; // (n - n2) / (n - 1)
    double b = 0.0; // (n3 - n) / (n - 1)
};

Dispersion dispersionOf(const std::array<double, 3>& n) {
    return {quotient(n[0] - n[1], n[0] - 1), quotient(n[2] - n[0], n[0] - 1)};
}

// The rear radius of a lens of total curvature c behind the front radius, to 3 decimals.
double rearRadius(double front, double c) {
    return roundedWorking(quotient(1.0, quotient(1.0, front) - c), 3);
}

double ratioRadius(double rear, double ratio) {
    return roundedWorking(rear * ratio, 3);
}

// Thicknesses and air gaps of surfaces 1 to 6 from the radii; a radius shorter than D/2 refuses.
void convertToThickLens(TripletDesign& d, const TripletBars& bars) {
    TripletState& st = d.state;
    WizardLens& lens = d.lens;
    std::array<double, 7> sag{};
    try {
        for (int i = 1; i <= 6; ++i)
            sag[i] = lensRimSag(lens.radius[i], st.Diameter);
        for (int k = 0; k < 3; ++k)
            d.lensThickness[k] =
                lensThickness(sag[2 * k + 1], sag[2 * k + 2], st.EdgeThickPositive, st.CentreThickNegative);
        st.AirGap1 = lensAirGap(sag[2], sag[3], bars.air1 / 20.0);
        st.AirGap2 = lensAirGap(sag[4], sag[5], bars.air2 / 20.0);
    } catch (const OrvexError&) {
        throw TripletRefusal(kTripletThickLensError);
    }
    lens.thickness[1] = d.lensThickness[0].value;
    lens.thickness[2] = st.AirGap1;
    lens.thickness[3] = d.lensThickness[1].value;
    lens.thickness[4] = st.AirGap2;
    lens.thickness[5] = d.lensThickness[2].value;
    lens.thickness[6] = 0;
}

void finishDesign(TripletDesign& d, const TripletBars& bars) {
    convertToThickLens(d, bars);
    d.focus = checkLensFocus(d.lens);
    tripletLabels(d); // what cannot be shown refuses the design now, not on the screen
}

TripletDesign designTriplet(const TripletInputs& in, const TripletBars& bars) {
    for (const auto* lens : {&in.indexA, &in.indexB, &in.indexC})
        for (double n : *lens)
            if (!(finite(n) >= 1))
                throw OrvexError("Index below 1");
    const double nA = in.indexA[0];
    const double nB = in.indexB[0];
    const double nC = in.indexC[0];
    if (nA == nC)
        throw TripletRefusal(kTripletSameGlassAC);

    TripletDesign d;
    TripletState& st = d.state;
    WizardLens& lens = d.lens;
    lens.surfaceCount = 6;
    lens.semiDiameter = in.diameter / 2;
    const std::array<double, 3>* indices[] = {&in.indexA, &in.indexB, &in.indexC};
    for (int k = 0; k < 3; ++k)
        for (int w = 0; w < 3; ++w) {
            lens.index[w][2 * k + 1] = (*indices[k])[w];
            lens.index[w][2 * k + 2] = 1;
        }

    // Equal thin-lens power at WL1, WL2 and WL3: three equations in the three powers.
    const Dispersion dA = dispersionOf(in.indexA);
    const Dispersion dB = dispersionOf(in.indexB);
    const Dispersion dC = dispersionOf(in.indexC);
    const double products[] = {dB.a * dC.b, dC.a * dB.b, dC.a * dA.b, dA.a * dC.b, dA.a * dB.b, dB.a * dA.b};
    const double det =
        finite(products[0] - products[1] + products[2] - products[3] + products[4] - products[5]);
    double largest = 0.0;
    for (double p : products)
        largest = std::max(largest, std::fabs(p));
    if (std::fabs(det) < kSingularSplit * largest)
        throw TripletRefusal(kTripletSameGlassB);

    st.PowerTotal = quotient(1.0, in.focalLength);
    st.PowerA = quotient(st.PowerTotal * (dB.a * dC.b - dC.a * dB.b), det);
    st.PowerB = quotient(dC.a * st.PowerA - dC.a * st.PowerTotal - dA.a * st.PowerA, dB.a - dC.a);
    st.PowerC = finite(st.PowerTotal - st.PowerB - st.PowerA);

    const ThinLensSums gA = thinLensSums(nA);
    const ThinLensSums gB = thinLensSums(nB);
    const ThinLensSums gC = thinLensSums(nC);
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

    // No spherical aberration: a quadratic in c1B, multiplied by the factor h^4/u' common to the lenses.
    const ThinLensSpherical tA = thinLensSpherical(gA, cA, vA);
    const ThinLensSpherical tB = thinLensSpherical(gB, cB, vB);
    const ThinLensSpherical tC = thinLensSpherical(gC, cC, vC);
    const double factor = d.aberrationFactor = quotient(std::pow(h, 4), uImage);
    const double qa = finite(factor * (square(K2) * tA.q + tB.q + tC.q));
    const double qb = finite(factor * (tB.l + tC.l - 2 * cB * tC.q - K2 * tA.l - 2 * K1 * K2 * tA.q));
    const double qc =
        finite(factor * (square(K1) * tA.q + K1 * tA.l + tA.k + tB.k + square(cB) * tC.q - cB * tC.l + tC.k));
    const double root = squareRoot(finite(square(qb) - 4 * qa * qc));
    const double c1BMinus = quotient(-qb - root, 2 * qa);
    const double c1BPlus = quotient(-qb + root, 2 * qa);

    // A positive lens A takes the minus root (positive, negative, positive), a negative one the plus
    // root (negative, positive, negative); the factor's sign is what makes it so.
    const double chosen = st.PowerA > 0 ? c1BMinus : c1BPlus;
    const double other = st.PowerA > 0 ? c1BPlus : c1BMinus;
    d.bending = {finite(K1 - K2 * chosen), chosen, chosen - cB};
    d.otherBending = {finite(K1 - K2 * other), other, other - cB};

    auto& R = lens.radius;
    R[1] = roundedWorking(quotient(1.0, d.bending.c1A), 3);
    R[2] = roundedWorking(quotient(1.0, d.bending.c1A - cA), 3);
    R[3] = roundedWorking(quotient(1.0, d.bending.c1B), 3);
    R[4] = roundedWorking(quotient(1.0, d.bending.c1B - cB), 3);
    R[5] = R[4];
    R[6] = rearRadius(R[5], cC);

    st.DesignR1 = R[1];
    st.DesignR2 = R[2];
    st.DesignR3 = R[3];
    st.DesignR4 = R[4];
    st.DesignR5 = R[5];
    st.DesignR6 = R[6];
    st.PowerRatioBA = quotient(st.PowerB, st.PowerA);
    st.PowerRatioCB = quotient(st.PowerC, st.PowerB);
    st.RadiusRatio32 = quotient(st.DesignR3, st.DesignR2);
    st.RadiusRatio54 = quotient(st.DesignR5, st.DesignR4);
    st.Diameter = in.diameter;
    st.EdgeThickPositive = in.edgeThickPositive;
    st.CentreThickNegative = in.centreThickNegative;

    finishDesign(d, bars);
    return d;
}

void adjustDesign(TripletDesign& d, TripletBar bar, const TripletBars& bars) {
    TripletState& st = d.state;
    auto& R = d.lens.radius;
    // Whichever bar derives R5 again keeps the R5/R4 bar's offset.
    const double ratio54 = st.RadiusRatio54 + bars.r5r4 / 3000.0;
    switch (bar) {
    case TripletBar::Air1:
    case TripletBar::Air2:
        break; // the thick-lens step forms the gaps from the bars
    case TripletBar::R1:
        R[1] = finite(st.DesignR1 + bars.r1);
        R[2] = rearRadius(R[1], st.CurvatureA);
        R[3] = ratioRadius(R[2], st.RadiusRatio32 + bars.r3r2 / 3000.0);
        R[4] = rearRadius(R[3], st.CurvatureB);
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::R3R2:
        R[3] = ratioRadius(R[2], st.RadiusRatio32 + bars.r3r2 / 3000.0);
        R[4] = rearRadius(R[3], st.CurvatureB);
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::R5R4:
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::Power1:
        st.PowerB = finite(st.PowerA * (st.PowerRatioBA + bars.power1 / 2000.0));
        st.CurvatureB = quotient(st.PowerB, d.lens.index[0][3] - 1);
        R[4] = rearRadius(R[3], st.CurvatureB);
        R[5] = ratioRadius(R[4], ratio54);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    case TripletBar::Power2:
        st.PowerC = finite(st.PowerB * (st.PowerRatioCB + bars.power2 / 2000.0));
        st.CurvatureC = quotient(st.PowerC, d.lens.index[0][5] - 1);
        R[6] = rearRadius(R[5], st.CurvatureC);
        break;
    }
    finishDesign(d, bars);
}

const char* barMessage(TripletBar bar) {
    return bar == TripletBar::R3R2 || bar == TripletBar::Power2 ? kTripletBarErrorTight : kTripletBarError;
}

// A lens that a bar has driven to power 0 has no focal length to show.
std::string focalLengthText(double power) {
    return power == 0 ? std::string() : decimalsText(quotient(1.0, power), 2);
}

} // namespace

TripletOutcome calculateTriplet(const TripletInputs& inputs, const TripletBars& bars) {
    TripletOutcome out;
    if (inputs.diameter < 0) {
        out.message = kLensWizardDiameterError;
        return out;
    }
    if (inputs.edgeThickPositive < 0 || inputs.centreThickNegative < 0) {
        out.message = kLensWizardThicknessError;
        return out;
    }
    try {
        out.design = designTriplet(inputs, bars);
        out.valid = true;
    } catch (const TripletRefusal& e) {
        out.message = e.what();
    } catch (const std::exception&) {
        out.message = kTripletImpossible;
    }
    return out;
}

TripletOutcome adjustTriplet(const TripletDesign& current, TripletBar bar, const TripletBars& bars) {
    TripletOutcome out;
    out.design = current;
    try {
        adjustDesign(out.design, bar, bars);
        out.valid = true;
    } catch (const TripletRefusal& e) {
        out.message = e.what();
    } catch (const std::exception&) {
        out.message = barMessage(bar);
    }
    if (!out.valid)
        out.design = current;
    return out;
}

TripletLabels tripletLabels(const TripletDesign& d) {
    TripletLabels labels;
    const double powers[] = {d.state.PowerA, d.state.PowerB, d.state.PowerC};
    for (int k = 0; k < 3; ++k) {
        labels.focalLength[k] = focalLengthText(powers[k]);
        labels.thickness[k] = d.lensThickness[k].text;
    }
    for (int i = 1; i <= 6; ++i)
        labels.radius[i - 1] = fullPrecisionText(d.lens.radius[i]);
    labels.airGap = {fullPrecisionText(d.state.AirGap1), fullPrecisionText(d.state.AirGap2)};
    labels.efl = decimalsText(d.focus.efl, 3);
    labels.bfl = decimalsText(d.focus.bfl, 3);
    labels.apertureRatio = decimalsText(d.focus.fNumber, 2);
    return labels;
}

} // namespace orvex::predesign
