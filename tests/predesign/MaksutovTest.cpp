/*
 * Checks the Maksutov camera and Maksutov-Cassegrain predesign steps against worked numbers.
 * Inputs go through computeMaksutov, or through computeCassegrainStep and then
 * computeMakCassMeniscus. The valid result feeds a LensSystem built with optional MaksutovTuning
 * bar offsets, and that design is traced zonally and turned into a PredesignHandover grid. Design
 * and handover both take an already computed result, so each test checks valid before building.
 * Refused inputs must give an invalid result with their exact message text.
 */
#include "predesign/Maksutov.h"
#include "predesign/WizardNumbers.h"
#include "predesign/WizardZonalCheck.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// The failure cases below name the first box F1, the fourth the meniscus thickness t and the fifth
// the index n. This index is the first entry of kBk7.
const MaksutovInputs kCamera{500, 100, 20, 10, 1.5168};
// The first two boxes give the magnification 1500 / 400 = 3.75 in computeCassegrainStep, and equal
// boxes (m = 1) are refused.
const MakCassInputs kCassegrain{1500, 400, 100, 20, 100};
const MeniscusIndices kBk7{1.5168, 1.5224, 1.5143};

// The corrector glass for the handovers is a catalogue word, a glass name, three indices and three
// wavelengths in micrometres, with the indices in the same order as kBk7.
CorrectorGlass bk7() {
    return {"SCHOTT", "N-BK7", {1.5168, 1.5224, 1.5143}, {0.54607f, 0.48613f, 0.65627f}};
}

// Rows are surfaces counted from 1. In the checks below, column 1 holds the stop mark, 2 the
// semi-diameter (64.45 is half of 128.9), 3 the radius, 4 the thickness, 6 the index sign and 7
// the type word.
std::string cell(const PredesignHandover& h, int row, int column) {
    return h.surface(row).cell(column);
}

} // namespace

TEST(Maksutov, CameraWorkedExample) {
    const MaksutovResult r = computeMaksutov(kCamera);
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.meniscus.coarseShape, 63);
    EXPECT_NEAR(r.meniscus.bestShape, 62.571, 1e-9);
    // The radii are compared as three-decimal text, and the untuned design below takes them
    // rounded the same way (Radius[1] is exactly -178.507).
    EXPECT_EQ(decimalsText(r.meniscus.r1, 3), "-178.507");
    EXPECT_EQ(decimalsText(r.meniscus.r2, 3), "-184.306");
    // With the untuned mirror radius -1000, this agrees with 100 + 2 · 693.78 · 10 / 500 =
    // 127.7512, kept to two decimals.
    EXPECT_DOUBLE_EQ(r.meniscus.distance, 693.78);
    EXPECT_DOUBLE_EQ(r.mirrorDiameter, 127.75);
    // Before the factor, the radii meet the achromatism of a thick meniscus: |R2 - R1| = t (n² - 1) / n².
    const std::array<double, 2> bare = meniscusRadii(r.meniscus, 1.5168, 1.0);
    EXPECT_NEAR(std::fabs(bare[1] - bare[0]), 10 * (1.5168 * 1.5168 - 1) / (1.5168 * 1.5168), 1e-9);
    // bestShape is (R2 + R1) / (R2 - R1) of the bare radii, so together with the thickness it
    // fixes both radii.
    EXPECT_NEAR((bare[1] + bare[0]) / (bare[1] - bare[0]), r.meniscus.bestShape, 1e-9);

    // The same boxes give the same result; the design with the bars at their start traces.
    const MaksutovResult again = computeMaksutov(kCamera);
    EXPECT_EQ(again.meniscus.bestShape, r.meniscus.bestShape);
    EXPECT_EQ(again.meniscus.distRatio, r.meniscus.distRatio);
    // Empty tuning keeps every bar at its start: the radii are rounded, the mirror radius is
    // -1000, and the meniscus-to-mirror gap is 500 · distRatio = 693.78.
    const LensSystem design = maksutovDesign(r, kBk7, {});
    EXPECT_EQ(design.Radius[1], -178.507);
    EXPECT_EQ(design.Thickness[2], 500 * r.meniscus.distRatio);
    EXPECT_EQ(design.Radius[3], -1000);
    const ZonalCheck check = traceZonalCheck(design, 50);
    ASSERT_TRUE(check.valid) << check.message;
    // The meniscus weakened by 2.5 % leaves the spherical aberration of a camera of about f/5 small.
    EXPECT_LT(zonalCheckMaxLsa(check.zones), 0.5);
    // The tolerance of 25 lets the meniscus move the traced focal length off the mirror's 500.
    EXPECT_NEAR(check.Efl, -500, 25);
}

TEST(Maksutov, BarsRetuneTheDesignAndTheHandoverTakesWhatIsTraced) {
    const MaksutovResult r = computeMaksutov(kCamera);
    ASSERT_TRUE(r.valid);
    MaksutovTuning tuning;
    // The bars are offsets from the computed design. Factor 9800 scales the radii by 0.98,
    // thickness 5 turns 10 into 10.5, distance -12 turns 693.78 into 681.78, and mirror radius 40
    // turns -1000 into -960.
    tuning.factor = 9800;
    tuning.thickness = 5;
    tuning.distance = -12;
    tuning.primaryRadius = 40;
    const LensSystem design = maksutovDesign(r, kBk7, tuning);
    // The tuned radii are compared exactly with meniscusRadii at the 0.98 factor.
    const std::array<double, 2> radii = meniscusRadii(r.meniscus, 1.5168, 0.98);
    EXPECT_EQ(design.Radius[1], radii[0]);
    EXPECT_EQ(design.Radius[2], radii[1]);
    EXPECT_DOUBLE_EQ(design.Thickness[1], 10.5);
    EXPECT_DOUBLE_EQ(design.Thickness[2], 681.78);
    EXPECT_EQ(design.Radius[3], -960);
    // The mirror diameter follows the mirror radius, with the calculated distance.
    EXPECT_DOUBLE_EQ(maksutovMirrorDiameter(r, design),
                     std::round((100 + 2 * 693.78 * 10 / 480) * 100) / 100);

    // 128.9 is the mirror diameter passed in, and the mirror row's semi-diameter is half of it,
    // 64.45.
    const PredesignHandover h = maksutovHandover(r, design, 128.9, bk7());
    EXPECT_EQ(h.surfaceCount, 3);
    EXPECT_EQ(cell(h, 1, 1), "AS");
    EXPECT_EQ(cell(h, 1, 3), plainText(radii[0]));
    EXPECT_EQ(cell(h, 2, 3), plainText(radii[1]));
    EXPECT_EQ(cell(h, 1, 4), "10.5");
    EXPECT_EQ(cell(h, 2, 4), "681.78"); // the distance the bar shows
    EXPECT_EQ(cell(h, 3, 2), "64.45");
    EXPECT_EQ(cell(h, 3, 3), "-960");
    EXPECT_EQ(cell(h, 3, 4), "0");
    // The negative sign on the mirror row's index marks the air after the reflection.
    EXPECT_EQ(cell(h, 3, 6), "- 1");
    // The full field text is half of the 20 field box, and the beam text is half of the 100
    // aperture, with two decimals.
    EXPECT_EQ(h.fullFieldText, "10");
    EXPECT_EQ(h.beamHalfDiameterText, "50.00");

    // A mirror radius bar at 2 F1 makes the mirror flat.
    tuning.primaryRadius = 1000;
    // -1000 + 1000 reaches radius 0, which the design writes as kZonalFlatRadius instead.
    EXPECT_EQ(maksutovDesign(r, kBk7, tuning).Radius[3], kZonalFlatRadius);
}

TEST(Maksutov, FailuresGiveTheirMessage) {
    struct Case {
        const char* name;
        MaksutovInputs in;
    };
    const Case cases[] = {{"t = 0", {500, 100, 20, 0, 1.5168}},
                          {"n = 1", {500, 100, 20, 10, 1}},
                          {"empty index: the fine pass reaches Q = 1", {500, 100, 20, 10, 0}},
                          {"F1 = 0", {0, 100, 20, 10, 1.5168}}};
    for (const Case& c : cases) {
        const MaksutovResult r = computeMaksutov(c.in);
        EXPECT_FALSE(r.valid) << c.name;
        EXPECT_EQ(r.message, "Data Input ERROR!") << c.name;
    }
    // A negative thickness has its own message, while zero gets the general one.
    const MaksutovResult negative = computeMaksutov({500, 100, 20, -10, 1.5168});
    EXPECT_FALSE(negative.valid);
    EXPECT_EQ(negative.message, "Data Input ERROR! the meniscus thickness cannot be negative");
}

TEST(MaksutovCassegrain, CassegrainAndMeniscusStepsWorkedExample) {
    const CassegrainStep c = computeCassegrainStep(kCassegrain);
    ASSERT_TRUE(c.valid);
    EXPECT_DOUBLE_EQ(c.magnification, 3.75);
    EXPECT_DOUBLE_EQ(c.secondaryDist, 294.737);
    EXPECT_DOUBLE_EQ(c.secondaryFocal, -143.541);
    EXPECT_DOUBLE_EQ(c.secondaryDiam, 30.246);
    EXPECT_NEAR(c.terms.sphericalAberration, 0.690371, 1e-6);
    EXPECT_NEAR(c.terms.distance, 1.009186, 1e-6);

    // The meniscus step takes the mirror pair, the thickness 10 and the index 1.5168.
    const MakCassResult r = computeMakCassMeniscus(c, 10, 1.5168);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.meniscus.coarseShape, 58);
    EXPECT_NEAR(r.meniscus.bestShape, 58.08, 1e-9);
    EXPECT_EQ(decimalsText(r.meniscus.r1, 3), "-165.487");
    EXPECT_EQ(decimalsText(r.meniscus.r2, 3), "-171.285");
    // The meniscus-to-primary distance 300.78 is split in the design into 6.043 to the screen plus
    // 294.737 to the primary.
    EXPECT_DOUBLE_EQ(r.meniscus.distance, 300.78);
    EXPECT_DOUBLE_EQ(r.mirrorDiameter, 115.04);
    // Halves of 115.04 and 34.20 give the handover semi-diameters 57.52 and 17.1 below.
    EXPECT_DOUBLE_EQ(r.secondaryDiam, 34.20);

    const LensSystem design = makCassDesign(r, kBk7, {});
    // The surfaces are the two meniscus faces, the screen, the primary and the secondary. The
    // primary radius is -800 = 2 · -400 and the secondary radius is -287.082 = 2 · -143.541, and
    // the -294.737 thickness runs back from the primary to the secondary.
    const double thick[] = {10, 6.043, 294.737, -294.737, 0};
    const double radius[] = {-165.487, -171.285, kZonalFlatRadius, -800, -287.082};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(design.Thickness[k], thick[k - 1], 1e-9) << k;
        EXPECT_NEAR(design.Radius[k], radius[k - 1], 1e-9) << k;
    }
    const ZonalCheck check = traceZonalCheck(design, 50);
    ASSERT_TRUE(check.valid) << check.message;
    // The weak negative meniscus lengthens the focal length of the mirror pair a little.
    EXPECT_GT(check.Efl, 1500);
    EXPECT_LT(check.Efl, 2000);
    EXPECT_LT(zonalCheckMaxLsa(check.zones), 1.0) << zonalCheckMaxLsa(check.zones);

    const PredesignHandover h = makCassHandover(r, design, bk7());
    EXPECT_EQ(h.surfaceCount, 5);
    const std::string semi[] = {"50", "50", "17.1", "57.52", "17.1"};
    const std::string radii[] = {"-165.487", "-171.285", "0", "-800", "-287.082"};
    const std::string thicknesses[] = {"10", "6.043", "294.737", "-294.737", "0"};
    const std::string types[] = {"SPHERE", "SPHERE", "OBS.SCREEN", "SPHERE", "SPHERE"};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cell(h, k, 2), semi[k - 1]);
        EXPECT_EQ(cell(h, k, 3), radii[k - 1]);
        EXPECT_EQ(cell(h, k, 4), thicknesses[k - 1]);
        EXPECT_EQ(cell(h, k, 7), types[k - 1]);
    }
    // This handover leaves the field boxes alone (writeField is false) and clears any earlier
    // inner obscuration.
    EXPECT_EQ(h.surface(3).surfaceType, kSurfaceObsScreen);
    EXPECT_FALSE(h.writeField);
    EXPECT_TRUE(h.clearObsInner);
}

TEST(MaksutovCassegrain, SeparationBarMovesTheSecondaryAndKeepsTheMeniscusToPrimaryDistance) {
    const MakCassResult r = computeMakCassMeniscus(computeCassegrainStep(kCassegrain), 10, 1.5168);
    ASSERT_TRUE(r.valid);
    MaksutovTuning tuning;
    // Separation 1 moves the secondary by 0.5. Primary-to-secondary shortens to 294.237 while
    // meniscus-to-screen grows to 6.543, keeping their sum at 300.78.
    tuning.separation = 1;
    const LensSystem moved = makCassDesign(r, kBk7, tuning);
    EXPECT_NEAR(moved.Thickness[4], -294.237, 1e-9);
    EXPECT_NEAR(moved.Thickness[3], 294.237, 1e-9);
    EXPECT_NEAR(moved.Thickness[2] + moved.Thickness[3], 300.78, 1e-9);
    // Distance 7 adds only to the meniscus-to-primary sum, and secondary radius -3 adds to
    // -287.082, giving -290.082.
    tuning.distance = 7;
    tuning.secondaryRadius = -3;
    const LensSystem both = makCassDesign(r, kBk7, tuning);
    EXPECT_NEAR(both.Thickness[2] + both.Thickness[3], 307.78, 1e-9);
    EXPECT_NEAR(both.Thickness[4], -294.237, 1e-9);
    EXPECT_NEAR(both.Radius[5], -290.082, 1e-9);
}

TEST(MaksutovCassegrain, FailuresGiveTheirMessage) {
    EXPECT_EQ(computeCassegrainStep({1500, 1500, 100, 20, 100}).message, "Data Input ERROR!"); // m = 1
    // All-zero boxes fail as well.
    EXPECT_FALSE(computeCassegrainStep({0, 0, 0, 0, 0}).valid);
    const CassegrainStep c = computeCassegrainStep(kCassegrain);
    // Thickness 0 is refused, and so is index 1 below.
    EXPECT_FALSE(computeMakCassMeniscus(c, 0, 1.5168).valid);
    const MakCassResult negative = computeMakCassMeniscus(c, -10, 1.5168);
    EXPECT_FALSE(negative.valid);
    EXPECT_EQ(negative.message, "Data Input ERROR! the meniscus thickness cannot be negative");
    EXPECT_FALSE(computeMakCassMeniscus(c, 10, 1).valid);
    // No meniscus without a mirror pair.
    EXPECT_FALSE(computeMakCassMeniscus(CassegrainStep{}, 10, 1.5168).valid);
}
