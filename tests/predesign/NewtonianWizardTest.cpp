/*
 * Checks the Newtonian wizard. computeNewtonian turns the four boxes into numbers and formatted
 * labels, and newtonianHandover turns a valid result into three rows: screen, primary and
 * diagonal. An invalid result hands over nothing and keeps only the labels reached before the
 * failing step.
 */
#include "predesign/NewtonianWizard.h"
#include "HandoverExpect.h"

#include <gtest/gtest.h>

using namespace orvex::predesign;

namespace {
// The failure cases name the first three boxes F, D1 and E. The aperture ratio is 1000 / 200 =
// 5.00.
const NewtonianInputs kExample{1000, 200, 200, 20};
}

TEST(NewtonianWizard, WorkedExampleLabels) {
    const NewtonianResult r = computeNewtonian(kExample);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.labels.apertureRatio, "5.00");
    // The major axis is the minor axis times √2: 56 · 1.41421 = 79.196, shown as 79.20.
    EXPECT_EQ(r.labels.majorAxis, "79.20");
    EXPECT_EQ(r.labels.minorAxis, "56.00");
    EXPECT_EQ(r.labels.offset, "2.52");
    EXPECT_EQ(r.labels.obstruction, "28.00");
    // This matches the sagitta of the -2000 primary over its 100 semi-diameter: 100² / (2 · 2000)
    // = 2.5.
    EXPECT_EQ(r.labels.sagitta, "2.5000");
    EXPECT_DOUBLE_EQ(r.minorAxis, 56.0);
}

TEST(NewtonianWizard, WorkedExampleHandover) {
    const auto h = newtonianHandover(computeNewtonian(kExample));
    ASSERT_TRUE(h);
    // The primary radius -2000 is twice F, and its thickness -800 = -(1000 - 200) runs back to the
    // diagonal.
    expectRows(*h, {{
                       {"", " 28", " 0", " 828", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
                       {"AS", " 100", "-2000", "-800", "AIR (Negat)", "- 1", "CONIC"},
                       {"", " 39.5976", " 0", "0", "AIR (Posit)", "+ 1", "SPHERE"},
                   }});
    EXPECT_EQ(h->surface(1).surfaceType, kSurfaceObsScreen);
    EXPECT_EQ(h->surface(2).surfaceType, kSurfaceConic);
    EXPECT_EQ(h->surface(3).surfaceType, kSurfaceSphere);
    EXPECT_EQ(h->surface(2).conic, -1.0);
    EXPECT_EQ(h->surface(3).conic, 0.0);
    EXPECT_EQ(h->surface(2).medium, kMediumAirNegative);
    EXPECT_FALSE(h->surface(1).tiltA);
    EXPECT_FALSE(h->surface(2).tiltA);
    ASSERT_TRUE(h->surface(3).tiltA);
    // The diagonal's tilt is π/4 radians, that is 45°.
    EXPECT_EQ(*h->surface(3).tiltA, 0.7853981633974475);
    EXPECT_EQ(h->beamHalfDiameterText, " 100");
    EXPECT_EQ(h->fullFieldText, " 10");
    EXPECT_EQ(h->fieldPointText, (std::array<std::string, 3>{" 0", " 4", " 7"}));
}

TEST(NewtonianWizard, NegativeFocalLengthActsAsPositive) {
    NewtonianInputs negative = kExample;
    negative.focalLength = -1000;
    // The handovers compare equal as whole optionals, so a negative F acts through its magnitude
    // everywhere.
    EXPECT_EQ(newtonianHandover(computeNewtonian(negative)), newtonianHandover(computeNewtonian(kExample)));
    EXPECT_EQ(computeNewtonian(negative).labels.offset, "2.52");
}

TEST(NewtonianWizard, WithoutFieldTheDiagonalPassesOnlyTheAxialCone) {
    const NewtonianResult r = computeNewtonian({1000, 200, 200, 0});
    ASSERT_TRUE(r.valid);
    // With field 0 the minor axis is 200 · 200 / 1000 = 40.
    EXPECT_DOUBLE_EQ(r.minorAxis, 200.0 * 200.0 / 1000.0);
    EXPECT_EQ(r.labels.minorAxis, "40.00");
}

// The labels that the calculation reached before the failing step keep their new text.
TEST(NewtonianWizard, FailuresStopAtTheirStepAndHandOverNothing) {
    struct Case {
        NewtonianInputs in;
        const char* apertureRatio;
        const char* minorAxis;
        const char* majorAxis;
    };
    // With F = 0 the ratio 0 / 200 is still formatted as 0.00 before the diagonal step fails. D1 =
    // 0 already fails at the ratio.
    const Case cases[] = {
        {{0, 200, 200, 20}, "0.00", "", ""},                 // F = 0: the diagonal divides by F / D1
        {{1000, 0, 200, 20}, "", "", ""},                    // D1 = 0
        {{1000, 200, 1000, 20}, "5.00", "200.00", "282.84"}, // F = E: the offset divides by F - E
        {{}, "", "", ""},                                    // every box empty
    };
    for (const auto& c : cases) {
        const NewtonianResult r = computeNewtonian(c.in);
        EXPECT_FALSE(r.valid);
        EXPECT_EQ(r.message, "Data Input ERROR !");
        EXPECT_EQ(r.labels.apertureRatio, c.apertureRatio);
        EXPECT_EQ(r.labels.minorAxis, c.minorAxis);
        EXPECT_EQ(r.labels.majorAxis, c.majorAxis);
        EXPECT_EQ(r.labels.offset, "");
        EXPECT_FALSE(newtonianHandover(r));
    }
}
