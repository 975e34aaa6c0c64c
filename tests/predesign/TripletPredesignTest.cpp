#include "predesign/TripletPredesign.h"

#include "core/Errors.h"
#include "core/LensSystem.h"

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
constexpr LensIndices kBK7{1.51872, 1.52238, 1.51432};
constexpr LensIndices kF2{1.62408, 1.63208, 1.61503};
constexpr LensIndices kFK51{1.48794, 1.49056, 1.48480};
constexpr LensIndices kKZFS4{1.61664, 1.62300, 1.60922};
constexpr LensIndices kSF5{1.67764, 1.68647, 1.66561};
constexpr LensIndices kBAF2{1.43337, 1.43494, 1.43201};

TripletInputs inputs(LensIndices a, LensIndices b, LensIndices c, double focal = 100, double diameter = 20) {
    TripletInputs in;
    in.focalLength = focal;
    in.diameter = diameter;
    in.edgeThickPositive = 2;
    in.centreThickNegative = 3;
    in.lensA = a;
    in.lensB = b;
    in.lensC = c;
    return in;
}

double aDispersion(const LensIndices& n) {
    return (n.wl1 - n.wl2) / (n.wl1 - 1);
}
double bDispersion(const LensIndices& n) {
    return (n.wl3 - n.wl1) / (n.wl1 - 1);
}

// The Seidel spherical (SI) and coma (SII) terms of each face of thin lenses in contact, from a
// paraxial trace of the marginal ray (object at infinity) with the stop at the lenses, so that the chief
// ray meets every face on the axis and the refraction invariant of the chief ray is the same at all.
struct SeidelTerms {
    std::vector<double> spherical;
    std::vector<double> coma;
};

SeidelTerms seidelOfThinLenses(const std::array<double, 6>& faceCurvatures,
                               const std::array<double, 3>& index, double h) {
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
        LensIndices a, b, c;
        int signA, signB, signC;
    };
    const Case cases[] = {
        {"FK51 SF5 KZFS4", kFK51, kSF5, kKZFS4, 1, -1, -1},
        {"FK51 KZFS4 F2", kFK51, kKZFS4, kF2, 1, -1, 1},
        {"FK51 F2 KZFS4", kFK51, kF2, kKZFS4, 1, 1, -1},
        {"KZFS4 FK51 SF5", kKZFS4, kFK51, kSF5, -1, 1, -1},
        {"KZFS4 BK7 BAF2", kKZFS4, kBK7, kBAF2, -1, 1, 1},
        {"SF5 KZFS4 FK51", kSF5, kKZFS4, kFK51, -1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TripletDesign d = calculateTriplet(inputs(c.a, c.b, c.c), {});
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

        // The chosen root, and the other one, are free of third-order spherical aberration and coma; the
        // root follows the sign of lens A alone.
        const std::array<double, 3> n = {c.a.wl1, c.b.wl1, c.c.wl1};
        for (const TripletBending* b : {&d.bending, &d.otherBending}) {
            const SeidelTerms seidel = seidelOfThinLenses(faces(*b, st), n, 10);
            EXPECT_LT(relativeSum(seidel.spherical), 1e-9);
            EXPECT_LT(relativeSum(seidel.coma), 1e-9);
        }
        EXPECT_NE(d.bending.c1B, d.otherBending.c1B);
        EXPECT_EQ(d.rootSign, st.PowerA > 0 ? -1 : 1);
        EXPECT_DOUBLE_EQ(d.aberrationFactor, -100000); // h^4/u' = 10^4 / -0.1

        // Radii to 3 decimals; lens C's front face on lens B's rear face.
        const auto& R = d.surfaces.Radius;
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
        EXPECT_EQ(d.surfaces.Thickness[4], 0.0);
        EXPECT_EQ(d.surfaces.Thickness[6], 0.0);

        // The thick design stays near the entered focal length.
        EXPECT_NEAR(d.focus.Efl, 100, 10);
        EXPECT_NEAR(d.focus.FNumber, d.focus.Efl / 20, 1e-12);
    }
}

TEST(TripletPredesign, GlassChoicesWithoutApochromaticSplitAreRefused) {
    struct Case {
        const char* name;
        LensIndices a, b, c;
        const char* message;
    };
    const Case cases[] = {
        {"A and C of one glass", kFK51, kF2, kFK51, kTripletSameGlassACText},
        {"A and C of one WL1 index", kFK51, kF2, {kFK51.wl1, 1.5, 1.4}, kTripletSameGlassACText},
        {"B of the glass of A", kF2, kF2, kFK51, kTripletSameGlassBText},
        {"B of the glass of C", kFK51, kSF5, kSF5, kTripletSameGlassBText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            calculateTriplet(inputs(c.a, c.b, c.c), {});
            ADD_FAILURE() << "no error";
        } catch (const TripletGlassError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(TripletPredesign, BadInputsFailWithoutGlassMessage) {
    struct Case {
        const char* name;
        TripletInputs in;
    };
    TripletInputs zeroIndex = inputs(kFK51, kSF5, kKZFS4);
    zeroIndex.lensB.wl3 = 0;
    TripletInputs tooShort = inputs(kFK51, kSF5, kKZFS4, 100, 120); // radii shorter than D/2
    const Case cases[] = {
        {"no focal length", inputs(kFK51, kSF5, kKZFS4, 0)},
        {"no diameter", inputs(kFK51, kSF5, kKZFS4, 100, 0)},
        {"an empty index box", zeroIndex},
        {"an index of 1", inputs(kFK51, {1, 1, 1}, kKZFS4)},
        {"radii shorter than the half diameter", tooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            calculateTriplet(c.in, {});
            ADD_FAILURE() << "no error";
        } catch (const TripletGlassError&) {
            ADD_FAILURE() << "glass message";
        } catch (const OrvexError&) {
        }
    }
}

TEST(TripletPredesign, RadiusBarsKeepTheR5R4Offset) {
    const TripletDesign calculated = calculateTriplet(inputs(kFK51, kSF5, kKZFS4), {});
    TripletBarPositions bars;
    bars.R5R4 = 3000;
    TripletDesign d = calculated;
    adjustTriplet(TripletBar::R5R4, bars, d);
    const auto& R = d.surfaces.Radius;
    EXPECT_DOUBLE_EQ(R[5], 2 * R[4]);
    EXPECT_EQ(R[4], calculated.surfaces.Radius[4]);
    EXPECT_EQ(d.state.AirGap2, 0); // lens C's flatter front face parts from lens B towards the rim

    struct Step {
        TripletBar bar;
        int TripletBarPositions::*position;
        int value;
    };
    const Step steps[] = {{TripletBar::R1, &TripletBarPositions::R1, 20},
                          {TripletBar::R3R2, &TripletBarPositions::R3R2, -500},
                          {TripletBar::Power1, &TripletBarPositions::Power1, 300}};
    for (const Step& s : steps) {
        bars.*s.position = s.value;
        adjustTriplet(s.bar, bars, d);
        EXPECT_NEAR(R[5], 2 * R[4], 0.0005 + 1e-12);
        EXPECT_NEAR(R[6], 1 / (1 / R[5] - d.state.CurvatureC), 0.0005 + 1e-12);
    }
    EXPECT_EQ(R[1], calculated.state.DesignR1 + 20);
    EXPECT_DOUBLE_EQ(d.state.PowerB, d.state.PowerA * (d.state.PowerRatioBA + 0.15));
    EXPECT_EQ(d.state.PowerC, calculated.state.PowerC); // until the C/B bar moves

    // Every bar back at 0 returns to the calculated design (rear radii to within the rounding chain).
    bars = {};
    for (TripletBar bar : {TripletBar::R1, TripletBar::R3R2, TripletBar::R5R4, TripletBar::Power1})
        adjustTriplet(bar, bars, d);
    EXPECT_EQ(d.state.PowerB, calculated.state.PowerB);
    for (int i = 1; i <= 6; ++i)
        EXPECT_NEAR(R[i], calculated.surfaces.Radius[i], 0.002 * std::fabs(R[i]) + 0.002);
    EXPECT_EQ(d.state.DesignR3, calculated.state.DesignR3);
}

TEST(TripletPredesign, BarsAndTheirFailures) {
    const TripletDesign calculated = calculateTriplet(inputs(kFK51, kSF5, kKZFS4), {});

    TripletDesign d = calculated;
    TripletBarPositions bars;
    bars.Air1 = 100;
    adjustTriplet(TripletBar::Air1, bars, d);
    EXPECT_NEAR(d.state.AirGap1, calculated.state.AirGap1 + 5, 1e-12);
    bars.Air2 = 40;
    adjustTriplet(TripletBar::Air2, bars, d);
    EXPECT_NEAR(d.surfaces.Thickness[4], 2, 1e-12);

    bars = {};
    bars.Power2 = -200;
    d = calculated;
    adjustTriplet(TripletBar::Power2, bars, d);
    EXPECT_DOUBLE_EQ(d.state.PowerC, calculated.state.PowerB * (calculated.state.PowerRatioCB - 0.1));
    EXPECT_EQ(d.surfaces.Radius[5], calculated.surfaces.Radius[5]);
    EXPECT_NE(d.surfaces.Radius[6], calculated.surfaces.Radius[6]);

    // R1 brought to 0 divides by zero in the radius chain.
    bars = {};
    bars.R1 = static_cast<int>(-calculated.state.DesignR1);
    d = calculated;
    d.state.DesignR1 = std::round(d.state.DesignR1);
    EXPECT_THROW(adjustTriplet(TripletBar::R1, bars, d), OrvexError);

    // A first air gap so wide that the focal ray misses lens B.
    TripletDesign fast = calculateTriplet(inputs(kFK51, kSF5, kKZFS4, 20, 2), {});
    bars = {};
    bars.Air1 = 10000;
    EXPECT_THROW(adjustTriplet(TripletBar::Air1, bars, fast), RayFailureError);
}
