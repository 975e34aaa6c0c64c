/*
 * Checks the CHENGDU catalog against the maker's published data. kCatalogRuns lists every glass in
 * catalog order as runs of equal status, and kSellmeierNames lists the glasses whose table row has
 * formula code 2, all others having code 1; the first test walks both lists position by position
 * through GlassNameCHENGDU. Later tests pin exact coefficient rows, thermal constants, expansion
 * and density, check exactly which glasses share rows or thermal sets, compare nd and vd with
 * kMakerValues, and require a transmission table for every glass.
 */
#include "CatalogSourceCheck.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::glass {
namespace {

using namespace testing;

// The included rows must be in catalog order, since expectCatalogOrder compares them with the
// table position by position.
constexpr SourceValue kMakerValues[] = {
#include "ChengduMakerData.inc"
};

// The status codes the name lookup writes; the first test expects 191, 32, 37 and 4 glasses of
// these, in this order.
constexpr std::int16_t kStandard = 0, kPreferred = 1, kObsolete = 2, kSpecial = 3;

// A run pairs one status with blank-separated names, so 264 glasses fit in a short list while each
// still gets a position and a status.
struct StatusRun {
    std::int16_t status;
    std::string_view names;
};

// The catalog in order, as runs of equal status.
constexpr StatusRun kCatalogRuns[] = {
    {kPreferred, "H-FK61 H-FK61B"},
    {kStandard, "H-FK71"},
    {kObsolete, "H-FK71A"},
    {kStandard, "H-FK95N H-QK1"},
    {kPreferred, "H-QK3L"},
    {kSpecial, "H-QK3LGTI"},
    {kStandard, "H-K1 H-K2 H-K3 K4A H-K5 H-K6 H-K7 H-K8"},
    {kPreferred, "H-K9L"},
    {kStandard, "H-K9LGT H-K9L* H-K10 H-K11 H-K12 H-K50"},
    {kPreferred, "H-K51"},
    {kSpecial, "H-K90GTI"},
    {kPreferred, "H-ZPK1A"},
    {kStandard, "H-ZPK2A H-ZPK3 H-ZPK5 H-ZPK7 H-BAK1 H-BAK2 H-BAK3 H-BAK4 H-BAK5 H-BAK6"},
    {kPreferred, "H-BAK7"},
    {kStandard, "H-BAK7GT"},
    {kObsolete, "H-BAK7A"},
    {kStandard, "H-BAK8 H-ZK1 H-ZK2"},
    {kPreferred, "H-ZK3"},
    {kStandard, "H-ZK3A H-ZK4 H-ZK5 H-ZK6"},
    {kObsolete, "H-ZK7"},
    {kStandard, "H-ZK7A H-ZK8"},
    {kPreferred, "H-ZK9B"},
    {kStandard, "H-ZK9A H-ZK10 H-ZK10L"},
    {kPreferred, "H-ZK11"},
    {kStandard, "H-ZK14 H-ZK20"},
    {kPreferred, "H-ZK21"},
    {kStandard, "H-ZK50 H-ZK50GT H-LAK1 H-LAK2A H-LAK3 H-LAK4L H-LAK5A H-LAK6A"},
    {kPreferred, "H-LAK7A"},
    {kStandard, "H-LAK8A H-LAK8B H-LAK10 H-LAK11 H-LAK12 H-LAK50A"},
    {kPreferred, "H-LAK51A H-LAK52"},
    {kStandard, "H-LAK53B"},
    {kObsolete, "H-LAK53A"},
    {kStandard, "H-LAK54 H-LAK59A H-LAK61 H-LAK67 H-KF6 H-QF1"},
    {kObsolete, "QF1"},
    {kStandard, "H-QF3"},
    {kObsolete, "QF3 QF5"},
    {kStandard, "H-QF6A"},
    {kObsolete, "QF6"},
    {kStandard, "H-QF8"},
    {kObsolete, "QF8"},
    {kStandard, "H-QF14 H-QF50 H-QF50A"},
    {kSpecial, "QF50GTI QF50"},
    {kStandard, "H-QF56 H-F1"},
    {kObsolete, "F1"},
    {kStandard, "H-F2"},
    {kObsolete, "F2 F3"},
    {kStandard, "H-F4 F4"},
    {kObsolete, "F5 F6 F7"},
    {kStandard, "H-F13"},
    {kObsolete, "F13"},
    {kStandard, "H-F51 H-BAF2"},
    {kObsolete, "BAF2"},
    {kStandard, "H-BAF3 H-BAF4"},
    {kObsolete, "BAF4"},
    {kStandard, "H-BAF5"},
    {kObsolete, "BAF5"},
    {kStandard, "H-BAF6 H-BAF7"},
    {kObsolete, "BAF7"},
    {kStandard, "H-BAF8 H-ZBAF1"},
    {kObsolete, "ZBAF2"},
    {kStandard, "H-ZBAF3 H-ZBAF4 H-ZBAF5 H-ZBAF16"},
    {kObsolete, "ZBAF17"},
    {kStandard, "H-ZBAF20 H-ZBAF21 H-ZBAF50"},
    {kObsolete, "ZBAF51"},
    {kStandard, "H-ZBAF52 H-ZF1A H-ZF1"},
    {kObsolete, "ZF1"},
    {kPreferred, "H-ZF2"},
    {kObsolete, "ZF2"},
    {kStandard, "H-ZF3"},
    {kObsolete, "ZF3"},
    {kStandard, "H-ZF4A H-ZF4AGT"},
    {kObsolete, "ZF4"},
    {kStandard, "H-ZF5"},
    {kObsolete, "ZF5"},
    {kPreferred, "H-ZF6"},
    {kStandard, "ZF6"},
    {kPreferred, "H-ZF7LA"},
    {kStandard, "H-ZF7LAGT ZF7 ZF7L ZF7LGT"},
    {kObsolete, "ZF8"},
    {kStandard, "H-ZF10"},
    {kObsolete, "ZF10"},
    {kStandard, "H-ZF11"},
    {kObsolete, "ZF11"},
    {kStandard, "H-ZF12"},
    {kObsolete, "ZF12"},
    {kStandard, "H-ZF13 H-ZF13GT"},
    {kObsolete, "ZF13"},
    {kStandard, "H-ZF39 H-ZF50"},
    {kObsolete, "ZF50 ZF51"},
    {kPreferred, "H-ZF52"},
    {kStandard, "H-ZF52GT H-ZF52TT H-ZF52A"},
    {kObsolete, "ZF52"},
    {kPreferred, "H-ZF62"},
    {kStandard, "H-ZF62GT H-ZF71 H-ZF71GT"},
    {kPreferred, "H-ZF72A"},
    {kStandard, "H-ZF72AGT H-ZF73 H-ZF73GT"},
    {kPreferred, "H-ZF88"},
    {kStandard, "H-ZF88GT H-LAF1 H-LAF2"},
    {kPreferred, "H-LAF3B"},
    {kStandard, "H-LAF4 H-LAF4GT H-LAFL5 H-LAF6LA H-LAF7"},
    {kPreferred, "H-LAF10LA H-LAF50B"},
    {kStandard, "H-LAF51 H-LAF52 H-LAF53 H-LAF54 H-LAF55 H-LAF62 H-ZLAF1 H-ZLAF2A H-ZLAF3"},
    {kPreferred, "H-ZLAF4LA"},
    {kStandard, "H-ZLAF4LB"},
    {kPreferred, "H-ZLAF50E"},
    {kStandard, "H-ZLAF50D H-ZLAF51 H-ZLAF52A H-ZLAF52"},
    {kPreferred, "H-ZLAF53B"},
    {kStandard, "H-ZLAF53BGT"},
    {kPreferred, "H-ZLAF55D"},
    {kStandard, "H-ZLAF55C"},
    {kPreferred, "H-ZLAF56B"},
    {kStandard, "H-ZLAF66 H-ZLAF66GT H-ZLAF68C H-ZLAF68N"},
    {kObsolete, "H-ZLAF68B"},
    {kStandard, "H-ZLAF69 H-ZLAF69A H-ZLAF71AGT H-ZLAF71"},
    {kPreferred, "H-ZLAF75A"},
    {kStandard,
     "H-ZLAF75B H-ZLAF76A H-ZLAF76 H-ZLAF78B H-ZLAF89L H-ZLAF90 H-ZLAF92 H-TF3L TF3 H-TF5 H-TF8 D-FK61 "
     "D-FK61A D-FK95 D-QK3L D-K9 D-K9GT D-K59 D-PK3 D-ZPK1A D-ZPK3 D-ZK2"},
    {kPreferred, "D-ZK3"},
    {kStandard, "D-ZK3L D-ZK79 D-LAK5 D-LAK6 D-LAK70 D-ZF10 D-ZF93 D-LAF50 D-LAF050 D-LAF53 D-LAF79 D-LAF82L "
                "D-ZLAF50"},
    {kPreferred, "D-ZLAF52LA"},
    {kStandard, "D-ZLAF61 D-ZLAF67 D-ZLAF81 D-ZLAF85L D-ZLAF85A"},
};

// The glasses whose table rows carry formula code 2; the first test asserts these are 64 distinct
// names.
constexpr std::string_view kSellmeierNames =
    "H-FK61 H-FK61B H-FK71 H-FK95N H-QK3L H-QK3LGTI H-K9L H-K9LGT H-K9L* H-K90GTI H-ZPK5 H-ZPK7 H-BAK6 "
    "H-ZK6 H-ZK10L H-LAK2A H-LAK5A H-LAK7A H-LAK8B H-LAK10 H-ZBAF21 H-ZF1A H-ZF2 H-ZF4A H-ZF4AGT H-ZF39 "
    "H-ZF62 H-ZF62GT H-ZF71 H-ZF71GT H-ZF72A H-ZF72AGT H-ZF73 H-ZF73GT H-ZF88 H-ZF88GT H-ZLAF2A H-ZLAF4LA "
    "H-ZLAF4LB H-ZLAF50E H-ZLAF52A H-ZLAF53B H-ZLAF53BGT H-ZLAF55D H-ZLAF68C H-ZLAF68N H-ZLAF69 H-ZLAF69A "
    "H-ZLAF71 H-ZLAF75B H-ZLAF76A H-ZLAF78B H-ZLAF90 H-ZLAF92 D-FK61A D-FK95 D-QK3L D-K9 D-K9GT D-ZPK1A "
    "D-ZPK3 D-LAF50 D-LAF050 D-ZLAF61";

// The glasses whose six thermal constants are all zero in the table; any other glass must have all
// six non-zero.
constexpr std::string_view kNamesWithoutThermalData =
    "H-ZK1 H-ZK10L H-LAK3 H-LAK67 QF1 QF3 QF5 QF6 QF8 F1 BAF4 BAF7 ZBAF2 ZF1 ZF5 ZF6 ZF7 ZF8 ZF11 D-LAF79";

// Index through the catalog's index operation at normal pressure, 20 °C unless given.
double chengduIndex(std::string_view name, float wavelengthUm, float temperatureC = 20) {
    return indexAt(GlassIndexCHENGDU, name, wavelengthUm, temperatureC);
}

// The index the coefficient operation leaves at the d line, so a row's coefficients can be checked
// through the value they produce.
double coefficientIndex(std::string_view name) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = kLineD;
    GlassCoefficientsCHENGDU(regs);
    return regs.Index;
}

TEST(ChengduCatalog, ListsEveryGlassInCatalogOrderWithStatusAndFormula) {
    const auto sellmeier = words(kSellmeierNames);
    const std::set<std::string> sellmeierSet(sellmeier.begin(), sellmeier.end());
    // A repeated name would leave the set below 64, so this also guards the list against
    // duplicates.
    ASSERT_EQ(sellmeierSet.size(), 64u);

    GlassRegisters regs;
    int position = 0;
    std::map<int, int> statusCount;
    // Positions count on across runs, so both run order and word order inside a run matter: moving
    // one name shifts every later position.
    for (const auto& run : kCatalogRuns)
        for (const auto& name : words(run.names)) {
            ++position;
            regs.GlassKey = static_cast<double>(position);
            GlassNameCHENGDU(regs);
            EXPECT_EQ(regs.GlassName, name) << "position " << position;
            EXPECT_EQ(regs.Status, run.status) << name;
            ++statusCount[regs.Status];
            // The ASSERT stops the test before glasses is indexed past its end if the runs list
            // more names than the table holds.
            ASSERT_LE(position, static_cast<int>(chengduTable().glasses.size()));
            EXPECT_EQ(chengduTable().glasses[position - 1].formulaCode, sellmeierSet.count(name) ? 2 : 1)
                << name;
        }
    EXPECT_EQ(position, 264);
    EXPECT_EQ(chengduTable().glasses.size(), 264u);
    // 191 + 32 + 37 + 4 = 264, one status for each glass.
    EXPECT_EQ(statusCount, (std::map<int, int>{{0, 191}, {1, 32}, {2, 37}, {3, 4}}));

    // Position 265 lies past the table, so the name stays D-ZLAF85A from position 264; position 19
    // gives H-K9L*, the asterisk being part of the name.
    regs.GlassKey = 265;
    GlassNameCHENGDU(regs);
    EXPECT_EQ(regs.GlassName, "D-ZLAF85A");
    regs.GlassKey = 19;
    GlassNameCHENGDU(regs);
    EXPECT_EQ(regs.GlassName, "H-K9L*");
}

TEST(ChengduCatalog, CoefficientRowsAsPublished) {
    struct Row {
        std::string_view names;
        std::array<double, 8> k;
    };
    const Row rows[] = {
        {"H-K1",
         {2.2199551, 0.0103698555, -1.58736064e-05, 0, -0.00854352351, 0.000273240959, 9.73235567e-07, 0}},
        {"H-ZF52 H-ZF52GT H-ZF52TT",
         {3.26760058, 0.0351507672, -0.000908139817, 0, -0.0205384566, 0.00770151348, 7.52649555e-05, 0}},
        {"H-FK61", {0.502504076, 0.715240076, 0.836628986, 0, 0.00132743798, 0.0108378966, 155.933755, 0}},
        {"H-QK3L H-QK3LGTI D-QK3L",
         {0.601737491, 0.858737004, 0.586761501, 0, 0.012574974, 92.3325663, 0.002687509, 0}},
        {"H-ZF62 H-ZF62GT", {2.55246796, 0.465681607, 2.0289468, 0, 162.450683, 0.069560081, 0.014771138, 0}},
    };
    for (const auto& row : rows)
        for (const auto& name : words(row.names)) {
            GlassRegisters regs;
            regs.GlassKey = name;
            regs.Wavelength = kLineD;
            // Preset to 99 while every row expects 0 there, so the operation must overwrite both
            // slots.
            regs.K3 = regs.K7 = 99;
            GlassCoefficientsCHENGDU(regs);
            const std::array<double, 8> k{regs.K0, regs.K1, regs.K2, regs.K3,
                                          regs.K4, regs.K5, regs.K6, regs.K7};
            EXPECT_EQ(k, row.k) << name;
        }

    // Exact indices computed from the rows above at the d line; glasses sharing a row must give
    // the same value bit for bit.
    EXPECT_EQ(coefficientIndex("H-K1"), 1.49967283);
    EXPECT_EQ(coefficientIndex("H-FK61"), 1.49699999);
    for (const char* name : {"H-QK3L", "H-QK3LGTI", "D-QK3L"})
        EXPECT_EQ(coefficientIndex(name), 1.48749004) << name;
    for (const char* name : {"H-ZF62", "H-ZF62GT"})
        EXPECT_EQ(coefficientIndex(name), 1.92286008) << name;
}

TEST(ChengduCatalog, SharedCoefficientRowsAreExactlyTheCatalogs) {
    const std::set<std::set<std::string>> expected = {
        {"H-FK61B", "D-FK61A"},
        {"H-FK95N", "D-FK95"},
        {"H-QK3L", "H-QK3LGTI", "D-QK3L"},
        {"H-K9L", "H-K9LGT", "H-K9L*"},
        {"H-BAK7", "H-BAK7GT"},
        {"H-ZK50", "H-ZK50GT"},
        {"QF50GTI", "QF50"},
        {"H-ZF4A", "H-ZF4AGT"},
        {"H-ZF7LA", "H-ZF7LAGT"},
        {"ZF7L", "ZF7LGT"},
        {"H-ZF13", "H-ZF13GT"},
        {"H-ZF52", "H-ZF52GT", "H-ZF52TT"},
        {"H-ZF62", "H-ZF62GT"},
        {"H-ZF71", "H-ZF71GT"},
        {"H-ZF72A", "H-ZF72AGT"},
        {"H-ZF73", "H-ZF73GT"},
        {"H-ZF88", "H-ZF88GT"},
        {"H-LAF4", "H-LAF4GT"},
        {"H-ZLAF53B", "H-ZLAF53BGT"},
        {"H-ZLAF66", "H-ZLAF66GT"},
        {"D-K9", "D-K9GT"},
    };
    // Keyed on formula code together with the eight coefficients, so equal numbers under different
    // formulas stay apart.
    std::map<std::pair<int, std::array<double, 8>>, std::set<std::string>> byRow;
    for (const auto& g : chengduTable().glasses)
        byRow[{g.formulaCode, g.k}].insert(std::string(g.name));
    std::set<std::set<std::string>> shared;
    for (const auto& [row, names] : byRow)
        if (names.size() > 1)
            shared.insert(names);
    // Three groups of three and eighteen pairs hold 45 names in 21 rows, 24 rows fewer than names,
    // and 264 − 24 = 240.
    EXPECT_EQ(byRow.size(), 240u);
    EXPECT_EQ(shared, expected);
}

TEST(ChengduCatalog, ThermalConstantsAsPublished) {
    const ThermalRow rows[] = {
        {"H-FK61", {-2.07e-5, -3.7e-10, -2.32e-11, 3.49e-7, 2.63e-10, 0.18}},
        {"H-K9L", {-1.13e-6, 1.97e-8, -4.03e-11, 4.17e-7, -1.86e-10, 0.214}},
        {"H-K9L*", {-1.13e-6, 1.97e-8, -4.03e-11, 4.17e-7, -1.86e-10, 0.214}},
        {"ZF7", {0, 0, 0, 0, 0, 0}},
        {"D-ZF93", {1.28e-5, 3.34e-8, -1.53e-10, 2.75e-6, 2.52e-9, 0.299}},
        {"D-ZLAF85A", {5.25e-6, 2.15e-8, -1.05e-10, 8.21e-7, -6.33e-10, 0.216}},
    };
    // ZF7 is expected with all six constants zero, as it lacks thermal data.
    expectThermalConstants(GlassIndexCHENGDU, rows);
}

TEST(ChengduCatalog, ThermalDataShapesSharingAndRanges) {
    std::set<std::string> withoutData;
    std::map<std::array<double, 6>, std::set<std::string>> bySet;
    std::array<double, 6> lowest, highest;
    lowest.fill(INFINITY);
    highest.fill(-INFINITY);
    for (const auto& g : chengduTable().glasses) {
        // An all-zero set marks a glass without data; every other set must have all six values
        // non-zero.
        if (g.thermal == std::array<double, 6>{}) {
            withoutData.insert(std::string(g.name));
            continue;
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_NE(g.thermal[i], 0) << g.name;
            lowest[i] = std::min(lowest[i], g.thermal[i]);
            highest[i] = std::max(highest[i], g.thermal[i]);
        }
        bySet[g.thermal].insert(std::string(g.name));
    }
    const auto zeros = words(kNamesWithoutThermalData);
    EXPECT_EQ(withoutData, std::set<std::string>(zeros.begin(), zeros.end()));

    int sets = 0, names = 0;
    for (const auto& [thermal, members] : bySet)
        if (members.size() > 1) {
            ++sets;
            names += static_cast<int>(members.size());
        }
    // 21 distinct thermal sets are each held by more than one glass, 45 glasses in all.
    EXPECT_EQ(sets, 21);
    EXPECT_EQ(names, 45);
    // The names passed here must be in the table, as the result of findGlass is used directly.
    const auto thermalOf = [](std::string_view name) { return findGlass(chengduTable(), name)->thermal; };
    EXPECT_EQ(thermalOf("H-QK3LGTI"), thermalOf("H-QK3L"));
    EXPECT_EQ(thermalOf("D-QK3L"), thermalOf("H-QK3L"));
    EXPECT_EQ(thermalOf("D-FK61A"), thermalOf("H-FK61B"));

    // Lowest and highest of each slot over the glasses with data, in D0, D1, D2, E0, E1, LambdaTK
    // order.
    EXPECT_EQ(lowest, (std::array<double, 6>{-2.54e-5, -1.02e-8, -3.18e-10, 2.18e-7, -2.17e-9, 0.06}));
    EXPECT_EQ(highest, (std::array<double, 6>{1.28e-5, 3.34e-8, 1.59e-10, 2.75e-6, 3.67e-9, 0.328}));
    std::set<std::string> largestLambdaTK;
    for (const auto& g : chengduTable().glasses)
        if (g.thermal[5] == 0.328)
            largestLambdaTK.insert(std::string(g.name));
    // 0.328 is the highest LambdaTK, held only by these four.
    EXPECT_EQ(largestLambdaTK, (std::set<std::string>{"H-ZF73", "H-ZF73GT", "H-ZF88", "H-ZF88GT"}));
}

TEST(ChengduCatalog, IndexAtReferenceAndRaisedTemperature) {
    EXPECT_EQ(chengduIndex("H-K9L", kLineD), 1.5168);
    // From 20 to 30 °C, nd of H-K9L rises by 1.55835e-5 and of ZF7 by 1.62637e-5, though ZF7's
    // thermal constants are all zero.
    EXPECT_EQ(chengduIndex("H-K9L", kLineD, 30), 1.5168155835);
    EXPECT_EQ(chengduIndex("ZF7", kLineD), 1.8062774);
    EXPECT_EQ(chengduIndex("ZF7", kLineD, 30), 1.8062936637);
}

TEST(ChengduCatalog, ExpansionAndDensityAsPublished) {
    const ExpansionRow rows[] = {{"H-FK61", 13.1, 3.7}, {"H-QK1", 7.3, 2.3},   {"K4A", 4.7, 2.43},
                                 {"H-K9L", 7.6, 2.52},  {"D-FK61", 14.5, 3.9}, {"D-ZK3L", 0, 2.84},
                                 {"D-ZF93", 7.8, 6.11}, {"D-ZLAF85A", 0, 5.22}};
    expectExpansionAndDensity(GlassTceDensityCHENGDU, rows);

    GlassRegisters regs;
    regs.GlassKey = "H-FK61";
    GlassTceDensityCHENGDU(regs);
    // The exact double product 13.1 * 1e-6, which is not the same double as 1.31e-05.
    EXPECT_EQ(regs.TCE, 1.3099999999999998e-05);
    regs.GlassKey = "D-ZF93";
    GlassTceDensityCHENGDU(regs);
    // Each miss leaves the D-ZF93 values of the lookup just before: 7.8e-6 and 6.11.
    for (const char* miss : {"h-k9l", "H-K9L ", ""}) {
        regs.GlassKey = miss;
        GlassTceDensityCHENGDU(regs);
        EXPECT_EQ(regs.TCE, 7.8e-06) << '"' << miss << '"';
        EXPECT_EQ(regs.Density, 6.11);
    }

    std::set<std::string> withoutExpansion;
    for (const auto& g : chengduTable().glasses) {
        // A tceE6 of 0 marks a glass without published expansion; only D-ZK3L and D-ZLAF85A must
        // have it, every other lying from 4.7 to 14.5.
        if (g.tceE6 == 0)
            withoutExpansion.insert(std::string(g.name));
        else
            EXPECT_TRUE(g.tceE6 >= 4.7 && g.tceE6 <= 14.5) << g.name;
        EXPECT_TRUE(g.density >= 2.3 && g.density <= 6.11) << g.name;
    }
    EXPECT_EQ(withoutExpansion, (std::set<std::string>{"D-ZK3L", "D-ZLAF85A"}));
}

TEST(ChengduCatalog, IndicesAgreeWithTheMakersValues) {
    // Checking order first makes the nd/vd comparison cover every glass of the table.
    expectCatalogOrder(chengduTable(), kMakerValues);
    expectPublishedNdVd(GlassIndexCHENGDU, kMakerValues);
    // 13 steps of 0.025 from 0.40 end at 0.70 µm.
    for (const SourceValue& maker : kMakerValues)
        expectIndexFalls(GlassIndexCHENGDU, maker.name, 0.40, 0.025, 13);
}

TEST(ChengduCatalog, TransmissionFileHoldsATableForEveryGlass) {
    GlassRegisters regs;
    for (const auto& g : chengduTable().glasses) {
        expectTransmissionTable(GlassTransmissionCHENGDU, g.name, regs);
        // At most 50 rows each, all at thickness 10.
        EXPECT_LE(regs.TransmCount, 50) << g.name;
        for (int i = 1; i <= regs.TransmCount; ++i)
            EXPECT_EQ(regs.TransmThickness[i], 10) << g.name;
    }
    regs.GlassKey = "H-K9L";
    GlassTransmissionCHENGDU(regs, ORVEX_PROGRAM_DIR);
    // The first rows of H-K9L as the file holds them.
    EXPECT_EQ(regs.TransmWL[1], 0.29);
    EXPECT_EQ(regs.TransmInternal[1], 0.275);
    EXPECT_EQ(regs.TransmInternal[2], 0.557);

    // FC5 is HOYA's first glass and absent from this catalog's file, so no rows are read.
    regs.GlassKey = "FC5";
    GlassTransmissionCHENGDU(regs, ORVEX_PROGRAM_DIR);
    EXPECT_EQ(regs.TransmCount, 0);
}

} // namespace
} // namespace orvex::glass
