/*
 * Checks one compiled catalog against its maker's published data: glass order and status,
 * coefficient rows, thermal constants, expansion and density, indices at reference conditions, and
 * the transmission tables. Lookups go through GlassRegisters. GlassNameHoya maps a 1-based
 * position to a name and a status, and the other routines take the glass name in GlassKey. The
 * helpers from CatalogSourceCheck.h compare computed indices, nd and Vd with the values included
 * from HoyaMakerData.inc. Names must match exactly, and a name that misses leaves the registers
 * unchanged.
 */
#include "CatalogSourceCheck.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::glass {
namespace {

using namespace testing;

// One SourceValue per glass, taken from the included file.
constexpr SourceValue kMakerValues[] = {
#include "HoyaMakerData.inc"
};

// The standard glasses in catalog order, separated by spaces. words() splits them, and the
// obsolete list follows them in the table.
constexpr std::string_view kStandardNames =
    "FC5 FCD1 FCD1B FCD10A FCD100 FCD515 FCD600 FCD705 PCD4 PCD40 PCD51 BSC7 E-C3 BAC4 BACD5 BACD14 "
    "BACD15 BACD16 BACD18 BACED5 LAC8 LAC14 TAC8 E-CF6 E-FEL1 E-FEL2 E-FL5 E-FL6 E-F2 E-F5 E-FD1 E-FD2 "
    "E-FD4 E-FD5 E-FD8 E-FD80 E-FD10 E-FD13 E-FD15 FD60-W FD60 FD110 FD140 FD225 E-FDS1-W E-FDS1 E-FDS2 "
    "E-FDS3 FDS16-W FDS18-W FDS18 FDS20-W FDS24 FDS90-SG FDS90 FDS90(P) FF5 FF8 BAFD7 BAFD8 LAF2 LAF3 "
    "NBF1 NBFD3 NBFD10 NBFD11 NBFD13 NBFD15-W NBFD15 NBFD25 NBFD29 NBFD30 NBFD32 TAF1 TAF3D TAF3 TAFD5G "
    "TAFD5F TAFD25 TAFD30 TAFD32 TAFD33 TAFD35 TAFD37A TAFD37 TAFD40-W TAFD40 TAFD45 TAFD55-W TAFD55 "
    "TAFD65 FCD10 FCD505 LBC3N BACD2 BACD4 BACD11 LAC7 LAC9 LAC10 LAC12 LAC13 LACL60 E-FEL6 E-F1 E-F3 "
    "E-F8 E-FD7 TAC2 TAC4 TAC6 BAF10 BAF11 E-ADF10 E-ADF50 E-BACD10 E-BACED20 E-BAF8 E-LAF7 NBFD12 TAF2 "
    "TAF4 TAF5 M-FCD1 MP-FCD1-M20 MC-FCD1-M20 M-FCD500 MP-FCD500-20 MC-FCD500-20 M-PCD4 MP-PCD4-40 "
    "MC-PCD4-40 M-PCD51 MP-PCD51-70 MC-PCD51-70 M-PCD55AR MP-PCD55AR M-BACD5N MP-BACD5N MC-BACD5N "
    "M-BACD12 MP-BACD12 MC-BACD12 M-BACD15 MP-BACD15 M-LAC130 MP-LAC130 MC-LAC130 M-LAC14 MP-LAC14-80 "
    "M-TAC60 MP-TAC60-90 M-TAC80 MP-TAC80-60 M-FD80 MP-FD80 MC-FD80 M-FDS2 MP-FDS2 MC-FDS2 M-FDS910 "
    "MP-FDS910-50 MC-FDS910-50 M-NBFD10 MP-NBFD10-20 M-NBFD130 MP-NBFD130 MC-NBFD135 M-TAF31 MP-TAF31-15 "
    "MC-TAF31-15 M-TAF101 MP-TAF101-100 MC-TAF101-100 M-TAF105 MP-TAF105 MC-TAF105 M-TAF401 MP-TAF401 "
    "MC-TAF401 M-TAFD51 MP-TAFD51-50 MC-TAFD51-50 M-TAFD305 MP-TAFD305 MC-TAFD305 M-TAFD307 MP-TAFD307 "
    "MC-TAFD307 M-TAFD405 MP-TAFD405 M-LAC8 MP-LAC8-30 M-FDS1 MP-FDS1 M-LAF81 MP-LAF81 M-NBF1 MP-NBF1 "
    "MC-NBF1 M-TAF1 MC-TAF1";
constexpr std::string_view kObsoleteNames =
    "ADC1 ADC2 ADF1 ADF10 ADF355 ADF4 ADF40 ADF405 ADF455 ADF50 ADF505 ADF8 ATC1 ATF2 ATF4 BAC1 BAC2 BAC5 "
    "BAC6 BACD1 BACD10 BACD12 BACD13 BACD3 BACD50 BACD6 BACD7 BACD8 BACD9 BACED1 BACED2 BACED20 BACED3 "
    "BACED4 BACED9 BACL1 BACL3 BAF12 BAF13 BAF2 BAF20 BAF21 BAF22 BAF23 BAF3 BAF4 BAF5 BAF6 BAF7 BAF8 "
    "BAF9 BAFD1 BAFD10 BAFD14 BAFD15 BAFD16 BAFD2 BAFD3 BAFD4 BAFD5 BAFD6 BAFL2 BAFL3 BAFL4 BAFL6 BSC1 "
    "BSC3 BSC4 BSC6 C10 C12 C2 C3 C40 C5 C7 CF2 CF3 CF4 CF5 CF6 F1 F11 F15 F2 F3 F4 F5 F6 F7 F8 F9 FC1 "
    "FC3 FD1 FD10 FD11 FD12 FD13 FD14 FD15 FD18 FD19 FD2 FD20 FD3 FD4 FD41 FD5 FD6 FD7 FD8 FD9 FDS1 FDS2 "
    "FDS3 FDS30 FDS5 FDS9 FEL1 FEL2 FEL3 FEL4 FEL6 FEL7 FF1 FF2 FL1 FL3 FL4 FL5 FL57 FL6 FL7 LAC11 LAC15 "
    "LAC6 LACL1 LACL2 LACL3 LACL4 LACL5 LACL6 LACL7 LACL8 LACL9 LAF20 LAF30 LAF7 LAFL1 LAFL2 LAFL20 "
    "LAFL23 LAFL3 LAFL4 LAFL5 LAFL6 M-BAF41 M-NBFD13 M-NBFD82 M-NBFD83 NBF2 NBF3 NBFD1 NBFD14 NBFD2 "
    "NBFD40 NBFD5 NBFD6 NBFD7 NBFD8 NBFD9 PC1 PC2 PC3 PCD2 PCD3 PCD5 PCD53 PCS1 SBF1 SBF2 SBF5 TAC1 "
    "TAFD10 TAFD13 TAFD17 TAFD20 TAFD21 TAFD31 TAFD43 TAFD5 TAFD6 TAFD9 ZNC1 ZNC7";
// Catalog index at the given wavelength and temperature, 20 °C unless another is passed, computed
// through the shared indexAt helper.
double hoyaIndex(std::string_view name, float wavelengthUm, float temperatureC = 20) {
    return indexAt(GlassIndexHoya, name, wavelengthUm, temperatureC);
}

enum class Shape { Full, D0Only, None };

// Full when any of t[1] to t[5] is nonzero. Otherwise the shape is D0Only if t[0] is set, and None
// if all six are zero.
Shape thermalShape(const CatalogGlass& g) {
    const auto& t = g.thermal;
    if (t[1] == 0 && t[2] == 0 && t[3] == 0 && t[4] == 0 && t[5] == 0)
        return t[0] == 0 ? Shape::None : Shape::D0Only;
    return Shape::Full;
}

TEST(HoyaCatalog, ListsEveryGlassInCatalogOrderWithStatus) {
    std::vector<std::string> expected = words(kStandardNames);
    const std::size_t standardCount = expected.size();
    for (const auto& name : words(kObsoleteNames))
        expected.push_back(name);
    // 202 standard plus 196 obsolete names make up the 398 table rows.
    ASSERT_EQ(standardCount, 202u);
    ASSERT_EQ(expected.size(), 398u);
    ASSERT_EQ(hoyaTable().glasses.size(), 398u);

    GlassRegisters regs;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The position goes in GlassKey as a double. The standard block must report status 0 and
        // the obsolete block status 2, and every glass uses formula code 1.
        regs.GlassKey = static_cast<double>(i + 1);
        GlassNameHoya(regs);
        EXPECT_EQ(regs.GlassName, expected[i]) << "position " << i + 1;
        EXPECT_EQ(regs.Status, i < standardCount ? 0 : 2) << expected[i];
        EXPECT_EQ(hoyaTable().glasses[i].formulaCode, 1) << expected[i];
    }
}

TEST(HoyaCatalog, PositionLookupMatchesWholeNumbersOnly) {
    GlassRegisters regs;
    // Loads a known name first (position 10).
    regs.GlassKey = 10;
    GlassNameHoya(regs);
    // Zero, one past the end and a non-whole position all leave the previous name and status in
    // place rather than clearing them.
    for (double outside : {0.0, 399.0, 14.5}) {
        regs.GlassKey = outside;
        GlassNameHoya(regs);
        EXPECT_EQ(regs.GlassName, "PCD40") << outside;
        EXPECT_EQ(regs.Status, 0);
    }
    regs.GlassKey = 14.0;
    GlassNameHoya(regs);
    EXPECT_EQ(regs.GlassName, "BAC4");
    regs.GlassKey = 56;
    GlassNameHoya(regs);
    // The parentheses are part of the name.
    EXPECT_EQ(regs.GlassName, "FDS90(P)");
}

TEST(HoyaCatalog, CoefficientRowsAsPublished) {
    struct Row {
        const char* name;
        std::array<double, 8> k;
    };
    const Row rows[] = {
        {"FC5", {2.1894054, 0.008640337, -1.2291942e-5, 0, -0.0099044908, 0.00022263067, 5.9386349e-7, 0}},
        {"BSC7", {2.2702566, 0.011609706, 2.8558727e-5, 0, -0.0091988101, -7.6123911e-5, -1.2566486e-6, 0}},
        {"E-FDS3", {4.1120387, 0.089852105, -0.00052228008, 0, -0.01822767, 0.00787144, 0.00011773061, 0}},
        {"M-BACD5N", {2.48951, 0.01294262, -1.777228e-5, 0, -0.01224496, 0.0003490449, 9.113719e-7, 0}},
        {"ZNC7", {2.2445768, 0.011621875, 2.0493539e-5, 0, -0.0092967285, 1.9896384e-6, -8.7870606e-7, 0}},
    };
    for (const auto& row : rows) {
        GlassRegisters regs;
        regs.GlassKey = row.name;
        regs.Wavelength = kLineD;
        // K3 and K7 start at 99 and must come back 0, so the routine writes all eight registers,
        // not only the ones its formula uses.
        regs.K3 = regs.K7 = 99;
        GlassCoefficientsHoya(regs);
        const std::array<double, 8> k{regs.K0, regs.K1, regs.K2, regs.K3, regs.K4, regs.K5, regs.K6, regs.K7};
        EXPECT_EQ(k, row.k) << row.name;
    }
}

TEST(HoyaCatalog, ThermalConstantsAsPublished) {
    const ThermalRow rows[] = {
        {"FC5", {-6.6046e-6, 0, 0, 0, 0, 0}},
        {"FCD1B", {-1.75e-5, -5.28e-9, 2.39e-11, 3.52e-7, 1.97e-10, 0.186}},
        {"PCD4", {-8.93e-6, 1.28e-8, -1.34e-11, 5.36e-7, -8.84e-11, 2.93e-9}},
        {"BAC4", {9.31e-6, 1.09e-8, -5.68e-11, 4.67e-7, 7.99e-10, 0.248}},
        {"ADC1", {-1.29224e-5, 0, 0, 0, 0, 0}},
        {"ADC2", {0, 0, 0, 0, 0, 0}},
    };
    expectThermalConstants(GlassIndexHoya, rows);
}

TEST(HoyaCatalog, ExpansionAndDensityAsPublished) {
    const ExpansionRow rows[] = {{"FC5", 9.3, 2.45},   {"FCD100", 13.9, 3.53}, {"FDS16-W", 4.1, 3.54},
                                 {"ADC1", 10.9, 3.88}, {"ADF10", 0, 3.15},     {"ADC2", 0, 0}};
    expectExpansionAndDensity(GlassTceDensityHoya, rows);
}

TEST(HoyaCatalog, IndexOfFC5AtReferenceConditions) {
    // Exact equality at the default 20 °C: these are the eight-decimal indices.
    EXPECT_EQ(hoyaIndex("FC5", kLineD), 1.48748949);
    EXPECT_EQ(hoyaIndex("FC5", 2.0f), 1.46695646);
    // Differently named glasses that share a coefficient row must give identical indices.
    EXPECT_EQ(hoyaIndex("M-BACD5N", 0.4f), hoyaIndex("MC-BACD5N", 0.4f));
    EXPECT_EQ(hoyaIndex("FCD515", 1.5f), hoyaIndex("FCD505", 1.5f));

    GlassRegisters regs;
    regs.GlassKey = "FC5";
    // A 20 µm wavelength is refused with OrvexError, and Index is zeroed, as with the formula
    // faults.
    regs.Wavelength = 20.0f;
    regs.Index = 1.5;
    EXPECT_THROW(GlassCoefficientsHoya(regs), OrvexError);
    EXPECT_EQ(regs.Index, 0.0);
}

TEST(HoyaCatalog, NamesAreMatchedExactly) {
    GlassRegisters regs;
    regs.GlassKey = "FC5";
    // Loads a known glass's TCE and density first, so the misses below can be seen to leave them
    // untouched.
    GlassTceDensityHoya(regs);
    // Case, leading or trailing spaces and the empty name all miss. Neither routine changes TCE,
    // Density, K0 or Index.
    for (const char* miss : {"fc5", "FC5 ", " FC5", ""}) {
        regs.GlassKey = miss;
        regs.Wavelength = kLineD;
        regs.K0 = 7;
        regs.Index = 3;
        GlassTceDensityHoya(regs);
        GlassCoefficientsHoya(regs);
        EXPECT_EQ(regs.TCE, 9.3e-6) << '"' << miss << '"';
        EXPECT_EQ(regs.Density, 2.45);
        EXPECT_EQ(regs.K0, 7);
        EXPECT_EQ(regs.Index, 3);
    }
}

TEST(HoyaCatalog, DataShapesAndSharedRows) {
    const auto glasses = hoyaTable().glasses;
    std::map<Shape, int> shapes;
    int both = 0, densityOnly = 0, neither = 0;
    std::map<std::array<double, 8>, int> rowUse;
    for (std::size_t i = 0; i < glasses.size(); ++i) {
        const auto& g = glasses[i];
        ++shapes[thermalShape(g)];
        // Only standard glasses have full thermal data.
        if (thermalShape(g) == Shape::Full) {
            EXPECT_EQ(g.status, 0) << g.name;
        }
        both += g.tceE6 != 0 && g.density != 0;
        densityOnly += g.tceE6 == 0 && g.density != 0;
        neither += g.tceE6 == 0 && g.density == 0;
        // Every standard glass carries both a TCE and a density.
        if (g.status == 0) {
            EXPECT_TRUE(g.tceE6 != 0 && g.density != 0) << g.name;
        }
        // The fourth terms are zero in every row, which matches the coefficient test.
        EXPECT_EQ(g.k[3], 0) << g.name;
        EXPECT_EQ(g.k[7], 0) << g.name;
        // Counting identical coefficient rows finds the glasses that share data.
        ++rowUse[g.k];
    }
    EXPECT_EQ(shapes[Shape::Full], 93);
    EXPECT_EQ(shapes[Shape::D0Only], 145);
    EXPECT_EQ(shapes[Shape::None], 160);
    EXPECT_EQ(both, 241);
    EXPECT_EQ(densityOnly, 9);
    EXPECT_EQ(neither, 148);

    // 78 names share 34 rows. Since 78 is more than 2 × 34 = 68, some rows serve three or more
    // names.
    int groups = 0, groupedNames = 0;
    for (const auto& [k, uses] : rowUse)
        if (uses > 1) {
            ++groups;
            groupedNames += uses;
        }
    EXPECT_EQ(groups, 34);
    EXPECT_EQ(groupedNames, 78);
}

TEST(HoyaCatalog, IndicesAgreeWithTheMakersValues) {
    expectCatalogOrder(hoyaTable(), kMakerValues);
    expectPublishedNdVd(GlassIndexHoya, kMakerValues);
    for (const SourceValue& maker : kMakerValues)
        expectIndexFalls(GlassIndexHoya, maker.name, 0.40, 0.025, 13);
}

TEST(HoyaCatalog, TransmissionFileHoldsATableForEveryGlass) {
    GlassRegisters regs;
    for (const auto& g : hoyaTable().glasses) {
        expectTransmissionTable(GlassTransmissionHoya, g.name, regs);
        // No table holds more than 50 points.
        EXPECT_LE(regs.TransmCount, 50) << g.name;
    }
    regs.GlassKey = "FC5";
    // The transmission data is read from files under ORVEX_PROGRAM_DIR; the point arrays are
    // 1-based.
    GlassTransmissionHoya(regs, ORVEX_PROGRAM_DIR);
    EXPECT_EQ(regs.TransmCount, 38);
    EXPECT_EQ(regs.TransmWL[1], 0.28);
    EXPECT_EQ(regs.TransmInternal[1], 0.12);
    EXPECT_EQ(regs.TransmThickness[1], 10);

    regs.GlassKey = "N-BK7";
    GlassTransmissionHoya(regs, ORVEX_PROGRAM_DIR);
    // A glass from another catalog finds no table. The count is 0 and the first point is cleared,
    // so no data from the earlier lookup is left behind.
    EXPECT_EQ(regs.TransmCount, 0);
    EXPECT_EQ(regs.TransmWL[1], 0);
}

} // namespace
} // namespace orvex::glass
