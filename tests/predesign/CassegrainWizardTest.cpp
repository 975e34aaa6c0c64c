/*
 * Tests computeCassegrain on a worked example and cassegrainHandover, which turns a valid result
 * into three surface rows for a chosen variant. The labels are formatted text of the computed
 * values, while the handover keeps conics at full precision. Variants change only the surface type
 * words, surface types and conics of the primary and secondary. Invalid inputs stop the
 * computation at the failing step: labels past that step stay empty, and every variant's handover
 * is empty.
 */
#include "predesign/CassegrainWizard.h"
#include "HandoverExpect.h"

#include <gtest/gtest.h>

using namespace orvex::predesign;

namespace {
// The failure cases name the first three fields EFL, F1 and D1, and the fifth is fieldDiameter.
// The magnification EFL/F1 = 3000/1000 = 3 appears in the labels as "3.000".
const CassegrainInputs kExample{3000, 1000, 250, 200, 30};
}

TEST(CassegrainWizard, WorkedExampleLabels) {
    const CassegrainResult r = computeCassegrain(kExample);
    ASSERT_TRUE(r.valid);
    EXPECT_DOUBLE_EQ(r.separation, 700.0);
    EXPECT_DOUBLE_EQ(r.secondaryFocalLength, -450.0);
    EXPECT_DOUBLE_EQ(r.secondaryDiameter, 82.0);
    const CassegrainLabels& l = r.labels;
    // The expected values agree with each other: primary radius -2000 = -2*F1, secondary radius
    // -900 = 2*(-450), aperture ratio 12 = 3000/250, and obstruction 32.80 = 100*82/250.
    EXPECT_EQ(l.primaryRadius, "-2000.000");
    EXPECT_EQ(l.secondaryRadius, "-900.000");
    EXPECT_EQ(l.separation, "-700.000");
    EXPECT_EQ(l.secondaryDiameter, "82.00");
    EXPECT_EQ(l.obstruction, "32.80");
    EXPECT_EQ(l.baffleObstruction, "42.04");
    EXPECT_EQ(l.magnification, "3.000");
    EXPECT_EQ(l.backFocalLength, "900.000");
    EXPECT_EQ(l.apertureRatio, "12.00");
    EXPECT_EQ(l.shieldLengthSecondary, "96.29");
    EXPECT_EQ(l.shieldLengthPrimary, "344.72");
    EXPECT_EQ(l.shieldDiameterSecondary, "105.11");
    EXPECT_EQ(l.shieldDiameterPrimary, "61.47");
    // With m = 3, -((m+1)/(m-1))^2 = -(4/2)^2 = -4, the secondary conic that goes with a
    // paraboloidal primary.
    EXPECT_EQ(l.conics.secondaryForParaboloid, "-4.0000");
    EXPECT_EQ(l.conics.primaryForSphericalSecondary, "-0.6444");
    EXPECT_EQ(l.conics.aplanaticPrimary, "-1.0952");
    EXPECT_EQ(l.conics.aplanaticSecondary, "-5.0714");
    EXPECT_EQ(l.conics.secondaryForSphericalPrimary, "7.2500");
}

TEST(CassegrainWizard, RitcheyChretienHandover) {
    const CassegrainResult r = computeCassegrain(kExample);
    const auto h = cassegrainHandover(r, CassegrainVariant::RitcheyChretien);
    ASSERT_TRUE(h);
    // Surface 1 is the obstruction screen. Surface 2 is the primary as aperture stop, with radius
    // -2000 and thickness -700 in negative air. Surface 3 is the secondary, with radius -900.
    expectRows(*h, {{
                       {"", " 52.5548299572416", " 0", " 708.2", "AIR (Posit)", "+ 1", "OBS.SCREEN"},
                       {"AS", " 125", "-2000", "-700", "AIR (Negat)", "- 1", "CONIC"},
                       {"", " 41", "-900", "0", "AIR (Posit)", "+ 1", "CONIC"},
                   }});
    // Full precision, not the 4 decimals of the labels.
    EXPECT_NEAR(h->surface(2).conic, -23.0 / 21.0, 1e-12);
    EXPECT_NEAR(h->surface(3).conic, -71.0 / 14.0, 1e-12);
    EXPECT_EQ(h->surface(2).conic, r.conics.aplanaticPrimary);
    EXPECT_EQ(h->surface(3).conic, r.conics.aplanaticSecondary);
    // The Cassegrain secondary gets no tilt, unlike the Newtonian handover, whose surface 3
    // carries tiltA.
    EXPECT_FALSE(h->surface(3).tiltA);
    EXPECT_EQ(h->beamHalfDiameterText, " 125");
    EXPECT_EQ(h->fullFieldText, " 15");
    // The full field " 15" is half the field diameter of 30. The points 0, 6 and 10.5 are 0, 0.4
    // and 0.7 of it.
    EXPECT_EQ(h->fieldPointText, (std::array<std::string, 3>{" 0", " 6", " 10.5"}));
}

TEST(CassegrainWizard, VariantsDecideOnlyTypesAndConics) {
    const CassegrainResult r = computeCassegrain(kExample);
    struct Case {
        CassegrainVariant variant;
        const char* primaryWord;
        double primaryConic;
        const char* secondaryWord;
        double secondaryConic;
    };
    const Case cases[] = {
        {CassegrainVariant::Classical, "CONIC", -1.0, "CONIC", r.conics.secondaryForParaboloid},
        {CassegrainVariant::DallKirkham, "CONIC", r.conics.primaryForSphericalSecondary, "SPHERE", 0.0},
        {CassegrainVariant::RitcheyChretien, "CONIC", r.conics.aplanaticPrimary, "CONIC",
         r.conics.aplanaticSecondary},
        {CassegrainVariant::PressmannCamichel, "SPHERE", 0.0, "CONIC", r.conics.secondaryForSphericalPrimary},
    };
    // The Ritchey-Chretien handover serves as the reference for every cell that no variant may
    // change.
    const auto reference = cassegrainHandover(r, CassegrainVariant::RitcheyChretien);
    for (const auto& c : cases) {
        const auto h = cassegrainHandover(r, c.variant);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->surface(2).typeWord, c.primaryWord);
        EXPECT_EQ(h->surface(2).surfaceType,
                  std::string(c.primaryWord) == "CONIC" ? kSurfaceConic : kSurfaceSphere);
        EXPECT_EQ(h->surface(2).conic, c.primaryConic);
        EXPECT_EQ(h->surface(3).typeWord, c.secondaryWord);
        EXPECT_EQ(h->surface(3).surfaceType,
                  std::string(c.secondaryWord) == "CONIC" ? kSurfaceConic : kSurfaceSphere);
        EXPECT_EQ(h->surface(3).conic, c.secondaryConic);
        EXPECT_EQ(h->surface(1), reference->surface(1));
        // Cells 1 to 6 of both mirrors must match the reference, so a variant can differ only in
        // what the checks above cover.
        for (int column = 1; column <= 6; ++column) {
            EXPECT_EQ(h->surface(2).cell(column), reference->surface(2).cell(column));
            EXPECT_EQ(h->surface(3).cell(column), reference->surface(3).cell(column));
        }
    }
}

// A primary focal length of -1000 gives the same Classical handover as +1000, so only its
// magnitude counts.
TEST(CassegrainWizard, SignsOfTheFocalLengths) {
    CassegrainInputs negativePrimary = kExample;
    negativePrimary.primaryFocalLength = -1000;
    EXPECT_EQ(cassegrainHandover(computeCassegrain(negativePrimary), CassegrainVariant::Classical),
              cassegrainHandover(computeCassegrain(kExample), CassegrainVariant::Classical));

    // A negative effective focal length keeps its sign: m = -3 changes the layout.
    CassegrainInputs negativeEfl = kExample;
    negativeEfl.effectiveFocalLength = -3000;
    // A field of 0 is needed here: the same inputs with a field of 30 fail as "no real shield end"
    // in the failure cases below.
    negativeEfl.fieldDiameter = 0;
    const CassegrainResult r = computeCassegrain(negativeEfl);
    EXPECT_EQ(r.labels.magnification, "-3.000");
    EXPECT_DOUBLE_EQ(r.separation, 1600.0);
}

TEST(CassegrainWizard, FailuresStopAtTheirStepAndHandOverNothing) {
    struct Case {
        const char* what;
        CassegrainInputs in;
        const char* separationLabel; // written after the first-order layout
        const char* k1DallKirkham;   // written before the Ritchey-Chretien pair
        const char* k1RitcheyChretien;
    };
    // An empty expected label means its step was never reached. "S = 0" writes a separation of 0
    // and the Dall-Kirkham conic, then stops before the Ritchey-Chretien pair. "no real shield
    // end" gets through all the conics but writes no shield length.
    const Case cases[] = {
        {"m = 1", {1000, 1000, 250, 200, 30}, "", "", ""},
        {"m = -1", {-1000, 1000, 250, 200, 30}, "", "", ""},
        {"EFL = 0", {0, 1000, 250, 200, 30}, "", "", ""},
        {"F1 = 0", {3000, 0, 250, 200, 30}, "", "", ""},
        {"D1 = 0", {3000, 1000, 0, 200, 30}, "", "", ""},
        {"S = 0", {3000, 1000, 250, 3000, 30}, "0.000", "0.1852", ""},
        {"no real shield end", {-3000, 1000, 250, 200, 30}, "-1600.000", "-1.3556", "-0.9167"},
    };
    for (const auto& c : cases) {
        const CassegrainResult r = computeCassegrain(c.in);
        EXPECT_FALSE(r.valid) << c.what;
        EXPECT_EQ(r.message, "Data Input ERROR! ") << c.what;
        EXPECT_EQ(r.labels.separation, c.separationLabel) << c.what;
        EXPECT_EQ(r.labels.conics.primaryForSphericalSecondary, c.k1DallKirkham) << c.what;
        EXPECT_EQ(r.labels.conics.aplanaticPrimary, c.k1RitcheyChretien) << c.what;
        EXPECT_EQ(r.labels.shieldLengthSecondary, "") << c.what;
        for (auto v : {CassegrainVariant::Classical, CassegrainVariant::DallKirkham,
                       CassegrainVariant::RitcheyChretien, CassegrainVariant::PressmannCamichel})
            EXPECT_FALSE(cassegrainHandover(r, v)) << c.what;
    }
}
