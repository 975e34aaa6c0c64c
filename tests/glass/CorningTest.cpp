/*
 * Tests the Corning glass catalog routines against a fixed name list, a few rows given digit for
 * digit, and published nd and vd values. Most tests build a GlassRegisters record with `at`, or
 * set GlassKey directly, then call one catalog routine and read back the fields it filled. The
 * routines are GlassNameCorning, GlassIndexCorning, GlassCoefficientsCorning,
 * GlassTceDensityCorning and GlassTransmissionCorning. kCatalog fixes the 95 names in catalog
 * order with their status, and later tests loop over it. The entry C0550 is checked as a separate
 * table row that holds the same data as C05-50.
 */
#include "CatalogSourceCheck.h"
#include "glass/CatalogTable.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvex::glass {
namespace {

using testing::SourceValue;

// Published values read in from the included file; the nd/vd test requires exactly 95 of them.
constexpr SourceValue kPublished[] = {
#include "CorningSourceValues.inc"
};

// Status values compared with regs.Status; entries equal to O are counted as obsolete, and
// kCatalog has 14 of them.
constexpr std::int16_t S = 0, O = 2;

// Expected name and status of one catalog entry; its array position plus one is the numeric
// GlassKey that selects it.
struct Listed {
    const char* name;
    std::int16_t status;
};

// C0550, written without a hyphen, is the 72nd entry (array index 71), apart from C05-50 at
// position 30; the alias test checks both offsets.
constexpr Listed kCatalog[] = {
    {"A63-65", S}, {"A86-82", S}, {"A87-70", S}, {"A87-84", S}, {"A88-66", S}, {"B10-63", S}, {"B11-60", S},
    {"B16-64", S}, {"B18-60", S}, {"B18-65", O}, {"B19-61", S}, {"B23-59", S}, {"B29-52", O}, {"B29-77", S},
    {"B39-59", O}, {"B42-73", S}, {"B48-46", O}, {"B48-53", O}, {"B52-67", S}, {"B58-53", S}, {"B58-72", S},
    {"B64-61", S}, {"B69-56", S}, {"B72-57", S}, {"B81-41", S}, {"B89-61", S}, {"B96-67", S}, {"C04-38", S},
    {"C04-64", S}, {"C05-50", S}, {"C06-44", S}, {"C07-57", S}, {"C09-59", S}, {"C13-44", S}, {"C13-56", S},
    {"C13-58", S}, {"C16-44", O}, {"C17-55", S}, {"C20-36", O}, {"C20-60", S}, {"C23-53", O}, {"C23-57", O},
    {"C23-58", S}, {"C24-47", O}, {"C26-36", S}, {"C37-35", O}, {"C38-42", S}, {"C39-56", S}, {"C41-60", S},
    {"C42-58", S}, {"C48-34", S}, {"C48-46", S}, {"C51-39", O}, {"C51-56", S}, {"C52-58", S}, {"C55-40", S},
    {"C57-57", O}, {"C58-51", S}, {"C67-33", S}, {"C67-48", S}, {"C70-47", S}, {"C72-32", S}, {"C78-56", S},
    {"C79-80", S}, {"C89-31", S}, {"C90-50", S}, {"C90-55", S}, {"C97-36", S}, {"C97-55", S}, {"C97-56", S},
    {"C99-30", S}, {"C0550", S},  {"D01-41", O}, {"D13-54", S}, {"D17-29", S}, {"D17-48", S}, {"D20-50", S},
    {"D23-38", S}, {"D28-28", S}, {"D34-26", S}, {"D34-51", S}, {"D40-28", S}, {"D44-45", S}, {"D56-27", S},
    {"D62-27", S}, {"D85-25", S}, {"D85-26", S}, {"D88-47", S}, {"D96-43", S}, {"E00-46", S}, {"E03-47", S},
    {"E05-25", S}, {"E37-30", S}, {"E65-40", S}, {"E78-38", S},
};

// The wavelength is in micrometres and the temperature in °C, with pressure fixed at 1; the other
// register fields keep their defaults.
GlassRegisters at(const char* name, float wavelengthUm, float temperatureC = 20) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = wavelengthUm;
    regs.Temperature = temperatureC;
    regs.Pressure = 1;
    return regs;
}

TEST(CorningCatalog, ListsTheNinetyFiveNamesInOrderWithTheirStatus) {
    ASSERT_EQ(std::size(kCatalog), 95u);
    GlassRegisters regs;
    int obsolete = 0;
    for (int position = 1; position <= 95; ++position) {
        // GlassKey takes a number here and a name string in `at`, so the same register accepts
        // both kinds of key.
        regs.GlassKey = position;
        GlassNameCorning(regs);
        const Listed& expected = kCatalog[position - 1];
        EXPECT_EQ(regs.GlassName, expected.name) << "position " << position;
        EXPECT_EQ(regs.Status, expected.status) << expected.name;
        obsolete += regs.Status == O;
    }
    EXPECT_EQ(obsolete, 14);

    // Each bad key is 0, 96 (one past the end) or the non-integral 2.5. Each follows a valid
    // lookup of key 10 (B18-65, status O), and the name and status must stay those of key 10. A
    // rejected key therefore leaves the earlier result in place.
    for (double outside : {0.0, 96.0, 2.5}) {
        regs.GlassKey = 10;
        GlassNameCorning(regs);
        regs.GlassKey = outside;
        GlassNameCorning(regs);
        EXPECT_EQ(regs.GlassName, "B18-65") << outside;
        EXPECT_EQ(regs.Status, O) << outside;
    }
}

// One catalog row as stored: formula code, the dispersion constants k0 to k6 without k3, then d0,
// TCE and density.
struct FullRow {
    const char* name;
    int formulaCode;
    double k0, k1, k2, k4, k5, k6, d0, tce, density;
};

TEST(CorningCatalog, RowsGivenInFullAreHeldExactly) {
    const FullRow rows[] = {
        {"A63-65", 1, 2.12165, 0.008318686, -2.364166e-5, -0.00950349, 0.0003339573, 9.972179e-7, 0, 7.8e-6,
         2.25},
        {"A86-82", 1, 2.185857, 0.008107487, -2.224178e-6, -0.005201463, 0.0001008583, 1.919751e-7, -1.8e-5,
         0, 3.51},
        {"B18-65", 1, 2.275718, 0.01105575, 1.949133e-5, -0.009777224, 1.910096e-5, -1.015542e-6, 0, 0, 0},
        {"C05-50", 1, 2.5275, 0.0161384, -7.35332e-5, -0.00824759, 0.000710762, 6.55454e-6, -2.55e-5, 0, 3.8},
        {"C0550", 1, 2.5275, 0.0161384, -7.35332e-5, -0.00824759, 0.000710762, 6.55454e-6, -2.55e-5, 0, 3.8},
        {"C70-47", 1, 2.72777, 0.02107557, 1.356457e-5, -0.009489695, 0.0003589883, 4.802913e-7, 1.2e-5,
         6.4e-6, 3.62},
        {"C79-80", 2, 0.683740494, 0.420323613, 0.58502748, 0.00460352869, 0.0133968856, 64.4932732, 0,
         0.52e-6, 2.201},
    };
    for (const FullRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(findGlass(corningTable(), row.name), nullptr);
        EXPECT_EQ(findGlass(corningTable(), row.name)->formulaCode, row.formulaCode);

        GlassRegisters regs = at(row.name, 0.5875618f);
        // These fields are preset to 9 so the test can see GlassIndexCorning overwrite them. For
        // these rows K3, K7 and every thermal constant except D0 must come back as exactly 0.
        regs.K3 = regs.K7 = 9;
        regs.D1 = regs.D2 = regs.E0 = regs.E1 = regs.LambdaTK = 9;
        GlassIndexCorning(regs);
        EXPECT_EQ(regs.GlassName, row.name);
        const std::vector<double> k{regs.K0, regs.K1, regs.K2, regs.K3, regs.K4, regs.K5, regs.K6, regs.K7};
        // Exact equality: the catalog must hold each constant bit for bit as listed, not merely
        // close to it.
        EXPECT_EQ(k, (std::vector<double>{row.k0, row.k1, row.k2, 0, row.k4, row.k5, row.k6, 0}));
        const std::vector<double> thermal{regs.D0, regs.D1, regs.D2, regs.E0, regs.E1, regs.LambdaTK};
        EXPECT_EQ(thermal, (std::vector<double>{row.d0, 0, 0, 0, 0, 0}));

        GlassTceDensityCorning(regs);
        EXPECT_EQ(regs.TCE, row.tce);
        EXPECT_EQ(regs.Density, row.density);
    }
}

// Indices at the d line. The listed values must be met to 5e-10 at both 20 and 30 °C.
TEST(CorningCatalog, IndicesAtReferenceAndWarmerGlass) {
    struct Case {
        const char* name;
        float temperatureC;
        double index;
    };
    // C79-80 has no thermal constants: at 30 °C it changes through the index of air alone.
    const Case cases[] = {
        {"C79-80", 20, 1.45846695},
        {"A63-65", 20, 1.46450092},
        {"C70-47", 30, 1.670084552},
        {"C79-80", 30, 1.458480082},
    };
    for (const Case& c : cases) {
        GlassRegisters regs = at(c.name, 0.5875618f, c.temperatureC);
        GlassIndexCorning(regs);
        EXPECT_NEAR(regs.Index, c.index, 5e-10) << c.name << " at " << c.temperatureC;
        // At 20 °C, GlassCoefficientsCorning must also leave Index exactly equal to the listed
        // value, which is stronger than the tolerance above.
        if (c.temperatureC == 20) {
            GlassCoefficientsCorning(regs);
            EXPECT_EQ(regs.Index, c.index) << c.name;
        }
    }
}

// Checks all 95 entries: 11 have negative D0, 21 have positive D0, and the other 63 must have D0
// exactly 0.
TEST(CorningCatalog, ThermalAndExpansionDataFollowTheCatalogLists) {
    const std::set<std::string> negativeD0{"A86-82", "A87-84", "B19-61", "B29-77", "B42-73", "B52-67",
                                           "B58-72", "B96-67", "C04-64", "C05-50", "C0550"};
    const std::set<std::string> positiveD0{"A87-70", "B16-64", "B23-59", "B69-56", "C07-57", "C09-59",
                                           "C13-44", "C20-60", "C38-42", "C39-56", "C58-51", "C70-47",
                                           "C89-31", "C90-55", "C97-36", "D44-45", "D85-25", "D85-26",
                                           "D88-47", "E03-47", "E05-25"};
    const std::set<std::string> noTceWithDensity{"A86-82", "A87-84", "B19-61", "B29-77", "B42-73",
                                                 "B52-67", "B58-72", "B96-67", "C05-50", "C13-44",
                                                 "C38-42", "C42-58", "C97-56", "C0550",  "D96-43"};
    // Guards against overlap or typos in the two D0 lists, since their sizes must add up to 32.
    ASSERT_EQ(negativeD0.size() + positiveD0.size(), 32u);
    for (const Listed& listed : kCatalog) {
        const std::string name = listed.name;
        SCOPED_TRACE(name);
        GlassRegisters regs = at(listed.name, 0.55f);
        GlassIndexCorning(regs);
        EXPECT_EQ(regs.GlassName, name);
        // C79-80 is the only entry with formula code 2; every other entry uses code 1.
        EXPECT_EQ(findGlass(corningTable(), name)->formulaCode, name == "C79-80" ? 2 : 1);
        EXPECT_EQ(regs.K3, 0);
        EXPECT_EQ(regs.K7, 0);
        EXPECT_EQ(regs.D0 < 0, negativeD0.contains(name));
        EXPECT_EQ(regs.D0 > 0, positiveD0.contains(name));
        EXPECT_EQ(regs.D1, 0);
        EXPECT_EQ(regs.D2, 0);
        EXPECT_EQ(regs.E0, 0);
        EXPECT_EQ(regs.E1, 0);
        EXPECT_EQ(regs.LambdaTK, 0);

        GlassTceDensityCorning(regs);
        // Obsolete entries have neither TCE nor density, and the 15 listed names have a density
        // but no TCE. All others must fall between C79-80's TCE of 0.52e-6 and 9.1e-6, and between
        // its density of 2.201 and 5.25.
        if (listed.status == O) {
            EXPECT_EQ(regs.TCE, 0);
            EXPECT_EQ(regs.Density, 0);
        } else if (noTceWithDensity.contains(name)) {
            EXPECT_EQ(regs.TCE, 0);
            EXPECT_GT(regs.Density, 0);
        } else {
            EXPECT_GE(regs.TCE, 0.52e-6);
            EXPECT_LE(regs.TCE, 9.1e-6);
            EXPECT_GE(regs.Density, 2.201);
            EXPECT_LE(regs.Density, 5.25);
        }
    }
}

TEST(CorningCatalog, C0550IsASeparateEntryCarryingTheDataAtPosition30) {
    const CatalogGlass* alias = findGlass(corningTable(), "C0550");
    const CatalogGlass* original = findGlass(corningTable(), "C05-50");
    ASSERT_NE(alias, nullptr);
    ASSERT_NE(original, nullptr);
    // The pointer difference from the start of glasses gives the row index: 71 for the alias and
    // 29 for C05-50, so they are two distinct rows.
    EXPECT_EQ(alias - corningTable().glasses.data(), 71);
    EXPECT_EQ(original - corningTable().glasses.data(), 29);
    EXPECT_EQ(alias->status, original->status);
    EXPECT_EQ(alias->formulaCode, original->formulaCode);
    EXPECT_EQ(alias->k, original->k);
    EXPECT_EQ(alias->thermal, original->thermal);
    EXPECT_EQ(alias->tceE6, original->tceE6);
    EXPECT_EQ(alias->density, original->density);

    // Uses the g line at 0.8 pressure and three temperatures. The two entries must give identical
    // indices while each reports its own name.
    for (float temperatureC : {-10.0f, 20.0f, 45.0f}) {
        GlassRegisters a = at("C0550", 0.4358343f, temperatureC), b = at("C05-50", 0.4358343f, temperatureC);
        a.Pressure = b.Pressure = 0.8f;
        GlassIndexCorning(a);
        GlassIndexCorning(b);
        EXPECT_EQ(a.Index, b.Index);
        EXPECT_EQ(a.GlassName, "C0550");
        EXPECT_EQ(b.GlassName, "C05-50");
    }
}

// Variants of C79-80 with a changed case, a trailing space, no hyphen or a leading space. After a
// valid lookup of C70-47, none of these keys may change Index, K0, TCE or Density, so names are
// matched exactly, with no trimming or case folding.
TEST(CorningCatalog, MisspelledNamesMatchNothing) {
    for (const char* name : {"c79-80", "C79-80 ", "C7980", " C79-80"}) {
        GlassRegisters regs = at("C70-47", 0.5875618f);
        GlassCoefficientsCorning(regs);
        GlassTceDensityCorning(regs);
        const GlassRegisters before = regs;
        regs.GlassKey = name;
        GlassCoefficientsCorning(regs);
        GlassTceDensityCorning(regs);
        EXPECT_EQ(regs.Index, before.Index) << name;
        EXPECT_EQ(regs.K0, before.K0) << name;
        EXPECT_EQ(regs.TCE, before.TCE) << name;
        EXPECT_EQ(regs.Density, before.Density) << name;
    }
}

TEST(CorningCatalog, NdAndVdAgreeWithThePublishedData) {
    ASSERT_EQ(std::size(kPublished), 95u);
    testing::expectPublishedNdVd(GlassIndexCorning, kPublished, {}, {});
}

// Transmission tables are read from ORVEX_PROGRAM_DIR, and their arrays are indexed from 1. A63-65
// has 27 points, from 0.28 to 1.8.
TEST(CorningCatalog, TransmissionTablesComeFromTheProgramFolder) {
    GlassRegisters regs;
    regs.GlassKey = "A63-65";
    GlassTransmissionCorning(regs, ORVEX_PROGRAM_DIR);
    ASSERT_EQ(regs.TransmCount, 27);
    EXPECT_EQ(regs.TransmWL[1], 0.28);
    EXPECT_EQ(regs.TransmInternal[2], 0.004);
    EXPECT_EQ(regs.TransmWL[27], 1.8);
    EXPECT_EQ(regs.TransmInternal[27], 0.985);
    EXPECT_EQ(regs.TransmThickness[27], 10);

    // C79-80 has no table. Loading it right after A63-65 must reset the count to 0 and clear
    // TransmWL[1], not keep the previous glass's data.
    regs.GlassKey = "C79-80";
    GlassTransmissionCorning(regs, ORVEX_PROGRAM_DIR);
    EXPECT_EQ(regs.TransmCount, 0);
    EXPECT_EQ(regs.TransmWL[1], 0);

    regs.GlassKey = "E78-38";
    GlassTransmissionCorning(regs, ORVEX_PROGRAM_DIR);
    EXPECT_GT(regs.TransmCount, 0);
}

} // namespace
} // namespace orvex::glass
