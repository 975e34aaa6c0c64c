/*
 * Exercises the LZOS catalog functions through one shared GlassRegisters record: a test sets
 * GlassKey (a position or a name) and often Wavelength, calls a lookup, then reads the slots it
 * wrote. GlassNameLZOS resolves positions, GlassCoefficientsLZOS fills the dispersion slots and
 * the relative index, GlassIndexLZOS adds the thermal slots and the air correction, and
 * GlassTceDensityLZOS fills expansion and density. GlassTransmissionLZOS loads a table from the
 * program folder. Expected values come from the kCatalog rows, five full coefficient rows and the
 * included published nd and vd values.
 */
#include "CatalogSourceCheck.h"
#include "glass/CatalogTable.h"
#include "glass/GlassCatalogs.h"
#include "glass/IndexAtEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex::glass {
namespace {

using testing::SourceValue;

// Published reference values, one per glass; the nd and vd test requires exactly 54 of them,
// matching kCatalog.
constexpr SourceValue kPublished[] = {
#include "LzosSourceValues.inc"
};

// One expected catalog row: tceE6 is the expansion coefficient scaled by 1e6, so 7.2 stands for
// 7.2e-6.
struct Listed {
    const char* name;
    double tceE6;
    double density;
};

// Rows are in catalog order, so the entry at index i is the glass at position i + 1.
constexpr Listed kCatalog[] = {
    {"BF1", 7.2, 2.67},  {"BF7", 6, 2.51},     {"BF8", 8.2, 3.28},   {"BF11", 7, 3.66},   {"BF16", 8.4, 4.02},
    {"BF21", 7.7, 3.56}, {"BF24", 7.9, 3.67},  {"BF25", 7.3, 3.47},  {"BF28", 6.5, 3.96}, {"BK4", 8, 2.76},
    {"BK6", 8.2, 2.86},  {"BK8", 6.2, 2.83},   {"BK10", 7.1, 3.12},  {"CTK3", 7, 3.91},   {"CTK8", 9.2, 4.16},
    {"CTK9", 5.7, 4.11}, {"CTK12", 6.7, 3.46}, {"CTK19", 5.9, 4.09}, {"F1", 7.4, 3.57},   {"F4", 7.6, 3.67},
    {"F6", 7.4, 3.48},   {"F8", 9.9, 3.61},    {"F13", 7.3, 3.63},   {"K8", 7.6, 2.52},   {"K100", 7.8, 2.63},
    {"KF6", 6.8, 2.52},  {"KF7", 6, 2.51},     {"LF5", 7.2, 3.23},   {"LF7", 7.5, 3.23},  {"LF9", 8.9, 2.61},
    {"LK3", 9.2, 2.46},  {"LK5", 3.5, 2.27},   {"LK6", 8.2, 2.3},    {"LK7", 4.4, 2.3},   {"OF1", 6.3, 2.56},
    {"OK4", 14.7, 3.54}, {"TBF10", 7.3, 4.22}, {"TF1", 8.6, 3.86},   {"TF2", 7.8, 4.09},  {"TF3", 8.3, 4.46},
    {"TF4", 8.2, 4.65},  {"TF5", 8.3, 4.77},   {"TF7", 9.6, 4.52},   {"TF8", 8.1, 4.23},  {"TF10", 8.1, 5.19},
    {"TK2", 7, 3.2},     {"TK9", 7.6, 3.62},   {"TK12", 6.5, 3.06},  {"TK14", 6.9, 3.51}, {"TK16", 7.3, 3.56},
    {"TK17", 7.6, 3.66}, {"TK20", 7.3, 3.58},  {"TK21", 8.1, 3.98},  {"TK23", 5.8, 3.24},
};

TEST(LzosCatalog, ListsTheFiftyFourNamesInOrderAllStandard) {
    ASSERT_EQ(std::size(kCatalog), 54u);
    testing::expectAllStandardInOrder(GlassNameLZOS, std::span<const Listed>(kCatalog));
    GlassRegisters regs;
    // A numeric key is a 1-based position: 3.0 selects the third row, BF8.
    regs.GlassKey = 3.0;
    GlassNameLZOS(regs);
    EXPECT_EQ(regs.GlassName, "BF8");
}

TEST(LzosCatalog, EveryGlassIsAPowerSeriesWithoutThermalDataAndWithItsExpansionAndDensity) {
    for (const Listed& listed : kCatalog) {
        const std::string name = listed.name;
        SCOPED_TRACE(name);
        ASSERT_NE(findGlass(lzosTable(), name), nullptr);
        EXPECT_EQ(findGlass(lzosTable(), name)->formulaCode, 1);

        GlassRegisters regs;
        regs.GlassKey = name;
        regs.Wavelength = 0.5875618f;
        // Seeding K3, K7 and the thermal slots with 9 makes the zero checks below prove that the
        // lookup wrote zeros rather than leaving the slots alone.
        regs.K3 = regs.K7 = 9;
        regs.D0 = regs.D1 = regs.D2 = regs.E0 = regs.E1 = regs.LambdaTK = 9;
        GlassIndexLZOS(regs);
        EXPECT_EQ(regs.GlassName, name);
        EXPECT_EQ(regs.K3, 0);
        EXPECT_EQ(regs.K7, 0);
        const std::vector<double> thermal{regs.D0, regs.D1, regs.D2, regs.E0, regs.E1, regs.LambdaTK};
        EXPECT_EQ(thermal, std::vector<double>(6, 0.0));
        // BF21's coefficients follow another sign pattern (positive K2, negative K5 and K6, as its
        // full row below shows), so the sign checks apply to the other glasses only.
        if (name != "BF21") {
            EXPECT_GT(regs.K0, 0);
            EXPECT_GT(regs.K1, 0);
            EXPECT_LT(regs.K2, 0);
            EXPECT_LT(regs.K4, 0);
            EXPECT_GT(regs.K5, 0);
            EXPECT_GT(regs.K6, 0);
        }

        GlassTceDensityLZOS(regs);
        // Exact equality: the lookup must yield the very double that tceE6 * 1e-6 gives.
        EXPECT_EQ(regs.TCE, listed.tceE6 * 1e-6);
        EXPECT_EQ(regs.Density, listed.density);
    }
}

TEST(LzosCatalog, RowsGivenInFullAreHeldExactly) {
    struct Row {
        const char* name;
        double k0, k1, k2, k4, k5, k6;
    };
    const Row rows[] = {
        {"BF1", 2.29204125, 0.00993599131, -0.000170602096, -0.00969577254, 0.00129959077, 1.01977907e-05},
        {"K8", 2.27195305, 0.00931690897, -8.17556553e-05, -0.0105662556, 0.000684822441, 4.49506989e-06},
        {"K100", 2.28815478, 0.000827843888, -0.00128813048, -0.00930968992, 0.00630164765, 9.15821978e-05},
        {"TF10", 3.12158254, 0.0417028532, -0.000251146907, -0.00958842044, 0.00329045461, 2.92306112e-05},
        {"BF21", 2.51357127, 0.051708665, 0.00201803154, -0.00129528868, -0.0117206736, -0.000112017691},
    };
    for (const Row& row : rows) {
        GlassRegisters regs;
        regs.GlassKey = row.name;
        regs.Wavelength = 0.55f;
        GlassCoefficientsLZOS(regs);
        const std::vector<double> k{regs.K0, regs.K1, regs.K2, regs.K3, regs.K4, regs.K5, regs.K6, regs.K7};
        // K3 and K7 must come back as 0 for every row, even though the test never seeds them.
        EXPECT_EQ(k, (std::vector<double>{row.k0, row.k1, row.k2, 0, row.k4, row.k5, row.k6, 0})) << row.name;
    }
}

TEST(LzosCatalog, IndexChangesWithTemperatureOnlyThroughTheAir) {
    GlassRegisters regs;
    regs.GlassKey = "K8";
    regs.Wavelength = 0.5875618f;
    GlassCoefficientsLZOS(regs);
    // The relative index from the coefficient lookup is the reference for the temperature checks
    // that follow.
    const double relative = regs.Index;
    GlassIndexLZOS(regs);
    EXPECT_NEAR(regs.Index, relative, 5e-11);

    // With no thermal constants the absolute index stays put: only the air around the glass changes.
    for (float temperatureC : {0.0f, 40.0f}) {
        regs.Temperature = temperatureC;
        GlassIndexLZOS(regs);
        // The expected value rescales the relative index from air at 20 °C and pressure 1 to air
        // at the chosen temperature; air's index falls as it warms, so at 40 °C the glass index
        // rises slightly.
        const double air20 = AirIndex(regs.Wavelength, 20, 1),
                     air = AirIndex(regs.Wavelength, temperatureC, 1);
        EXPECT_NEAR(regs.Index, relative * air20 / air, 1e-9) << temperatureC;
    }
}

TEST(LzosCatalog, AnUnknownNameWritesNoCoefficientSlot) {
    GlassRegisters regs;
    regs.GlassKey = "BF21";
    regs.Wavelength = 0.55f;
    GlassCoefficientsLZOS(regs);
    // Nonzero K3 and K7 written after a valid lookup let the loop detect any write to those slots.
    regs.K3 = 0.25;
    regs.K7 = 0.5;
    const GlassRegisters before = regs;
    // Lower case, a leading space and a name absent from the catalog must all miss, so matching is
    // exact and case sensitive.
    for (const char* name : {"bk10", " BK10", "NEWGLASS"}) {
        regs.GlassKey = name;
        GlassCoefficientsLZOS(regs);
        const std::vector<double> k{regs.K0, regs.K1, regs.K2, regs.K3, regs.K4, regs.K5, regs.K6, regs.K7};
        EXPECT_EQ(k, (std::vector<double>{before.K0, before.K1, before.K2, 0.25, before.K4, before.K5,
                                          before.K6, 0.5}))
            << name;
        EXPECT_EQ(regs.Index, before.Index) << name;
    }
}

TEST(LzosCatalog, NdAndVdAgreeWithThePublishedData) {
    ASSERT_EQ(std::size(kPublished), 54u);
    // The empty lists exempt no glass from either comparison.
    testing::expectPublishedNdVd(GlassIndexLZOS, kPublished, {}, {});
}

TEST(LzosCatalog, TransmissionTablesComeFromTheProgramFolder) {
    GlassRegisters regs;
    regs.GlassKey = "BF1";
    // Transmission arrays are indexed from 1; for BF1 entry 1 lies at 0.3 µm with internal
    // transmission 1e-6 and entry 4 at 0.36 µm with 0.964 over thickness 10.
    GlassTransmissionLZOS(regs, ORVEX_PROGRAM_DIR);
    ASSERT_GT(regs.TransmCount, 3);
    EXPECT_EQ(regs.TransmWL[1], 0.3);
    EXPECT_EQ(regs.TransmInternal[1], 1e-6);
    EXPECT_EQ(regs.TransmWL[4], 0.36);
    EXPECT_EQ(regs.TransmInternal[4], 0.964);
    EXPECT_EQ(regs.TransmThickness[4], 10);

    // TK23, the last row of kCatalog, must also find a table.
    regs.GlassKey = "TK23";
    GlassTransmissionLZOS(regs, ORVEX_PROGRAM_DIR);
    EXPECT_GT(regs.TransmCount, 0);
}

} // namespace
} // namespace orvex::glass
