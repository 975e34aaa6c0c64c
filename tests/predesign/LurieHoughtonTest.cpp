/*
 * Tests the Lurie–Houghton predesign. computeLurie and computeLurieAspheric fill in labels:
 * aperture ratio, mirror and diagonal sizes, and two corrector radius sets called matching and
 * different. The aspheric one also gives a mirror conic. lurieHandover builds a five-row hand-over
 * from one set: four corrector faces and the mirror. It returns nothing for a failed result and
 * throws when given bad thicknesses or a corrector face with no rim. The Houghton helpers it
 * relies on (coefficients, rim sags, thicknesses) are checked first, and the last test applies a
 * hand-over to a workspace.
 */
#include "predesign/LurieHoughton.h"
#include "predesign/HandoverApply.h"
#include "predesign/HoughtonCorrector.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// Aperture ratio 1000 / 200 = 5.00, the mirror radius is -2 · 1000 = -2000, and the corrector half
// diameter is 200 / 2 = 100. The fifth value, 400, is the thickness after the corrector.
const LurieInputs kWorked{1000, 200, 150, 20, 400, 1.5168};

CorrectorGlass bk7() {
    // The glass's indices differ from the 1.5168 in kWorked; the hand-over rows take the latter.
    return {"SCHOTT", "N-BK7", {1.5187, 1.5224}, {0.54607f, 0.48613f}};
}

void expectColumn(const PredesignHandover& h, int column, const std::vector<std::string>& texts) {
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(h.surface(s).cell(column), texts[static_cast<std::size_t>(s - 1)])
            << "row " << s << ", column " << column;
}

} // namespace

TEST(HoughtonCorrector, CoefficientsGiveTheFocalLengthOfTheFirstLensForEveryGlass) {
    // 2a - b = -2c whatever the index: the first lens's focal length depends on the distance only.
    for (double n : {1.45, 1.5168, 1.62, 1.8}) {
        const HoughtonCoefficients k = houghtonCoefficients(n);
        // Holds to 1e-12 for each index tried. An index of 1 or 0 is refused.
        EXPECT_NEAR(2 * k.a - k.b, -2 * k.c, 1e-12) << n;
    }
    EXPECT_THROW(houghtonCoefficients(1), OrvexError);
    EXPECT_THROW(houghtonCoefficients(0), OrvexError);
}

TEST(HoughtonCorrector, ThicknessesFromTheRimSags) {
    struct Case {
        double s1, s2, s3, s4;
        HoughtonThicknesses expected;
    };
    // Case 1: lens 1 is 10 + 3.44127 - 0.41684 = 13.024, the gap is 0.41684 + 3.44127 = 3.858, and
    // the negative lens gets 8. Case 2 mirrors this, giving 10 + 2 + 1 = 13.000 for lens 2.
    const Case cases[] = {
        {3.44127, 0.41684, -3.44127, -0.41684, {"13.024", "3.858", "8"}}, // positive lens first
        {-2.0, 1.0, 2.0, -1.0, {"8", "0", "13.000"}},                     // negative lens first
        {1.5, 1.5, 1.5, 1.5, {"10.000", "0", "10.000"}}, // equal sags: edge thicknesses, no gap
    };
    for (const Case& c : cases) {
        const HoughtonThicknesses t = houghtonThicknesses(c.s1, c.s2, c.s3, c.s4, 10, 8);
        EXPECT_EQ(t.lens1, c.expected.lens1);
        EXPECT_EQ(t.gap, c.expected.gap);
        EXPECT_EQ(t.lens2, c.expected.lens2);
    }
    // This rimSag takes the radius first and the corrector diameter second. 3.44127 is the first
    // case's s1, so case 1 equals the worked design's column 4.
    EXPECT_NEAR(rimSag(1453.382, 200), 3.44127, 1e-5);
    EXPECT_NEAR(rimSag(-1453.382, 200), -3.44127, 1e-5);
    EXPECT_THROW(rimSag(0, 200), OrvexError);
    // The limits follow from the 200 diameter: a radius shorter than 50 throws, and so does any
    // radius shorter than the 100 semi-diameter. Exactly 100 is accepted.
    EXPECT_THROW(rimSag(40, 200), OrvexError); // shorter than DC / 4
    // A face curved tighter than the corrector's semi-diameter does not reach the rim.
    EXPECT_THROW(rimSag(99, 200), OrvexError);
    EXPECT_THROW(rimSag(-60, 200), OrvexError);
    EXPECT_NO_THROW(rimSag(100, 200));
    EXPECT_THROW(houghtonThicknesses(1, 2, -1, -2, -10, 8), OrvexError);
    EXPECT_THROW(houghtonThicknesses(1, 2, -1, -2, 10, -8), OrvexError);
}

TEST(LurieHoughton, AllSphericalWorkedExample) {
    const LurieResult r = computeLurie(kWorked);
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.labels.apertureRatio, "5.00");
    EXPECT_EQ(r.labels.mirrorDiameter, "208.00");
    EXPECT_EQ(r.labels.minorAxis, "47.00");
    EXPECT_EQ(r.labels.decentering, "2.23");
    const std::string radii[] = {"1453.382", "11995.081", "-1453.382", "-11995.081"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.labels.matching[i], radii[i]);

    const auto h = lurieHandover(r, LurieCorrector::Matching, bk7(), 10, 8);
    ASSERT_TRUE(h);
    expectColumn(*h, 1, {"AS", "", "", "", ""});
    expectColumn(*h, 2, {"100", "100", "100", "100", "104"});
    expectColumn(*h, 3, {"1453.382", "11995.081", "-1453.382", "-11995.081", "-2000"});
    // The same three thickness texts appear as in the first houghtonThicknesses case. Row 4 is the
    // 400 from the inputs, and the mirror row's thickness is left unwritten.
    expectColumn(*h, 4, {"13.024", "3.858", "8", "400", ""});
    // The mirror row is negative air with index "- 1".
    expectColumn(*h, 5, {"SCHOTT", "AIR (Posit)", "SCHOTT", "AIR (Posit)", "AIR (Negat)"});
    expectColumn(*h, 6, {"+ N-BK7", "+ 1", "+ N-BK7", "+ 1", "- 1"});
    expectColumn(*h, 7, {"SPHERE", "SPHERE", "SPHERE", "SPHERE", "SPHERE"});
    EXPECT_FALSE(h->surface(5).writeThickness);
    // The glass rows carry the index the corrector was computed with.
    EXPECT_EQ(h->surface(1).indices, std::vector<double>{1.5168});
    EXPECT_EQ(h->surface(3).indices, std::vector<double>{1.5168});
    // The field "10" is half of the fourth input, 20, and field point 3 reads "7".
    EXPECT_EQ(h->beamHalfDiameterText, "100.00");
    EXPECT_TRUE(h->writeField);
    EXPECT_EQ(h->fullFieldText, "10");
    EXPECT_EQ(h->fieldPointText[2], "7");
}

TEST(LurieHoughton, AsphericWorkedExample) {
    const LurieResult r = computeLurieAspheric(kWorked);
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.labels.conic, "-16.0000");
    EXPECT_EQ(r.conic, -16);
    // A flat face is labelled "0.000" but reaches the grid as "0".
    const std::string matching[] = {"-645.215", "3785.356", "645.215", "-3785.356"};
    const std::string different[] = {"357.904", "510.386", "-1197.972", "0.000"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.labels.matching[i], matching[i]);
        EXPECT_EQ(r.labels.different[i], different[i]);
    }
    struct Case {
        LurieCorrector corrector;
        std::vector<std::string> radii;
        std::vector<std::string> thicknesses;
    };
    // Matching puts the negative lens first (8, gap 0), while Different puts the positive lens
    // first, so there the 8 falls on lens 2.
    const Case cases[] = {{LurieCorrector::Matching,
                           {"-645.215", "3785.356", "645.215", "-3785.356", "-2000"},
                           {"8", "0", "19.082", "400", ""}},
                          {LurieCorrector::Different,
                           {"357.904", "510.386", "-1197.972", "0", "-2000"},
                           {"14.219", "13.996", "8", "400", ""}}};
    for (const Case& c : cases) {
        const auto h = lurieHandover(r, c.corrector, bk7(), 10, 8);
        ASSERT_TRUE(h);
        expectColumn(*h, 3, c.radii);
        expectColumn(*h, 4, c.thicknesses);
        // The conic goes only onto the mirror row.
        EXPECT_EQ(h->surface(5).typeWord, "CONIC");
        EXPECT_EQ(h->surface(5).conic, -16);
    }
}

TEST(LurieHoughton, FailuresGiveTheirMessageAndNoHandover) {
    struct Case {
        const char* name;
        LurieResult result;
    };
    const Case cases[] = {
        {"empty boxes", computeLurie({0, 0, 0, 0, 0, 0})},
        {"n = 1", computeLurie({1000, 200, 150, 20, 400, 1})},
        {"F = E", computeLurie({1000, 200, 1000, 20, 400, 1.5168})},
        {"DP = 2F: no corrector power", computeLurie({1000, 200, 150, 20, 2000, 1.5168})},
        {"aspheric, K rounds to -1", computeLurieAspheric({1000, 200, 150, 20, 1000.001, 1.5168})},
        {"aspheric, DP = 2F", computeLurieAspheric({1000, 200, 150, 20, 2000, 1.5168})},
        {"aspheric, empty index", computeLurieAspheric({1000, 200, 150, 20, 400, 0})}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.valid) << c.name;
        EXPECT_EQ(c.result.message, "Data Input ERROR!") << c.name;
        // Each failure uses the same message, and the hand-over returns nothing rather than
        // throwing.
        EXPECT_FALSE(lurieHandover(c.result, LurieCorrector::Matching, bk7(), 10, 8)) << c.name;
    }
    // The hand-over refuses a negative thickness typed into either box.
    const LurieResult worked = computeLurie(kWorked);
    // A negative thickness still throws, even for a valid result.
    EXPECT_THROW(lurieHandover(worked, LurieCorrector::Matching, bk7(), -10, 8), OrvexError);
    EXPECT_THROW(lurieHandover(worked, LurieCorrector::Matching, bk7(), 10, -8), OrvexError);
    // K = -1 is found after the mirror and the diagonal are shown.
    const LurieResult k = computeLurieAspheric({1000, 200, 150, 20, 1000.001, 1.5168});
    // With K rounding to -1 the shared labels are already filled in, but the corrector radii stay
    // empty.
    EXPECT_FALSE(k.labels.decentering.empty());
    EXPECT_TRUE(k.labels.matching[0].empty());
}

TEST(LurieHoughton, ACorrectorAtTheMirrorsFocusMovesOutByAHair) {
    const LurieResult r = computeLurieAspheric({1000, 200, 150, 20, 1000, 1.5168});
    ASSERT_TRUE(r.valid) << r.message;
    // A corrector distance equal to the mirror's focal distance 1000 is moved to 1000.05. Typing
    // 1000.05 directly gives identical labels.
    EXPECT_DOUBLE_EQ(r.correctorDistance, 1000.05);
    const LurieResult moved = computeLurieAspheric({1000, 200, 150, 20, 1000.05, 1.5168});
    EXPECT_EQ(r.labels.conic, moved.labels.conic);
    EXPECT_EQ(r.labels.matching[0], moved.labels.matching[0]);
}

TEST(LurieHoughton, AHandoverThatCannotBeBuiltThrowsBeforeAnythingIsWritten) {
    LurieInputs wide = kWorked;
    wide.correctorDiameter = 6000; // wider than four times R1: no rim sag
    // computeLurie still accepts this; only the hand-over, which needs rim sags, refuses it.
    const LurieResult r = computeLurie(wide);
    ASSERT_TRUE(r.valid);
    EXPECT_THROW(lurieHandover(r, LurieCorrector::Matching, bk7(), 10, 8), OrvexError);
}

TEST(LurieHoughton, TheHandedOverDesignUpdates) {
    const auto h = lurieHandover(computeLurie(kWorked), LurieCorrector::Matching, bk7(), 10, 8);
    ASSERT_TRUE(h);
    auto ws = std::make_unique<Workspace>();
    // The workspace starts with 7 surfaces, its stop on surface 3 and an AS text on row 6, so the
    // test can see these replaced.
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    ws->lens.WLCount = 1;
    ws->lens.Stop = 3;
    ws->frmdati.setTxtnumsup("7", ws->lens);
    ws->frmdati.MSFlexGrid1.setText(6, 1, "AS");
    NoFrameDesignCommands frame;
    const CentralUpdateResult u = ApplyPredesignHandover(*ws, frame, *h);
    ASSERT_TRUE(u.succeeded) << u.failure;
    const LensSystem& lens = ws->lens;
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    EXPECT_EQ(lens.SurfaceCount, 5);
    // The stop moves to surface 1, and every AS text other than row 1's is cleared.
    EXPECT_EQ(lens.Stop, 1);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(grid.text(row, 1), row == 1 ? "AS" : "") << row;
    EXPECT_EQ(lens.GlassSchott[1], "N-BK7");
    EXPECT_EQ(lens.GlassSchott[3], "N-BK7");
    EXPECT_EQ(lens.IndexWL1[1], 1.5168);
    EXPECT_EQ(lens.IndexWL1[3], 1.5168);
    // The mirror row has index -1 and negative air.
    EXPECT_EQ(lens.IndexWL1[5], -1);
    EXPECT_EQ(lens.Medium[5], MediumCode::AirNegative);
    // After the update the paraxial EFL is near -1000, half the -2000 mirror radius, within 50.
    EXPECT_NEAR(ws->paraxial.Efl, -1000, 50);
}
