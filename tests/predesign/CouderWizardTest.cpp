/*
 * Tests computeCouder on two worked examples and the rounding behind its obstruction label. It
 * also tests couderHandover, which builds an on-axis three-surface layout, and the failure cases.
 * The inputs are, in order, effective focal length, obstruction percent and primary diameter, as
 * the failure cases show. A failure leaves the labels empty from the failing step on and produces
 * no handover.
 */
#include "predesign/CouderWizard.h"
#include "HandoverExpect.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace orvex::predesign;

TEST(CouderWizard, WorkedExamplesLabels) {
    using Labels = std::array<std::string, 10>;
    // Packs the ten labels into one array, so a single EXPECT_EQ compares all of them and prints
    // the whole set on a mismatch.
    const auto shown = [](const CouderLabels& l) {
        return Labels{l.primaryRadius,
                      l.secondaryRadius,
                      l.separation,
                      l.secondaryDiameter,
                      l.magnification,
                      l.backFocalLength,
                      l.obstruction,
                      l.apertureRatio,
                      l.k1,
                      l.k2};
    };
    struct Case {
        CouderInputs in;
        Labels labels;
    };
    // With D1 = 200, an obstruction of 30 % gives a secondary diameter of 60 and 20 % gives 40.
    // The aperture ratio 5.00 is 1000/200.
    const Case cases[] = {
        {{1000, 30, 200},
         {"-5714.286", "923.078", "-2000", "60", "0.35", "300.000", "30.00", "5.00", "-7.99709", "-0.67228"}},
        {{1000, 20, 200},
         {"-5000.000", "666.666", "-2000", "40", "0.4", "200.000", "20.00", "5.00", "-4.125", "-0.81481"}},
    };
    for (const auto& c : cases) {
        const CouderResult r = computeCouder(c.in);
        ASSERT_TRUE(r.valid);
        EXPECT_EQ(shown(r.labels), c.labels) << c.in.obstructionPercent;
    }
    const CouderResult r = computeCouder({1000, 30, 200});
    // DOUBLE_EQ against 2857.143 shows the focal length is kept rounded to three decimals. The
    // primary radius label -5714.286 is -2 times that value.
    EXPECT_DOUBLE_EQ(r.primaryFocalLength, 2857.143);
    EXPECT_DOUBLE_EQ(r.secondaryFocalLength, -461.539);
    EXPECT_NEAR(r.imageDistance, -300.0002, 1e-4);
}

// The obstruction label repeats the entered one through the rounded D2.
TEST(CouderWizard, ObstructionLabelFollowsTheRoundedSecondary) {
    // 33.3 % of 200 gives a secondary diameter of 66.6. The obstruction label is then 100*66.6/200
    // = 33.30.
    const CouderResult r = computeCouder({1000, 33.3, 200});
    EXPECT_EQ(r.labels.secondaryDiameter, "66.6");
    EXPECT_EQ(r.labels.obstruction, "33.30");
}

TEST(CouderWizard, HandoverIsOnAxis) {
    const auto h = couderHandover(computeCouder({1000, 30, 200}));
    ASSERT_TRUE(h);
    expectRows(*h, {{
                       {"", " 30", " 0", " 2015", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
                       {"AS", " 100", "-5714.286", "-2000", "AIR (Negat)", "- 1", "CONIC"},
                       {"", " 30", " 923.078", "0", "AIR (Posit)", "+ 1", "CONIC"},
                   }});
    // Exact equality with the five-decimal label values shows this handover passes the rounded
    // conics on, unlike the Cassegrain one.
    EXPECT_EQ(h->surface(2).conic, -7.99709);
    EXPECT_EQ(h->surface(3).conic, -0.67228);
    EXPECT_EQ(h->beamHalfDiameterText, " 100");
    // The field is given as an image height of 0, so all three field points are on axis.
    EXPECT_TRUE(h->fieldAsImageHeight);
    EXPECT_EQ(h->fullFieldText, " 0");
    EXPECT_EQ(h->fieldPointText, (std::array<std::string, 3>{" 0", " 0", " 0"}));
}

TEST(CouderWizard, FailuresStopAtTheirStepAndHandOverNothing) {
    struct Case {
        const char* what;
        CouderInputs in;
        const char* backFocalLength; // the last label before the obstruction
    };
    // Only "D1 = 0" gets as far as writing the back focal length "300.000", so D1 is checked later
    // than the other inputs. The empty boxes {} are value-initialized zeros.
    const Case cases[] = {
        {"empty boxes", {}, ""},
        {"obstruction 100", {1000, 100, 200}, ""},
        {"obstruction -100", {1000, -100, 200}, ""},
        {"EFL = 0", {0, 30, 200}, ""},
        {"obstruction 0", {1000, 0, 200}, ""},
        {"D1 = 0", {1000, 30, 0}, "300.000"},
    };
    for (const auto& c : cases) {
        const CouderResult r = computeCouder(c.in);
        EXPECT_FALSE(r.valid) << c.what;
        EXPECT_EQ(r.message, "Data Input ERROR! ") << c.what;
        EXPECT_EQ(r.labels.backFocalLength, c.backFocalLength) << c.what;
        EXPECT_EQ(r.labels.obstruction, "") << c.what;
        EXPECT_EQ(r.labels.k1, "") << c.what;
        EXPECT_FALSE(couderHandover(r)) << c.what;
    }
}
