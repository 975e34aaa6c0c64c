/*
 * Tests computeGregorian on a worked example with and without a field, and gregorianHandover for
 * its four variants. The variants differ only in the mirrors' type words, surface types and
 * conics. A negative primary focal length acts like a positive one. Invalid inputs stop at their
 * step, leave the later labels empty and produce no handover for any variant.
 */
#include "predesign/GregorianWizard.h"
#include "HandoverExpect.h"

#include <gtest/gtest.h>

using namespace orvex::predesign;

namespace {
// The failure cases name the first three fields EFL, F1 and D1. The magnification is -EFL/F1 =
// -3000/600 = -5, and EFL = F1 gives m = -1.
const GregorianInputs kExample{3000, 600, 250, 100, 20};
}

TEST(GregorianWizard, WorkedExampleLabels) {
    struct Case {
        double fieldDiameter;
        const char* secondaryDiameter;
        const char* obstruction;
    };
    // Only D2 and the obstruction depend on the field.
    for (const Case& c : {Case{20, "78.08", "31.23"}, Case{0, "72.92", "29.17"}}) {
        GregorianInputs in = kExample;
        in.fieldDiameter = c.fieldDiameter;
        const GregorianResult r = computeGregorian(in);
        ASSERT_TRUE(r.valid);
        EXPECT_DOUBLE_EQ(r.magnification, -5.0);
        EXPECT_DOUBLE_EQ(r.separation, 775.0);
        EXPECT_DOUBLE_EQ(r.secondaryFocalLength, 145.833);
        const GregorianLabels& l = r.labels;
        // The primary radius -1200 is -2*600, the secondary radius 291.666 is 2*145.833, and the
        // aperture ratio 12 is 3000/250.
        EXPECT_EQ(l.primaryRadius, "-1200.000");
        EXPECT_EQ(l.secondaryRadius, "291.666");
        EXPECT_EQ(l.separation, "-775.000");
        EXPECT_EQ(l.secondaryDiameter, c.secondaryDiameter);
        EXPECT_EQ(l.focusDistance, "175.00");
        EXPECT_EQ(l.magnification, "-5.000");
        EXPECT_EQ(l.backFocalLength, "875.000");
        EXPECT_EQ(l.obstruction, c.obstruction);
        EXPECT_EQ(l.apertureRatio, "12.00");
        // With m = -5, -((m+1)/(m-1))^2 = -(4/6)^2 = -4/9, which the label rounds to -0.4444.
        EXPECT_EQ(l.conics.secondaryForParaboloid, "-0.4444");
        EXPECT_EQ(l.conics.aplanaticPrimary, "-0.9819");
        EXPECT_EQ(l.conics.aplanaticSecondary, "-0.4803");
        EXPECT_EQ(l.conics.secondaryForSphericalPrimary, "-2.4286");
        EXPECT_EQ(l.conics.primaryForSphericalSecondary, "-1.2240");
    }
}

TEST(GregorianWizard, HandoverOfEachVariant) {
    const GregorianResult r = computeGregorian(kExample);
    struct Case {
        GregorianVariant variant;
        const char* primaryWord;
        double primaryConic;
        const char* secondaryWord;
        double secondaryConic;
    };
    const Case cases[] = {
        {GregorianVariant::Classic, "CONIC", -1.0, "CONIC", r.conics.secondaryForParaboloid},
        {GregorianVariant::Aplanatic, "CONIC", r.conics.aplanaticPrimary, "CONIC",
         r.conics.aplanaticSecondary},
        {GregorianVariant::SphericalPrimary, "SPHERE", 0.0, "CONIC", r.conics.secondaryForSphericalPrimary},
        {GregorianVariant::SphericalSecondary, "CONIC", r.conics.primaryForSphericalSecondary, "SPHERE", 0.0},
    };
    for (const auto& c : cases) {
        const auto h = gregorianHandover(r, c.variant);
        ASSERT_TRUE(h);
        // The rows are the same for every variant except the type words of surfaces 2 and 3.
        expectRows(*h, {{
                           {"", " 39.04", " 0", " 794.52", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
                           {"AS", " 125", "-1200", "-775", "AIR (Negat)", "- 1", c.primaryWord},
                           {"", " 39.04", " 291.666", "0", "AIR (Posit)", "+ 1", c.secondaryWord},
                       }});
        EXPECT_EQ(h->surface(2).surfaceType,
                  std::string(c.primaryWord) == "CONIC" ? kSurfaceConic : kSurfaceSphere);
        EXPECT_EQ(h->surface(3).surfaceType,
                  std::string(c.secondaryWord) == "CONIC" ? kSurfaceConic : kSurfaceSphere);
        EXPECT_EQ(h->surface(2).conic, c.primaryConic);
        EXPECT_EQ(h->surface(3).conic, c.secondaryConic);
        EXPECT_EQ(h->beamHalfDiameterText, " 125");
        // The full field " 10" is half the field diameter of 20. The points 0, 4 and 7 are 0, 0.4
        // and 0.7 of it.
        EXPECT_EQ(h->fullFieldText, " 10");
        EXPECT_EQ(h->fieldPointText, (std::array<std::string, 3>{" 0", " 4", " 7"}));
    }
    EXPECT_NEAR(r.conics.secondaryForParaboloid, -4.0 / 9.0, 1e-15);
}

TEST(GregorianWizard, NegativePrimaryFocalLengthActsAsPositive) {
    GregorianInputs negative = kExample;
    negative.primaryFocalLength = -600;
    EXPECT_EQ(gregorianHandover(computeGregorian(negative), GregorianVariant::Aplanatic),
              gregorianHandover(computeGregorian(kExample), GregorianVariant::Aplanatic));
}

TEST(GregorianWizard, FailuresStopAtTheirStepAndHandOverNothing) {
    struct Case {
        const char* what;
        GregorianInputs in;
        const char* separationLabel;
        const char* k1SphericalSecondary; // shown before the aplanatic pair
        const char* k1Aplanatic;          // shown before the spherical-primary secondary
    };
    // The steps run in order: separation, the conic for a spherical secondary, the aplanatic pair,
    // then the secondary for a spherical primary. "S = 0" stops after the first conic. "S = F1"
    // gets through the aplanatic pair and fails at the last step.
    const Case cases[] = {
        {"empty boxes", {}, "", "", ""},
        {"F1 = 0", {3000, 0, 250, 100, 20}, "", "", ""},
        {"m = -1", {600, 600, 250, 100, 20}, "", "", ""},
        {"m = 1", {-600, 600, 250, 100, 20}, "", "", ""},
        {"EFL = 0", {0, 600, 250, 100, 20}, "", "", ""},
        {"D1 = 0", {3000, 600, 0, 100, 20}, "", "", ""},
        {"S = 0", {3000, 600, 250, -3000, 20}, "0.000", "-0.2320", ""},
        {"S = F1", {3000, 600, 250, -600, 20}, "-600.000", "-1.0000", "-1.0000"},
    };
    for (const auto& c : cases) {
        const GregorianResult r = computeGregorian(c.in);
        EXPECT_FALSE(r.valid) << c.what;
        EXPECT_EQ(r.message, "Data Input ERROR! ") << c.what;
        EXPECT_EQ(r.labels.separation, c.separationLabel) << c.what;
        EXPECT_EQ(r.labels.conics.primaryForSphericalSecondary, c.k1SphericalSecondary) << c.what;
        EXPECT_EQ(r.labels.conics.aplanaticPrimary, c.k1Aplanatic) << c.what;
        EXPECT_EQ(r.labels.conics.secondaryForSphericalPrimary, "") << c.what;
        for (auto v : {GregorianVariant::Classic, GregorianVariant::Aplanatic,
                       GregorianVariant::SphericalPrimary, GregorianVariant::SphericalSecondary})
            EXPECT_FALSE(gregorianHandover(r, v)) << c.what;
    }
}
