/*
 * Tests the Houghton–Cassegrain predesign in two stages. computeHoughtonCassegrain and
 * computeHoughtonCassegrainAspheric turn one input record into shared texts (mirror radii,
 * separation, magnification, back focus, aperture ratio) and two alternative corrector designs.
 * houghtonCassHandover then takes one chosen design, a corrector glass and two thicknesses, and
 * builds a seven-row hand-over: rows 1 to 4 are the corrector faces, row 5 an obscuration screen,
 * row 6 the primary and row 7 the secondary. Each failed result must keep its message, leave both
 * designs empty and make the hand-over throw OrvexError.
 */
#include "predesign/HoughtonCassegrain.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// The records are positional. From the first two values: magnification 3000 / 1000 = 3.000,
// aperture ratio 3000 / 250 = 12.00 and primary radius -2 · 1000 = -2000. The aspheric record
// gives 2000 / 600 = 3.333, 2000 / 200 = 10.00 and -1200 in the same way.
const HoughtonCassInputs kSpherical{3000, 1000, 250, 200, 30, 1.5168, 0};
const HoughtonCassInputs kAspheric{2000, 600, 200, 150, 30, 1.51872, 500};

// Carries one index at one wavelength, equal to the index in both input records.
CorrectorGlass bk7() {
    return {"SCHOTT", "N-BK7", {1.5168}, {0.54607f}};
}

// Checks one grid column over all seven rows, so texts needs seven entries, top row first.
void expectColumn(const PredesignHandover& h, int column, const std::vector<std::string>& texts) {
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(h.surface(s).cell(column), texts[static_cast<std::size_t>(s - 1)])
            << "row " << s << ", column " << column;
}

} // namespace

// The two roots are two corrector distances. The second design's lens 1 is the first design's lens
// 1 turned round (1217.775, -1338.188 becomes -1338.188, 1217.775), and lens 2 is treated the same
// way.
TEST(HoughtonCassegrain, AllSphericalWorkedExampleGivesBothRoots) {
    const HoughtonCassResult r = computeHoughtonCassegrain(kSpherical);
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.primaryRadiusText, "-2000.000");
    EXPECT_EQ(r.secondaryRadiusText, "-900.000");
    EXPECT_EQ(r.separationText, "-700.000");
    EXPECT_EQ(r.magnificationText, "3.000");
    EXPECT_EQ(r.backFocalText, "900.000");
    EXPECT_EQ(r.apertureRatioText, "12.00");
    // d2 is checked as a number on secondaryDiam, while every other value is checked as a
    // formatted text.
    struct Expected {
        const char* dp;
        std::array<const char*, 4> radii;
        const char* d1;
        double d2;
        const char* obstruction;
    };
    const Expected expected[] = {
        {"1015.338", {"1217.775", "-1338.188", "-1217.775", "1338.188"}, "260.15", 85.045, "32.69"},
        {"2249.03", {"-1338.188", "1217.775", "1338.188", "-1217.775"}, "272.49", 88.747, "32.57"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const HoughtonCassDesign& d = r.designs[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(d.distanceText, expected[i].dp);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(d.radiusTexts[k], expected[i].radii[k]);
        EXPECT_EQ(d.primaryDiamText, expected[i].d1);
        EXPECT_DOUBLE_EQ(d.secondaryDiam, expected[i].d2);
        EXPECT_EQ(d.obstructionText, expected[i].obstruction);
    }

    // Column 4 row 4 is the corrector distance less the 700 mirror separation: 1015.338 - 700 =
    // 315.338, and for the wide design 2249.03 - 700 = 1549.03. Column 2 holds half diameters: 250
    // / 2 = 125 for the corrector, 260.15 / 2 = 130.075 for the primary and 85.045 / 2 = 42.5225
    // for the secondary.
    const PredesignHandover compact = houghtonCassHandover(r, 0, bk7(), 10, 8, false);
    expectColumn(compact, 4, {"22.26092", "0.57831", "8", "315.338", "700", "-700", ""});
    expectColumn(compact, 2, {"125", "125", "125", "125", "42.5225", "130.075", "42.5225"});
    expectColumn(compact, 3, {"1217.775", "-1338.188", "-1217.775", "1338.188", "0", "-2000", "-900"});
    expectColumn(compact, 7, {"SPHERE", "SPHERE", "SPHERE", "SPHERE", "OBS.SCREEN", "SPHERE", "SPHERE"});
    expectColumn(compact, 1, {"AS", "", "", "", "", "", ""});
    // Only the first row gets the AS stop mark. The field is not written, and the inner
    // obscuration is cleared.
    EXPECT_FALSE(compact.writeField);
    EXPECT_TRUE(compact.clearObsInner);
    const PredesignHandover wide = houghtonCassHandover(r, 1, bk7(), 10, 8, false);
    expectColumn(wide, 4, {"8", "0.57831", "22.26092", "1549.03", "700", "-700", ""});
    // The wide root's larger mirrors show up only in the semi-diameters: 272.49 / 2 and 88.747 /
    // 2.
    EXPECT_EQ(wide.surface(6).semiDiameter, "136.245");
    EXPECT_EQ(wide.surface(7).semiDiameter, "44.3735");
}

// The aspheric path yields one conic per design. Design 0 places its conic on the secondary (row
// 7), while design 1 places its conic on the primary (row 6), and the other mirror stays SPHERE.
TEST(HoughtonCassegrain, AsphericWorkedExampleGivesBothConicSolutions) {
    const HoughtonCassResult r = computeHoughtonCassegrainAspheric(kAspheric);
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.primaryRadiusText, "-1200.000");
    EXPECT_EQ(r.secondaryRadiusText, "-494.506");
    EXPECT_EQ(r.separationText, "-426.923");
    EXPECT_EQ(r.magnificationText, "3.333");
    EXPECT_EQ(r.backFocalText, "576.923");
    EXPECT_EQ(r.apertureRatioText, "10.00");
    const HoughtonCassDesign& secondary = r.designs[0];
    const HoughtonCassDesign& primary = r.designs[1];
    EXPECT_EQ(secondary.primaryDiamText, "207.50");
    EXPECT_EQ(secondary.secondaryDiamText, "66.26");
    EXPECT_EQ(secondary.obstructionText, "31.93");
    EXPECT_EQ(secondary.conicText, "-0.04619");
    EXPECT_EQ(primary.conicText, "0.07167");
    const std::array<std::string, 4> secondaryRadii = {"804.218", "-921.876", "-804.218", "921.876"};
    const std::array<std::string, 4> primaryRadii = {"676.096", "-734.374", "-676.096", "734.374"};
    EXPECT_EQ(secondary.radiusTexts, secondaryRadii);
    EXPECT_EQ(primary.radiusTexts, primaryRadii);

    const PredesignHandover h = houghtonCassHandover(r, 0, bk7(), 5, 8, true);
    // Row 4 is 500 - 426.923 = 73.077, the corrector distance from the aspheric record less the
    // separation. Here the lens thickness text is written with five decimals ("8.00000").
    expectColumn(h, 4, {"16.65096", "0.79552", "8.00000", "73.077", "426.923", "-426.923", ""});
    // Half diameters again: 200 / 2, 66.26 / 2 and 207.50 / 2.
    expectColumn(h, 2, {"100", "100", "100", "100", "33.13", "103.75", "33.13"});
    expectColumn(h, 3, {"804.218", "-921.876", "-804.218", "921.876", "0", "-1200", "-494.506"});
    expectColumn(h, 7, {"SPHERE", "SPHERE", "SPHERE", "SPHERE", "OBS.SCREEN", "SPHERE", "CONIC"});
    EXPECT_EQ(h.surface(7).conic, -0.04619);
    const PredesignHandover p = houghtonCassHandover(r, 1, bk7(), 5, 8, true);
    EXPECT_EQ(p.surface(6).typeWord, "CONIC");
    EXPECT_EQ(p.surface(6).conic, 0.07167);
    EXPECT_EQ(p.surface(7).typeWord, "SPHERE");
}

// commonShown tells apart failures found before the shared texts are filled in (inputs such as EFL
// equal to F1, or empty boxes) from those found after them (no real root, n = 1, zero corrector
// distance).
TEST(HoughtonCassegrain, FailuresGiveTheirMessageAndClearTheDesigns) {
    struct Case {
        const char* name;
        HoughtonCassResult result;
        const char* message;
        bool commonShown;
    };
    HoughtonCassInputs noRoot = kSpherical;
    noRoot.backDistance = -2000; // the secondary beyond the primary's focus: no real corrector distance
    HoughtonCassInputs badIndex = kAspheric;
    badIndex.index = 1;
    HoughtonCassInputs noDistance = kAspheric;
    noDistance.correctorDistance = 0;
    const Case cases[] = {
        {"EFL = F1", computeHoughtonCassegrain({1000, 1000, 250, 200, 30, 1.5168, 0}), "Data Input ERROR!",
         false},
        {"aspheric EFL = F1", computeHoughtonCassegrainAspheric({600, 600, 200, 150, 30, 1.5, 500}),
         "Data Input ERROR!", false},
        {"empty boxes", computeHoughtonCassegrain({}), "Data Input ERROR!", false},
        {"negative discriminant", computeHoughtonCassegrain(noRoot), kHoughtonImpossible, true},
        {"aspheric n = 1", computeHoughtonCassegrainAspheric(badIndex), "Data Input ERROR!", true},
        {"aspheric DP = 0", computeHoughtonCassegrainAspheric(noDistance), "Data Input ERROR!", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result.valid);
        EXPECT_EQ(c.result.message, c.message);
        // The shared texts are empty exactly when the failure came before them.
        EXPECT_EQ(c.result.primaryRadiusText.empty(), !c.commonShown);
        EXPECT_TRUE(c.result.designs[0].radiusTexts[0].empty());
        EXPECT_TRUE(c.result.designs[1].primaryDiamText.empty());
        // Every failed result makes the hand-over throw, rather than hand over blank rows.
        EXPECT_THROW(houghtonCassHandover(c.result, 0, bk7(), 10, 8, false), OrvexError);
    }
}

TEST(HoughtonCassegrain, ABendingOfZeroStillGivesAGap) {
    // Equal facing sags: the gap is computed (0), not left from an earlier hand-over.
    HoughtonCassResult r = computeHoughtonCassegrainAspheric(kAspheric);
    ASSERT_TRUE(r.valid);
    // Faces 2 and 3 both have radius -800, so their rim sags are equal.
    r.designs[0].radii = {800, -800, -800, 800};
    const PredesignHandover h = houghtonCassHandover(r, 0, bk7(), 5, 8, true);
    // The zero gap is still marked for writing, so a stale thickness cannot stay in the grid.
    EXPECT_EQ(h.surface(2).thickness, "0.00000");
    EXPECT_TRUE(h.surface(2).writeThickness);
}

// The hand-over refuses a negative thickness and a corrector face curved tighter than the corrector is
// wide, which no lens can have.
TEST(HoughtonCassegrain, TheHandoverRefusesALensThatCannotExist) {
    const HoughtonCassResult r = computeHoughtonCassegrainAspheric(kAspheric);
    ASSERT_TRUE(r.valid);
    // A negative value in either thickness argument is refused.
    EXPECT_THROW(houghtonCassHandover(r, 0, bk7(), -5, 8, true), OrvexError);
    EXPECT_THROW(houghtonCassHandover(r, 0, bk7(), 5, -8, true), OrvexError);
    HoughtonCassResult tight = r;
    tight.designs[0].radii = {90, -800, -90, 800}; // DC 200: shorter than the semi-diameter
    EXPECT_THROW(houghtonCassHandover(tight, 0, bk7(), 5, 8, true), OrvexError);
}
