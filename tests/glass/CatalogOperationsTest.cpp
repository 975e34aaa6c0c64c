/*
 * Tests the shared catalog operations on small fixture catalogs from TestCatalogs.h, and the
 * lookups from catalog word and medium code to the real tables. In schottLike, N-BK7 sits at
 * position 1 with status 1 and B270 at position 2, which the position tests rely on. Misses differ
 * by operation: the index lookup throws GlassNotFoundError and leaves the registers alone, while
 * coefficient and TCE/density lookups miss silently, also changing nothing.
 */
#include "TestCatalogs.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::glass;

TEST(CatalogOperations, DispatchByWordAndMediumCode) {
    struct Case {
        const char* word;
        int code;
        double referenceTemperature;
        const char* file;
    };
    const Case cases[] = {
        {"SCHOTT", 2, 20, "/ORVEX_SCHOTT.gls"},   {"OHARA", 3, 25, "/ORVEX_OHARA.gls"},
        {"CORNING", 5, 20, "/ORVEX_CORNING.gls"}, {"HOYA", 6, 20, "/ORVEX_HOYA.gls"},
        {"LZOS", 7, 20, "/ORVEX_LZOS.gls"},       {"SPECIAL", 8, 20, "/ORVEX_SPECIAL.gls"},
        {"CHENGDU", 9, 20, "/ORVEX_CHENGDU.gls"},
    };
    for (const auto& c : cases) {
        const CatalogTable* byWord = catalogFromWord(c.word);
        ASSERT_NE(byWord, nullptr) << c.word;
        EXPECT_EQ(byWord, catalogFromMediumCode(c.code));
        EXPECT_EQ(byWord->referenceTemperatureC, c.referenceTemperature);
        EXPECT_EQ(byWord->transmissionFile, c.file);
    }
    // Codes 0, 1 and 4 fall in the gaps between the catalogs' codes and 10 lies just past the
    // highest, 9.
    for (int code : {0, 1, 4, 10})
        EXPECT_EQ(catalogFromMediumCode(code), nullptr) << code;
    EXPECT_EQ(catalogFromWord("DIRECT"), nullptr);
    // Word lookup is exact, so the mixed-case Schott finds nothing.
    EXPECT_EQ(catalogFromWord("Schott"), nullptr);
}

TEST(CatalogOperations, NameByPosition) {
    GlassRegisters regs;
    regs.GlassKey = 2;
    glassName(fixtures::schottLike(), regs);
    EXPECT_EQ(regs.GlassName, "B270");
    EXPECT_EQ(regs.Status, 0);
    regs.GlassKey = 1.0;
    glassName(fixtures::schottLike(), regs);
    EXPECT_EQ(regs.GlassName, "N-BK7");
    EXPECT_EQ(regs.Status, 1);

    // Each key leaves the N-BK7 name and status 1 from the lookup before: 0, 4, 1.5 and -1 give no
    // glass, and the text "2" is taken as a name, not a position.
    for (GlassKeyValue key :
         {GlassKeyValue(0), GlassKeyValue(4), GlassKeyValue(1.5), GlassKeyValue(-1), GlassKeyValue("2")}) {
        regs.GlassKey = key;
        glassName(fixtures::schottLike(), regs);
        EXPECT_EQ(regs.GlassName, "N-BK7");
        EXPECT_EQ(regs.Status, 1);
    }
}

TEST(CatalogOperations, IndexOfAMissingGlassThrowsAndChangesNothing) {
    GlassRegisters regs;
    regs.GlassKey = "N-BK7";
    regs.Wavelength = 0.5875618f;
    glassIndex(fixtures::schottLike(), regs);
    // ASSERT stops here on a mismatch, since each miss case below copies these loaded registers as
    // its before state.
    ASSERT_EQ(regs.Index, 1.51680004);

    // Matching is exact: a lower-case name, a leading or trailing blank, a glass the fixture lacks
    // and the empty name each miss.
    for (const char* name : {"n-bk7", " N-BK7", "N-BK7 ", "F2", ""}) {
        GlassRegisters before = regs;
        before.GlassKey = name;
        GlassRegisters after = before;
        try {
            glassIndex(fixtures::schottLike(), after);
            ADD_FAILURE() << "no error for \"" << name << '"';
        } catch (const GlassNotFoundError& e) {
            EXPECT_EQ(e.catalog(), "SCHOTT");
            // The error carries the catalog word and the key exactly as given, blanks included.
            EXPECT_EQ(e.glass(), name);
        }
        EXPECT_EQ(after.Index, before.Index);
        EXPECT_EQ(after.GlassName, before.GlassName);
        EXPECT_EQ(after.D0, before.D0);
        EXPECT_EQ(after.K0, before.K0);
    }
}

// N-BK7HT gives the same index as N-BK7, but the name written must be the key's own.
TEST(CatalogOperations, SharedDataKeepsEachName) {
    GlassRegisters regs;
    regs.GlassKey = "N-BK7HT";
    regs.Wavelength = 0.5875618f;
    glassIndex(fixtures::schottLike(), regs);
    EXPECT_EQ(regs.GlassName, "N-BK7HT");
    EXPECT_EQ(regs.Index, 1.51680004);
}

TEST(CatalogOperations, CoefficientMissesAreSilent) {
    GlassRegisters regs;
    regs.GlassKey = "N-BK7";
    regs.Wavelength = 0.5875618f;
    glassCoefficients(fixtures::schottLike(), regs);
    // Set by hand so that any write to K3 or K7 on a miss shows.
    regs.K3 = 4;
    regs.K7 = 5;
    const GlassRegisters before = regs;

    regs.GlassKey = "NOPE";
    glassCoefficients(fixtures::schottLike(), regs);
    EXPECT_EQ(regs.Index, before.Index);
    EXPECT_EQ(regs.K0, before.K0);
    EXPECT_EQ(regs.K3, 4);

    // A miss in LZOS writes no slot either, not even the two its rows never use.
    glassCoefficients(fixtures::lzosLike(), regs);
    EXPECT_EQ(regs.K3, 4);
    EXPECT_EQ(regs.K7, before.K7);
    EXPECT_EQ(regs.K0, before.K0);
}

// The SPECIAL fixture writes neither K3 nor K7, while the Schott fixture below writes both as 0.
TEST(CatalogOperations, SpecialLeavesK3AndK7Alone) {
    GlassRegisters regs;
    regs.K3 = 4;
    regs.K7 = 5;
    regs.GlassKey = "AMTIR-1";
    regs.Wavelength = 10;
    glassCoefficients(fixtures::specialLike(), regs);
    EXPECT_EQ(regs.Index, 2.49748513);
    EXPECT_EQ(regs.K3, 4);
    EXPECT_EQ(regs.K7, 5);

    regs.GlassKey = "N-BK7";
    regs.Wavelength = 0.5875618f;
    glassCoefficients(fixtures::schottLike(), regs);
    EXPECT_EQ(regs.K3, 0);
    EXPECT_EQ(regs.K7, 0);
}

TEST(CatalogOperations, ExpansionAndDensity) {
    GlassRegisters regs;
    regs.GlassKey = "N-BK7";
    glassTceDensity(fixtures::schottLike(), regs);
    // TCE is held per 1e-6, so the exact expectation is the same product 7.1 * 1e-6.
    EXPECT_EQ(regs.TCE, 7.1 * 1e-6);
    EXPECT_EQ(regs.Density, 2.51);

    regs.GlassKey = "n-bk7";
    regs.TCE = 1;
    glassTceDensity(fixtures::schottLike(), regs);
    // A case miss changes neither register: TCE keeps the 1 set above and density the 2.51 of the
    // earlier hit.
    EXPECT_EQ(regs.TCE, 1);
    EXPECT_EQ(regs.Density, 2.51);
}
