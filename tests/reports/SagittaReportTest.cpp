/*
 * Tests two report listings built from a lens: the sagitta table, with its header, its rows and
 * its stop at an impossible semi-diameter, and the aberration allowances derived from the marginal
 * slope sine. Each check turns a listing line into its item texts and compares them cell by cell,
 * so spacing and number formats count. Lenses are built by hand or with the shared mirror builder.
 */
#include "reports/SagittaReport.h"

#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::reports;

namespace {

// Collects a listing line's item texts in order, for whole-row comparisons.
std::vector<std::string> texts(const ListingLine& line) {
    std::vector<std::string> out;
    for (const ListingItem& item : line.items)
        out.push_back(item.text);
    return out;
}

using Row = std::vector<std::string>;

// Every surface gets a sag row, and a high-order surface gets twenty zone rows.
TEST(SagittaTable, ListsTheSagOfEverySurfaceAsTheTraceMeetsIt) {
    LensSystem lens;
    lens.FileTitle = "TEST.OVX";
    lens.SurfaceCount = 4;
    const float types[] = {surface_type::Sphere, surface_type::HighOrder, surface_type::ObsScreen,
                           surface_type::Conic};
    const double radii[] = {kFlatRadius, -1000, kFlatRadius, -1000};
    for (int i = 1; i <= 4; ++i) {
        lens.SurfaceType[i] = types[i - 1];
        lens.Radius[i] = radii[i - 1];
        lens.SemiDiam[i] = 50;
    }
    lens.Conic[4] = -1;
    const Listing lines = sagittaTableListing(lens);
    // Six header lines, one row for the sphere, twenty for the high-order surface, and one each
    // for the screen and the conic.
    ASSERT_EQ(lines.size(), 6u + 1 + 20 + 1 + 1);
    EXPECT_EQ(texts(lines[0]), (Row{"FILE ", "TEST.OVX"}));
    // The rule is 30 dashes, a dot, then 184 dashes.
    EXPECT_EQ(lines[1].items[0].text, std::string(30, '-') + "." + std::string(184, '-'));
    EXPECT_EQ(texts(lines[4]), (Row{"SURF.", "TYPE", "HALF-DIAM.", " SAGITTA"}));
    // The flat sphere's sag is tiny but not zero, and is written in exponent form.
    EXPECT_EQ(texts(lines[6]), (Row{" 1 ", "SPHERE", " 50", " 1.25E-08"}));
    // A high-order surface keeps its base sphere, not the paraxial h^2 / 2R: twenty zones from SD / 20.
    EXPECT_EQ(texts(lines[7]), (Row{" 2 ", "HIGH-ORD.", " 2.5", "-.0031250049"}));
    // The last zone reaches the full 50 mm: 1000 - sqrt(1000^2 - 50^2) = 1.2507822..., with the
    // sign of R.
    EXPECT_EQ(texts(lines[26]), (Row{" 2 ", "HIGH-ORD.", " 50", "-1.2507822281"}));
    // The screen's sag is written as " 0 ".
    EXPECT_EQ(texts(lines[27]), (Row{" 3 ", "Obs.Screen.", " 50", " 0 "}));
    EXPECT_EQ(texts(lines[28]), (Row{" 4 ", "CONIC", " 50", "-1.25"}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].items.size() > 0, i != 3 && i != 5);
}

// A conic still holding aspheric terms (until the next update clears them) is listed as the trace and
// the element drawing meet it: the paraboloid's -1.25 at 50 mm plus 1e-9 x 50^4.
TEST(SagittaTable, AConicHoldingAsphericTermsIsListedAsTheTraceMeetsIt) {
    // 1e-9 * 50^4 = 0.00625, so the listed sag is -1.25 + 0.00625 = -1.24375.
    LensSystem lens;
    lens.SurfaceCount = 1;
    lens.SurfaceType[1] = surface_type::Conic;
    lens.Radius[1] = -1000;
    lens.Conic[1] = -1;
    lens.A4[1] = 1e-9;
    lens.SemiDiam[1] = 50;
    const Listing lines = sagittaTableListing(lens);
    // Six header lines and one surface row.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(texts(lines[6]), (Row{" 1 ", "CONIC", " 50", "-1.24375"}));
}

// Surface 2's semi-diameter of 120 exceeds its radius of 100, so the table stops after surface 1.
TEST(SagittaTable, ASemiDiameterBeyondTheRadiusEndsTheTableWithANote) {
    LensSystem lens;
    lens.SurfaceCount = 3;
    for (int i = 1; i <= 3; ++i) {
        lens.SurfaceType[i] = surface_type::Sphere;
        lens.Radius[i] = 100;
        lens.SemiDiam[i] = 20;
    }
    lens.SemiDiam[2] = 120;
    const Listing lines = sagittaTableListing(lens);
    // Six header lines, surface 1's row, then the note.
    ASSERT_EQ(lines.size(), 6u + 2);
    EXPECT_EQ(lines[6].items[0].text, " 1 ");
    // The note is a warning that names the surface at fault.
    EXPECT_TRUE(lines[7].warning);
    EXPECT_NE(lines[7].items[0].text.find("Surface 2"), std::string::npos);
}

// Each allowance follows from the marginal slope u and the first wavelength: out of focus is
// lambda / (2u^2), 0.00058756 / (2 * 0.09975^2) = 0.02953 mm, and axial colour is lambda / u^2 =
// 0.05905.
TEST(AberrationAllowances, FollowTheQuarterWaveRuleForTheMarginalSlope) {
    // A paraboloid R -1000 sends the rim ray at 50 mm to its focus 501.25 mm away.
    LensSystem lens = test_designs::mirror(-1000, -1, 50);
    lens.WL[1] = 0.58756f;
    test_designs::addWavelength(lens, 2, 0.48613f, 0);
    test_designs::addWavelength(lens, 3, 0.65627f, 0);
    const ParaxialData paraxial = test_designs::paraxialOf(lens);
    const double u = marginalSlopeSine(lens, paraxial);
    EXPECT_NEAR(std::abs(u), 50 / 501.25, 1e-12);

    const Listing lines = allowancesListing(lens, paraxial);
    // Nine header lines and seven allowance rows.
    ASSERT_EQ(lines.size(), 9u + 7);
    EXPECT_TRUE(lines[4].bold);
    EXPECT_EQ(lines[4].items[0].text,
              "     ABERRATION ALLOWANCES corresponding to ONE-QUARTER wave OPD (Rayleigh limit)");
    // The three unset wavelength slots are written as " 0 ".
    EXPECT_EQ(texts(lines[7]), (Row{"  WL", " .58756 ", " .48613 ", " .65627 ", " 0 ", " 0 ", " 0 "}));
    const std::vector<Row> expected = {
        {"  Out      of    Focus   +/- ", "0.02953"}, {"  Long. Marg. Spher.     +/- ", "0.23620"},
        {"  Transv.Marg. Spher.   +/- ", "0.02356"},  {"  Long. Zonal Spher.     +/- ", "0.35430"},
        {"  Tangential    Coma     +/- ", "0.00884"}, {"  Axial         Color    +/- ", "0.05905"},
        {"  Lateral       Color    +/- ", "0.00295"}};
    for (std::size_t a = 0; a < expected.size(); ++a) {
        const Row row = texts(lines[9 + a]);
        ASSERT_EQ(row.size(), 7u);
        EXPECT_EQ(row[0], expected[a][0]);
        EXPECT_EQ(row[1], expected[a][1]);
        // Columns 4 and 6 belong to unset wavelengths and read " 0 ".
        EXPECT_EQ(row[4], " 0 ");
        EXPECT_EQ(row[6], " 0 ");
    }
}

// With the object at the centre of curvature, the marginal ray leaves at atan(50 / 1000), and the
// mirror sends it back along the same slope.
TEST(AberrationAllowances, AFiniteObjectStartsTheMarginalRayAtTheObjectPoint) {
    // A sphere sends the rays from its centre of curvature straight back: the slope is the one they left at.
    LensSystem lens = test_designs::mirror(-1000, 0, 50);
    lens.ObjectDistance = 1000;
    const double u = marginalSlopeSine(lens, test_designs::paraxialOf(lens));
    EXPECT_NEAR(std::abs(u), std::sin(std::atan(50.0 / 1000)), 1e-12);
}

TEST(AberrationAllowances, AFailingRayOrAParallelOneIsSaidInTheWindow) {
    LensSystem steep = test_designs::mirror(-40, 0, 50);
    const Listing missed = allowancesListing(steep, test_designs::paraxialOf(steep));
    // A failing trace leaves a single warning line that names the surface it failed at.
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_TRUE(missed[0].warning);
    EXPECT_NE(missed[0].items[0].text.find("surface 1"), std::string::npos);

    LensSystem noBeam = test_designs::mirror(-1000, -1, 0);
    const Listing parallel = allowancesListing(noBeam, test_designs::paraxialOf(noBeam));
    // With a zero beam the marginal ray runs parallel: nine header lines, then a warning in place
    // of the allowances.
    ASSERT_EQ(parallel.size(), 10u);
    EXPECT_TRUE(parallel.back().warning);
}

} // namespace
