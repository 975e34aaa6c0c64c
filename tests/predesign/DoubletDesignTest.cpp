/*
 * Tests calculateDoublet, which designs a two-lens doublet from a focal length, diameter,
 * thicknesses and three indices per glass. The result is an outcome holding a design with base
 * state values, 1-based radius and thickness arrays, and focal data from a real ray. The test also
 * covers refusals and their distinct messages, and the thickness and air-gap helpers. Further
 * tests cover adjustDoublet, which takes a calculated design plus bar settings and returns a tuned
 * design while keeping the base state, and lensZonalCheck on the thick lens.
 */
#include "predesign/DoubletDesign.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// A crown (lens A) and a flint (lens B) at the e, F and C lines.
constexpr std::array<double, 3> kCrown = {1.5168, 1.52238, 1.51432};
// The index order is e, F, C, so for each glass the F index is above and the C index below the e
// index.
constexpr std::array<double, 3> kFlint = {1.62004, 1.63208, 1.61503};

// The worked example has f = 100 and D = 20, i.e. f/5.
DoubletInputs worked() {
    DoubletInputs in;
    in.focalLength = 100;
    in.diameter = 20;
    in.edgeThickPositive = 1;
    in.centreThickNegative = 2;
    in.indexA = kCrown;
    in.indexB = kFlint;
    return in;
}

std::array<double, 4> radiiOf(const DoubletDesign& d) {
    return {d.lens.radius[1], d.lens.radius[2], d.lens.radius[3], d.lens.radius[4]};
}

} // namespace

TEST(DoubletDesign, CrownInFrontTakesTheMinusRootOfTheWorkedExample) {
    const DoubletOutcome out = calculateDoublet(worked(), 0);
    ASSERT_TRUE(out.valid) << out.message;
    const DoubletState& s = out.design.state;
    EXPECT_GT(s.PowerA, 0);
    // The thin powers add to 1/f = 1/100 = 0.01.
    EXPECT_NEAR(s.PowerA + s.PowerB, 0.01, 1e-15);
    // Exact equality shows the radii are rounded to three decimals. The design state holds the
    // same rounded values.
    EXPECT_EQ(radiiOf(out.design), (std::array<double, 4>{60.638, -35.444, -35.877, -148.363}));
    EXPECT_EQ((std::array<double, 4>{s.DesignR1, s.DesignR2, s.DesignR3, s.DesignR4}), radiiOf(out.design));
    // RadiusRatio is R3/R2. The R1 bar later uses it to derive R3 from R2.
    EXPECT_DOUBLE_EQ(s.RadiusRatio, -35.877 / -35.444);
    EXPECT_EQ(doubletBendings(worked())[1], (std::array<double, 4>{15.83, 54.151, 17.677, 12.87}));

    // The thick design stays close to the thin one; the real ray gives its focal data.
    EXPECT_NEAR(out.design.focus.efl, 100, 3);
    EXPECT_LT(out.design.focus.bfl, out.design.focus.efl);
    // The f-number is |efl|/diameter, and the semi-diameter is 20/2 = 10.
    EXPECT_DOUBLE_EQ(out.design.focus.fNumber, std::abs(out.design.focus.efl) / 20);
    EXPECT_DOUBLE_EQ(out.design.lens.semiDiameter, 10);
    EXPECT_FALSE(out.design.radiiTooShort);
}

TEST(DoubletDesign, FlintInFrontTakesThePlusRoot) {
    DoubletInputs in = worked();
    // After the swap lens A is the flint, so its power is negative.
    std::swap(in.indexA, in.indexB);
    const DoubletOutcome out = calculateDoublet(in, 0);
    ASSERT_TRUE(out.valid) << out.message;
    EXPECT_LT(out.design.state.PowerA, 0);
    EXPECT_NEAR(out.design.focus.efl, 100, 5);
}

TEST(DoubletDesign, RefusesInputsItCannotDesignFromAndWritesNothing) {
    struct Case {
        const char* what;
        DoubletInputs inputs;
        const char* message;
    };
    std::vector<Case> cases;
    DoubletInputs in = worked();
    // Lens B is built so that (nF-ne)/(ne-1) and (nC-ne)/(ne-1) equal the crown's, which gives
    // both glasses the same relative dispersion.
    in.indexB = {1.62004, 1.62004 + (kCrown[1] - kCrown[0]) * 0.62004 / 0.5168,
                 1.62004 + (kCrown[2] - kCrown[0]) * 0.62004 / 0.5168};
    cases.push_back({"equal dispersion of both glasses", in, kDoubletInputError});
    in = worked();
    in.focalLength = 0;
    cases.push_back({"empty focal length", in, kDoubletInputError});
    in = worked();
    in.diameter = 0;
    cases.push_back({"empty diameter", in, kDoubletInputError});
    in = worked();
    in.indexB[2] = 0;
    cases.push_back({"empty WL3 index of lens B", in, kDoubletInputError});
    in = worked();
    in.indexA[0] = 1;
    cases.push_back({"index 1", in, kDoubletInputError});
    in = worked();
    // Radii near 35 mm are shorter than the half diameter of 75 mm, which is a step error rather
    // than an input error.
    in.diameter = 150;
    cases.push_back({"radii shorter than half the diameter", in, kDoubletStepError});
    in = worked();
    in.diameter = -20;
    // Negative diameters and thicknesses get their own lens-wizard messages, while zero values
    // count as empty input.
    cases.push_back({"a negative diameter", in, kLensWizardDiameterError});
    in = worked();
    in.edgeThickPositive = -1;
    cases.push_back({"a negative edge thickness", in, kLensWizardThicknessError});
    in = worked();
    in.centreThickNegative = -1;
    cases.push_back({"a negative centre thickness", in, kLensWizardThicknessError});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DoubletOutcome out = calculateDoublet(c.inputs, 0);
        EXPECT_FALSE(out.valid);
        EXPECT_EQ(out.message, c.message);
    }
}

TEST(DoubletDesign, ANegativeDiscriminantIsAnImpossibleComputation) {
    // A dense glass of low dispersion behind a light crown of higher dispersion: no bending removes
    // both coma and spherical aberration.
    DoubletInputs in = worked();
    in.indexA = {1.5, 1.506, 1.496};
    in.indexB = {1.9, 1.909, 1.894};
    const DoubletOutcome out = calculateDoublet(in, 0);
    EXPECT_FALSE(out.valid);
    EXPECT_EQ(out.message, kDoubletImpossible);
}

TEST(DoubletDesign, RadiiShorterThanTheDiameterWarnButTheDesignStands) {
    DoubletInputs in = worked();
    in.diameter = 45; // R2 and R3 near 35 mm: longer than D/2, shorter than D
    const DoubletOutcome out = calculateDoublet(in, 0);
    ASSERT_TRUE(out.valid) << out.message;
    EXPECT_TRUE(out.design.radiiTooShort);
    EXPECT_GT(out.design.lens.thickness[1], 0);
}

TEST(DoubletDesign, ThicknessAndAirGapRules) {
    struct Case {
        double front, rear, expected;
    };
    // A front sag above the rear gives the edge thickness plus the sag difference: 1 + (2.0 - 0.5)
    // = 2.5. A rear sag above the front gives the centre thickness, 2. Equal sags use the first
    // rule: 1 + 0 = 1.
    const Case lenses[] = {{2.0, 0.5, 1 + 1.5}, {0.5, 2.0, 2}, {0.7, 0.7, 1}}; // equal sags: positive rule
    for (const Case& c : lenses) {
        const LensThickness t = lensThickness(c.front, c.rear, 1, 2);
        EXPECT_DOUBLE_EQ(t.value, c.expected);
        EXPECT_FALSE(t.text.empty());
    }
    // 2.123456 + 1 = 3.123456, and the text shows it to four decimals as "3.1235".
    EXPECT_EQ(lensThickness(2.123456, 0, 1, 2).text, "3.1235");
    EXPECT_DOUBLE_EQ(lensAirGap(0.5, 0.2, 0), 0.3);   // the faces would meet at the rim
    EXPECT_DOUBLE_EQ(lensAirGap(0.2, 0.5, 0), 0);     // they touch on the axis
    EXPECT_DOUBLE_EQ(lensAirGap(0.4, 0.4, 1.5), 1.5); // equal sags: the bar's offset
}

TEST(DoubletDesign, BarsTuneFromTheCalculatedDesign) {
    const DoubletDesign base = calculateDoublet(worked(), 0).design;
    const DoubletState& s = base.state;

    DoubletBars bars;
    bars.r1 = 20;
    const DoubletOutcome r1 = adjustDoublet(base, DoubletBar::R1, bars);
    ASSERT_TRUE(r1.valid);
    // R2 is expected from the new R1 with lens A's curvature kept, 1/R2 = 1/R1 - CurvatureA,
    // rounded to 0.001. R3 is then R2 times RadiusRatio, again rounded.
    const double r2 = std::round(1 / (1 / (s.DesignR1 + 20) - s.CurvatureA) * 1000) / 1000;
    EXPECT_DOUBLE_EQ(r1.design.lens.radius[1], s.DesignR1 + 20);
    EXPECT_NEAR(r1.design.lens.radius[2], r2, 1e-12);
    EXPECT_NEAR(r1.design.lens.radius[3], std::round(r2 * s.RadiusRatio * 1000) / 1000, 1e-12);

    // Restore: the bar back at 0 gives the radii derived from DesignR1 again, up to the rounding of the
    // derived radii, which the long R4 magnifies.
    bars.r1 = 0;
    const DoubletOutcome restored = adjustDoublet(r1.design, DoubletBar::R1, bars);
    ASSERT_TRUE(restored.valid);
    EXPECT_EQ(restored.design.lens.radius[1], base.lens.radius[1]);
    for (int i = 2; i <= 3; ++i)
        EXPECT_NEAR(restored.design.lens.radius[i], base.lens.radius[i], 0.0015) << i;
    EXPECT_NEAR(restored.design.lens.radius[4], base.lens.radius[4], 0.02);

    bars.airGap = 100;
    const DoubletOutcome air = adjustDoublet(base, DoubletBar::AirGap, bars);
    ASSERT_TRUE(air.valid);
    // A bar setting of 100 widens the air gap by 5 mm.
    EXPECT_NEAR(air.design.lens.thickness[2] - base.lens.thickness[2], 5, 1e-12);

    bars = {};
    bars.power = 300;
    // The power bar changes only R4, and therefore the focal length.
    const DoubletOutcome power = adjustDoublet(base, DoubletBar::Power, bars);
    ASSERT_TRUE(power.valid);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(power.design.lens.radius[i], base.lens.radius[i]);
    EXPECT_NE(power.design.lens.radius[4], base.lens.radius[4]);
    EXPECT_NE(power.design.focus.efl, base.focus.efl);
    EXPECT_EQ(power.design.state.DesignR4, s.DesignR4); // the base values stay

    bars = {};
    bars.r1 = static_cast<int>(-s.DesignR1 + 0.638); // R1 = 0
    const DoubletOutcome failed = adjustDoublet(base, DoubletBar::R1, bars);
    EXPECT_FALSE(failed.valid);
    EXPECT_EQ(failed.message, kDoubletStepError);
}

TEST(DoubletDesign, AirGapAtBarZeroIsTheRimContactGap) {
    // The worked example touches on the axis; a stronger R3 makes the faces meet at the rim instead.
    const DoubletDesign axial = calculateDoublet(worked(), 0).design;
    // The worked design touches on the axis, so its air gap is 0. The R3R2 bar then makes R3 meet
    // R2 at the rim.
    EXPECT_EQ(axial.lens.thickness[2], 0.0);
    DoubletBars bars;
    bars.r3r2 = -90;
    const DoubletDesign rim = adjustDoublet(axial, DoubletBar::R3R2, bars).design;
    const double sag2 = lensRimSag(rim.lens.radius[2], 20);
    const double sag3 = lensRimSag(rim.lens.radius[3], 20);
    ASSERT_GT(sag2, sag3);
    // The expected gap is the rim sag difference rounded to four decimals.
    EXPECT_NEAR(rim.lens.thickness[2], std::round((sag2 - sag3) * 1e4) / 1e4, 1e-12);
}

TEST(DoubletDesign, ZonalCheckOfTheThickDesign) {
    const DoubletDesign d = calculateDoublet(worked(), 0).design;
    const ZonalCheck check = lensZonalCheck(d.lens);
    ASSERT_TRUE(check.valid) << check.message;
    // Zone 0 of the first wavelength has no longitudinal aberration. Zone 10 is the marginal zone
    // checked below.
    EXPECT_EQ(check.zones.LSAWL(1)[0], 0.0);
    EXPECT_NE(check.zones.LSAWL(2)[0], 0.0) << "the blue side starts at its axial colour";
    // An aplanatic doublet of f/5 keeps its marginal LSA and OSC small.
    EXPECT_LT(std::abs(check.zones.LSAWL(1)[10]), 0.05);
    EXPECT_LT(std::abs(check.zones.OSCWL(1)[10]), 1e-3);

    WizardLens tooWide = d.lens;
    tooWide.semiDiameter = 40; // the outer zones miss R2 and R3
    const ZonalCheck failed = lensZonalCheck(tooWide);
    EXPECT_FALSE(failed.valid);
    EXPECT_FALSE(failed.message.empty());
}
