#include "predesign/TripletPredesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// Indices at the e, F and C lines.
using Glass = std::array<double, 3>;
constexpr Glass kBK7{1.51872, 1.52238, 1.51432};
constexpr Glass kF2{1.62408, 1.63208, 1.61503};
constexpr Glass kFK51{1.48794, 1.49056, 1.48480};
constexpr Glass kKZFS4{1.61664, 1.62300, 1.60922};
constexpr Glass kSF5{1.67764, 1.68647, 1.66561};
constexpr Glass kBAF2{1.43337, 1.43494, 1.43201};

TripletInputs inputs(Glass a, Glass b, Glass c, double focal = 100, double diameter = 20) {
    TripletInputs in;
    in.focalLength = focal;
    in.diameter = diameter;
    in.edgeThickPositive = 2;
    in.centreThickNegative = 3;
    in.indexA = a;
    in.indexB = b;
    in.indexC = c;
    return in;
}

TripletDesign calculated(const TripletInputs& in) {
    const TripletOutcome out = calculateTriplet(in, {});
    EXPECT_TRUE(out.valid) << out.message;
    return out.design;
}

// Moves `bar` and expects the design to take it.
void move(TripletDesign& d, TripletBar bar, const TripletBars& bars) {
    const TripletOutcome out = adjustTriplet(d, bar, bars);
    EXPECT_TRUE(out.valid) << out.message;
    d = out.design;
}

double aDispersion(const Glass& n) {
    return (n[0] - n[1]) / (n[0] - 1);
}

double bDispersion(const Glass& n) {
    return (n[2] - n[0]) / (n[0] - 1);
}

// The Seidel spherical (SI) and coma (SII) terms of each face of thin lenses in contact, from a
// paraxial trace of the marginal ray (object at infinity) with the stop at the lenses: the chief ray
// meets every face on the axis, so its refraction invariant is the same at all of them.
struct SeidelTerms {
    std::vector<double> spherical;
    std::vector<double> coma;
};

SeidelTerms seidelOfThinLenses(const std::array<double, 6>& faceCurvatures, const Glass& index, double h) {
    SeidelTerms terms;
    const double n[7] = {1, index[0], 1, index[1], 1, index[2], 1};
    double u = 0;
    for (int j = 0; j < 6; ++j) {
        const double invariant = n[j] * (h * faceCurvatures[j] + u);
        const double uAfter = (n[j] * u - h * (n[j + 1] - n[j]) * faceCurvatures[j]) / n[j + 1];
        const double change = uAfter / n[j + 1] - u / n[j];
        terms.spherical.push_back(-invariant * invariant * h * change);
        terms.coma.push_back(-invariant * h * change);
        u = uAfter;
    }
    return terms;
}

double relativeSum(const std::vector<double>& terms) {
    double sum = 0;
    double largest = 0;
    for (double t : terms) {
        sum += t;
        largest = std::max(largest, std::fabs(t));
    }
    return std::fabs(sum) / largest;
}

std::array<double, 6> faces(const TripletBending& b, const TripletState& st) {
    return {b.c1A, b.c1A - st.CurvatureA, b.c1B, b.c1B - st.CurvatureB, b.c1C, b.c1C - st.CurvatureC};
}

int sign(double v) {
    return v > 0 ? 1 : -1;
}

} // namespace

TEST(TripletPredesign, ApochromaticAplanaticForEveryLensForm) {
    struct Case {
        const char* name;
        Glass a, b, c;
        int signA, signB, signC;
        int rootSign; // of the chosen root in c1B = (-b +- sqrt(D)) / 2a, with a, b, c times h^4/u'
    };
    const Case cases[] = {
        {"FK51 SF5 KZFS4", kFK51, kSF5, kKZFS4, 1, -1, -1, -1},
        {"FK51 KZFS4 F2", kFK51, kKZFS4, kF2, 1, -1, 1, -1},
        {"FK51 F2 KZFS4", kFK51, kF2, kKZFS4, 1, 1, -1, -1},
        {"KZFS4 FK51 SF5", kKZFS4, kFK51, kSF5, -1, 1, -1, 1},
        {"KZFS4 BK7 BAF2", kKZFS4, kBK7, kBAF2, -1, 1, 1, 1},
        {"SF5 KZFS4 FK51", kSF5, kKZFS4, kFK51, -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TripletDesign d = calculated(inputs(c.a, c.b, c.c));
        const TripletState& st = d.state;
        EXPECT_EQ(sign(st.PowerA), c.signA);
        EXPECT_EQ(sign(st.PowerB), c.signB);
        EXPECT_EQ(sign(st.PowerC), c.signC);

        // Equal thin-lens power at the three wavelengths.
        EXPECT_NEAR(st.PowerA + st.PowerB + st.PowerC, 0.01, 1e-12 * 0.01);
        EXPECT_NEAR(aDispersion(c.a) * st.PowerA + aDispersion(c.b) * st.PowerB +
                        aDispersion(c.c) * st.PowerC,
                    0, 1e-12 * 0.01);
        EXPECT_NEAR(bDispersion(c.a) * st.PowerA + bDispersion(c.b) * st.PowerB +
                        bDispersion(c.c) * st.PowerC,
                    0, 1e-12 * 0.01);

        // Both roots are free of third-order spherical aberration and coma.
        for (const TripletBending* b : {&d.bending, &d.otherBending}) {
            const SeidelTerms seidel = seidelOfThinLenses(faces(*b, st), {c.a[0], c.b[0], c.c[0]}, 10);
            EXPECT_LT(relativeSum(seidel.spherical), 1e-9);
            EXPECT_LT(relativeSum(seidel.coma), 1e-9);
        }
        // The chosen root follows the sign of lens A alone. For these glasses the quadratic times
        // h^4/u' opens upwards (h^4/u' < 0 times a negative sum of G4 c terms), so its minus root is
        // the smaller one.
        EXPECT_DOUBLE_EQ(d.aberrationFactor, -100000); // h^4/u' = 10^4 / -0.1
        EXPECT_EQ(sign(d.bending.c1B - d.otherBending.c1B), c.rootSign);

        // Radii to 3 decimals; lens C's front face on lens B's rear face.
        const auto& R = d.lens.radius;
        EXPECT_NEAR(R[1], 1 / d.bending.c1A, 0.0005 + 1e-12);
        EXPECT_NEAR(R[3], 1 / d.bending.c1B, 0.0005 + 1e-12);
        for (int i = 1; i <= 6; ++i)
            EXPECT_DOUBLE_EQ(R[i] * 1000, std::round(R[i] * 1000));
        EXPECT_EQ(R[5], R[4]);
        EXPECT_EQ(st.RadiusRatio54, 1.0);
        EXPECT_DOUBLE_EQ(st.RadiusRatio32, R[3] / R[2]);
        EXPECT_NEAR(R[6], 1 / (1 / R[5] - st.CurvatureC), 0.0005 + 1e-12);

        // Lens B and lens C touch on the axis with the second air-gap bar at 0.
        EXPECT_EQ(st.AirGap2, 0.0);
        EXPECT_EQ(d.lens.thickness[4], 0.0);
        EXPECT_EQ(d.lens.thickness[6], 0.0);

        // The thick design stays near the entered focal length.
        EXPECT_NEAR(d.focus.efl, 100, 10);
        EXPECT_NEAR(d.focus.fNumber, d.focus.efl / 20, 1e-12);
    }
}

TEST(TripletPredesign, RefusalsAndTheirMessages) {
    struct Case {
        const char* name;
        TripletInputs in;
        const char* message;
    };
    TripletInputs emptyBox = inputs(kFK51, kSF5, kKZFS4);
    emptyBox.indexB[2] = 0;
    TripletInputs thinEdge = inputs(kFK51, kSF5, kKZFS4);
    thinEdge.edgeThickPositive = -2;
    TripletInputs thinCentre = inputs(kFK51, kSF5, kKZFS4);
    thinCentre.centreThickNegative = -2;
    const Case cases[] = {
        {"A and C of one glass", inputs(kFK51, kF2, kFK51), kTripletSameGlassAC},
        {"A and C of one WL1 index", inputs(kFK51, kF2, {kFK51[0], 1.5, 1.4}), kTripletSameGlassAC},
        {"B of the glass of A", inputs(kF2, kF2, kFK51), kTripletSameGlassB},
        {"B of the glass of C", inputs(kFK51, kSF5, kSF5), kTripletSameGlassB},
        {"no focal length", inputs(kFK51, kSF5, kKZFS4, 0), kTripletImpossible},
        {"no diameter", inputs(kFK51, kSF5, kKZFS4, 100, 0), kTripletImpossible},
        {"an empty index box", emptyBox, kTripletImpossible},
        {"an index of 1", inputs(kFK51, {1, 1, 1}, kKZFS4), kTripletImpossible},
        {"no glass chosen", inputs({0, 0, 0}, {0, 0, 0}, {0, 0, 0}), kTripletImpossible},
        {"radii shorter than the half diameter", inputs(kFK51, kSF5, kKZFS4, 100, 120),
         kTripletThickLensError},
        {"a negative diameter", inputs(kFK51, kSF5, kKZFS4, 100, -20), kLensWizardDiameterError},
        {"a negative edge thickness", thinEdge, kLensWizardThicknessError},
        {"a negative centre thickness", thinCentre, kLensWizardThicknessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TripletOutcome out = calculateTriplet(c.in, {});
        EXPECT_FALSE(out.valid);
        EXPECT_EQ(out.message, c.message);
    }
}

TEST(TripletPredesign, RadiusBarsKeepTheR5R4Offset) {
    const TripletDesign base = calculated(inputs(kFK51, kSF5, kKZFS4));
    TripletBars bars;
    bars.r5r4 = 3000;
    TripletDesign d = base;
    move(d, TripletBar::R5R4, bars);
    const auto& R = d.lens.radius;
    EXPECT_DOUBLE_EQ(R[5], 2 * R[4]);
    EXPECT_EQ(R[4], base.lens.radius[4]);
    EXPECT_EQ(d.state.AirGap2, 0); // lens C's flatter front face parts from lens B towards the rim

    struct Step {
        TripletBar bar;
        int TripletBars::*position;
        int value;
    };
    const Step steps[] = {{TripletBar::R1, &TripletBars::r1, 20},
                          {TripletBar::R3R2, &TripletBars::r3r2, -500},
                          {TripletBar::Power1, &TripletBars::power1, 300}};
    for (const Step& s : steps) {
        bars.*s.position = s.value;
        move(d, s.bar, bars);
        EXPECT_NEAR(R[5], 2 * R[4], 0.0005 + 1e-12);
        EXPECT_NEAR(R[6], 1 / (1 / R[5] - d.state.CurvatureC), 0.0005 + 1e-12);
    }
    EXPECT_EQ(R[1], base.state.DesignR1 + 20);
    EXPECT_DOUBLE_EQ(d.state.PowerB, d.state.PowerA * (d.state.PowerRatioBA + 0.15));
    EXPECT_EQ(d.state.PowerC, base.state.PowerC); // until the C/B bar moves

    // Every bar back at 0 returns to the calculated design (rear radii to within the rounding chain).
    bars = {};
    for (TripletBar bar : {TripletBar::R1, TripletBar::R3R2, TripletBar::R5R4, TripletBar::Power1})
        move(d, bar, bars);
    EXPECT_EQ(d.state.PowerB, base.state.PowerB);
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(R[i], base.lens.radius[i], 0.002 * std::fabs(R[i]) + 0.002);
    EXPECT_EQ(d.state.DesignR3, base.state.DesignR3);
}

TEST(TripletPredesign, BarsAndTheirRefusals) {
    const TripletDesign base = calculated(inputs(kFK51, kSF5, kKZFS4));

    TripletDesign d = base;
    TripletBars bars;
    bars.air1 = 100;
    move(d, TripletBar::Air1, bars);
    EXPECT_NEAR(d.state.AirGap1, base.state.AirGap1 + 5, 1e-12);
    bars.air2 = 40;
    move(d, TripletBar::Air2, bars);
    EXPECT_NEAR(d.lens.thickness[4], 2, 1e-12);

    bars = {};
    bars.power2 = -200;
    d = base;
    move(d, TripletBar::Power2, bars);
    EXPECT_DOUBLE_EQ(d.state.PowerC, base.state.PowerB * (base.state.PowerRatioCB - 0.1));
    EXPECT_EQ(d.lens.radius[5], base.lens.radius[5]);
    EXPECT_NE(d.lens.radius[6], base.lens.radius[6]);

    // A lens that the C/B bar drives to power 0 has faces of equal sag: it keeps the edge thickness
    // of the positive lenses, and no focal length to show.
    TripletDesign flat = base;
    flat.state.PowerRatioCB = 0.5;
    bars = {};
    bars.power2 = -1000;
    move(flat, TripletBar::Power2, bars);
    EXPECT_EQ(flat.state.PowerC, 0.0);
    EXPECT_EQ(flat.lens.radius[6], flat.lens.radius[5]);
    EXPECT_EQ(flat.lens.thickness[5], 2.0);
    EXPECT_EQ(tripletLabels(flat).thickness[2], "2.0000");
    EXPECT_EQ(tripletLabels(flat).focalLength[2], "");

    // Refused moves leave the design as it was, with the bar's message.
    TripletDesign whole = base;
    whole.state.DesignR1 = std::round(whole.state.DesignR1);
    TripletBars toZero;
    toZero.r1 = static_cast<int>(-whole.state.DesignR1); // R1 = 0 divides in the radius chain
    TripletBars tooShort;
    tooShort.r3r2 = -2900; // R3 a thirtieth of R2: shorter than D/2
    const TripletDesign fast = calculated(inputs(kFK51, kSF5, kKZFS4, 20, 2));
    TripletBars wideGap;
    wideGap.air1 = 10000; // the focal ray misses lens B
    TripletBars wideGap2;
    wideGap2.air2 = 10000;
    struct Case {
        const char* name;
        const TripletDesign& design;
        TripletBar bar;
        TripletBars bars;
        const char* message;
    };
    const Case cases[] = {
        {"R1 at 0", whole, TripletBar::R1, toZero, kTripletBarError},
        {"R3 too short", base, TripletBar::R3R2, tooShort, kTripletThickLensError},
        {"first gap", fast, TripletBar::Air1, wideGap, kTripletBarError},
        {"second gap", fast, TripletBar::Air2, wideGap2, kTripletBarError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TripletOutcome out = adjustTriplet(c.design, c.bar, c.bars);
        EXPECT_FALSE(out.valid);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.design.lens, c.design.lens);
        EXPECT_EQ(out.design.state, c.design.state);
    }
}
