#include "predesign/DoubletDesign.h"

#include "base/Errors.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {

namespace {

// The thin-lens design of the calculation: the power split and both bendings.
struct ThinDoublet {
    DoubletState state;
    std::array<std::array<double, 4>, 2> radii{}; // the chosen root's radii first
};

class ImpossibleDoublet : public OrvexError {
  public:
    ImpossibleDoublet() : OrvexError(kDoubletImpossible) {}
};

double round3(double v) {
    return roundedWorking(v, 3);
}

ThinDoublet thinDoublet(const DoubletInputs& in) {
    for (const auto* indices : {&in.indexA, &in.indexB})
        for (double n : *indices)
            if (!(n >= 1.0) || !std::isfinite(n)) // an empty index box would split the power wrongly
                throw BadNumberError("Index below 1");
    const double nA = in.indexA[0];
    const double nB = in.indexB[0];
    ThinDoublet t;
    DoubletState& s = t.state;

    const double nuA = quotient(nA - 1, in.indexA[2] - in.indexA[1]);
    const double nuB = quotient(nB - 1, in.indexB[2] - in.indexB[1]);
    s.PowerTotal = quotient(1.0, in.focalLength);
    s.PowerA = quotient(s.PowerTotal * nuA, nuA - nuB);
    s.PowerB = quotient(s.PowerTotal * nuB, nuB - nuA);

    const ThinLensSums gA = thinLensSums(nA);
    const ThinLensSums gB = thinLensSums(nB);
    const double cA = quotient(s.PowerA, nA - 1);
    const double cB = quotient(s.PowerB, nB - 1);
    s.CurvatureA = cA;
    s.CurvatureB = cB;
    const double h = in.diameter / 2;
    const double vA = 0.0;
    const double vB = quotient(-h * s.PowerA, h);

    // Coma-free: c1A = K1 - K2 c1B.
    const double K1 =
        quotient(gA.G8 * cA * cA - gA.G7 * cA * vA + gB.G8 * cB * cB - gB.G7 * cB * vB, 0.25 * gA.G5 * cA);
    const double K2 = quotient(gB.G5 * cB, gA.G5 * cA);
    // Spherical-free: S_A(c1A) + S_B(c1B) = 0 with S(c1) = q c1² + l c1 + k.
    const auto [qA, lA, kA] = thinLensSpherical(gA, cA, vA);
    const auto [qB, lB, kB] = thinLensSpherical(gB, cB, vB);
    // The factor h⁴/u′ is negative for a positive focal length: it decides which root has the minus.
    const double f = quotient(square(square(h)), -h * s.PowerTotal);
    const double a = finite((qB + K2 * K2 * qA) * f);
    const double b = finite((lB - 2 * qA * K1 * K2 - lA * K2) * f);
    const double c = finite((qA * K1 * K1 + lA * K1 + kA + kB) * f);

    const double delta = finite(b * b - 4 * a * c);
    if (delta < 0)
        throw ImpossibleDoublet();
    const double root = std::sqrt(delta);
    const double c1BPlus = quotient(-b + root, 2 * a);
    const double c1BMinus = quotient(-b - root, 2 * a);
    const auto radiiOf = [&](double c1B) {
        const double c1A = K1 - K2 * c1B;
        return std::array<double, 4>{round3(quotient(1.0, c1A)), round3(quotient(1.0, c1A - cA)),
                                     round3(quotient(1.0, c1B)), round3(quotient(1.0, c1B - cB))};
    };
    // Crown in front (positive lens A) takes the minus root, flint in front the plus root.
    const bool crownInFront = s.PowerA > 0;
    t.radii[0] = radiiOf(crownInFront ? c1BMinus : c1BPlus);
    t.radii[1] = radiiOf(crownInFront ? c1BPlus : c1BMinus);

    const std::array<double, 4>& r = t.radii[0];
    s.DesignR1 = r[0];
    s.DesignR2 = r[1];
    s.DesignR3 = r[2];
    s.DesignR4 = r[3];
    s.PowerRatio = quotient(s.PowerB, s.PowerA);
    s.RadiusRatio = quotient(s.DesignR3, s.DesignR2);
    s.Diameter = in.diameter;
    s.EdgeThickPositive = in.edgeThickPositive;
    s.CentreThickNegative = in.centreThickNegative;
    return t;
}

// The lenses get their thicknesses and the air gap from the rim sags; then the real ray checks the
// focal data. Throws on an undefined sag or a failed ray.
void thickenAndCheck(DoubletDesign& d, int airGapBar) {
    DoubletState& s = d.state;
    WizardLens& lens = d.lens;
    std::array<double, 5> sag{};
    for (int i = 1; i <= 4; ++i)
        sag[static_cast<std::size_t>(i)] = lensRimSag(lens.radius[i], s.Diameter);
    d.lensThickness[0] = lensThickness(sag[1], sag[2], s.EdgeThickPositive, s.CentreThickNegative);
    d.lensThickness[1] = lensThickness(sag[3], sag[4], s.EdgeThickPositive, s.CentreThickNegative);
    s.AirGap = lensAirGap(sag[2], sag[3], airGapBar / 20.0);
    lens.thickness[1] = d.lensThickness[0].value;
    lens.thickness[2] = s.AirGap;
    lens.thickness[3] = d.lensThickness[1].value;
    lens.thickness[4] = 0.0;
    d.radiiTooShort = false;
    for (int i = 1; i <= lens.surfaceCount; ++i)
        if (std::abs(lens.radius[i]) < s.Diameter)
            d.radiiTooShort = true;
    d.focus = checkLensFocus(lens);
}

DoubletOutcome refused(const char* message) {
    DoubletOutcome out;
    out.message = message;
    return out;
}

} // namespace

std::array<std::array<double, 4>, 2> doubletBendings(const DoubletInputs& inputs) {
    return thinDoublet(inputs).radii;
}

DoubletOutcome calculateDoublet(const DoubletInputs& inputs, int airGapBar) {
    DoubletOutcome out;
    DoubletDesign& d = out.design;
    // A diameter of 0 divides by zero below and gets the input error; a negative one would bend the
    // other root and hand over a negative semi-diameter.
    if (inputs.diameter < 0)
        return refused(kLensWizardDiameterError);
    if (inputs.edgeThickPositive < 0 || inputs.centreThickNegative < 0)
        return refused(kLensWizardThicknessError);
    try {
        d.state = thinDoublet(inputs).state;
    } catch (const ImpossibleDoublet&) {
        return refused(kDoubletImpossible);
    } catch (const std::exception&) {
        return refused(kDoubletInputError);
    }
    const DoubletState& s = d.state;
    WizardLens& lens = d.lens;
    lens.surfaceCount = 4;
    lens.semiDiameter = inputs.diameter / 2;
    const double radii[] = {s.DesignR1, s.DesignR2, s.DesignR3, s.DesignR4};
    for (int i = 1; i <= 4; ++i)
        lens.radius[i] = radii[i - 1];
    for (int k = 0; k < 3; ++k) {
        lens.index[static_cast<std::size_t>(k)][1] = inputs.indexA[static_cast<std::size_t>(k)];
        lens.index[static_cast<std::size_t>(k)][2] = 1.0;
        lens.index[static_cast<std::size_t>(k)][3] = inputs.indexB[static_cast<std::size_t>(k)];
        lens.index[static_cast<std::size_t>(k)][4] = 1.0;
    }
    try {
        thickenAndCheck(d, airGapBar);
    } catch (const std::exception&) {
        return refused(kDoubletStepError);
    }
    out.valid = true;
    return out;
}

DoubletOutcome adjustDoublet(const DoubletDesign& current, DoubletBar bar, const DoubletBars& bars) {
    DoubletOutcome out;
    out.design = current;
    DoubletDesign& d = out.design;
    DoubletState& s = d.state;
    BoundedArray<double, 0, 6>& r = d.lens.radius;
    try {
        // Each R4 comes from the current R3 and lens B's current curvature.
        const auto rearOfLensB = [&] { r[4] = round3(quotient(1.0, quotient(1.0, r[3]) - s.CurvatureB)); };
        switch (bar) {
        case DoubletBar::R1:
            r[1] = finite(s.DesignR1 + bars.r1);
            r[2] = round3(quotient(1.0, quotient(1.0, r[1]) - s.CurvatureA));
            r[3] = round3(r[2] * (s.RadiusRatio + bars.r3r2 / 3000.0));
            rearOfLensB();
            break;
        case DoubletBar::AirGap:
            break; // the thick-lens step takes the bar's offset
        case DoubletBar::R3R2:
            r[3] = round3(r[2] * (s.RadiusRatio + bars.r3r2 / 3000.0));
            rearOfLensB();
            break;
        case DoubletBar::Power:
            s.CurvatureB = quotient(s.PowerA * (s.PowerRatio + bars.power / 3000.0), d.lens.index[0][3] - 1);
            rearOfLensB();
            break;
        }
        thickenAndCheck(d, bars.airGap);
    } catch (const std::exception&) {
        return refused(kDoubletStepError);
    }
    out.valid = true;
    return out;
}

} // namespace orvex::predesign
