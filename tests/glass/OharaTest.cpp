/*
 * Checks the Ohara catalog of 420 glasses against name lists, rule-based expectations and included
 * maker values. Expected status and formula codes are derived from name prefixes plus exception
 * sets, and position ranges are turned into names through the catalog's own name lookup, so the
 * name-order test must pass for the position-based checks to mean anything. Small helpers wrap the
 * shared testing functions and each fills a fresh GlassRegisters. The tests that reuse one record
 * also check whether a failing lookup leaves the slots alone, clears them or throws. Finally the
 * raw transmission file is parsed line by line and every glass's loaded table goes through a
 * shared check.
 */
#include "CatalogSourceCheck.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace orvex;
using namespace orvex::glass;
using orvex::glass::testing::expectCatalogOrder;
using orvex::glass::testing::expectIndexFalls;
using orvex::glass::testing::expectPublishedNdVd;
using orvex::glass::testing::expectTransmissionTable;
using orvex::glass::testing::kLineD;
using orvex::glass::testing::SourceValue;
using orvex::glass::testing::words;

namespace {

// Number of glasses; positions run from 1 to 420.
constexpr int oharaSize = 420;

// Maker nd and vd values in catalog order, checked for count, order and agreement.
constexpr SourceValue makerValues[] = {
#include "OharaReference.inc"
};

// Splits on whitespace through words and drops duplicates; used for the membership lists below.
std::set<std::string> setOf(const std::string& text) {
    const auto list = words(text);
    return {list.begin(), list.end()};
}

// All 420 names in catalog order; the same list must match both the name lookup and the GLASS
// headers of the transmission file.
const auto expectedNames =
    words("S-LAL12Q S-PHM52Q S-FPM4 S-LAH60MQ S-LAL7Q S-NBH58 S-NPH7 S-LAL21 S-LAH99 S-LAH98 "
          "S-LAH63Q APL1 BAH10 BAH11 BAH13 BAH22 BAH26 BAH27 BAH28 BAH30 "
          "BAH32 BAH54 BAH71 BAH77 BAH78 BAL2 BAL3 BAL5 BAL7 BAL11 "
          "BAL12 BAL14 BAL15 BAL15Y BAL22 BAL35 BAL35Y BAL41 BAL42 BAL50 "
          "BAM3 BAM4 BAM5 BAM8 BAM9 BAM12 BAM21 BAM23 BAM25 BPH5 "
          "BPH8 BPH35 BPH40 BPH45 BPH50 BPM4 BPM51 BSL1 BSL3 BSL7 "
          "BSL7Y BSL21 BSL22 BSM2 BSM4 BSM6 BSM7 BSM9 BSM10 BSM14 "
          "BSM15 BSM16 BSM16C BSM18 BSM21 BSM22 BSM23 BSM24 BSM25 BSM28 "
          "BSM36 BSM51Y BSM71 BSM81 BSM93 FPL51 FPL52 FPL53 FSL3 FSL5 "
          "FTL8 FTL10 FTM8 FTM16 L-BAL35 L-BAL35P L-BAL42 L-BAL42P L-BAL43 L-BBH1 "
          "L-BBH2 L-BSL7 L-LAH53 L-LAH81 L-LAH83 L-LAH84 L-LAH84P L-LAH85 L-LAH85V L-LAH86 "
          "L-LAH87 L-LAH90 L-LAH91 L-LAH94 L-LAL12 L-LAL13 L-LAL15 L-LAM60 L-LAM69 L-LAM72 "
          "L-NBH54 L-PHL1 L-PHL2 L-TIH53 L-TIM28 L-TIM28P LAH51 LAH52 LAH53 LAH54 "
          "LAH55 LAH58 LAH59 LAH60 LAH63 LAH64 LAH65 LAH66 LAH67 LAH71 "
          "LAH75 LAH78 LAH80 LAL7 LAL8 LAL9 LAL10 LAL11 LAL12 LAL13 "
          "LAL14 LAL18 LAL52 LAL54 LAL56 LAL58 LAL59 LAL60 LAL61 LAM2 "
          "LAM3 LAM7 LAM51 LAM52 LAM54 LAM55 LAM58 LAM59 LAM60 LAM61 "
          "LAM66 NSL2 NSL3 NSL5 NSL7 NSL33 NSL36 PBH1 PBH3 PBH3W "
          "PBH4 PBH4W PBH6 PBH6W PBH10 PBH11 PBH11W PBH13 PBH13W PBH14 "
          "PBH14W PBH18 PBH21 PBH23 PBH23W PBH25 PBH25W PBH53 PBH53W PBH55 "
          "PBH56 PBH71 PBH72 PBL1 PBL1Y PBL2 PBL6 PBL6Y PBL7 PBL21 "
          "PBL22 PBL25 PBL25Y PBL26 PBL26Y PBL27 PBL35Y PBM1 PBM2 PBM2Y "
          "PBM3 PBM4 PBM5 PBM6 PBM8 PBM8Y PBM9 PBM11 PBM18Y PBM22 "
          "PBM25 PBM27 PBM28 PBM28W PBM35 PBM39 PHM51 PHM52 PHM53 S-APL "
          "S-APL1 S-BAH10 S-BAH11 S-BAH27 S-BAH28 S-BAH32 S-BAH54 S-BAL2 S-BAL3 S-BAL11 "
          "S-BAL12 S-BAL14 S-BAL22 S-BAL35 S-BAL41 S-BAL42 S-BAL50 S-BAM3 S-BAM4 S-BAM12 "
          "S-BSL7 S-BSM2 S-BSM4 S-BSM9 S-BSM10 S-BSM14 S-BSM15 S-BSM16 S-BSM18 S-BSM21 "
          "S-BSM22 S-BSM25 S-BSM28 S-BSM36 S-BSM71 S-BSM81 S-BSM93 S-FPL51 S-FPL51Y S-FPL52 "
          "S-FPL53 S-FPL55 S-FPM2 S-FPM3 S-FSL5 S-FSL5Y S-FTL10 S-FTM16 S-LAH51 S-LAH52 "
          "S-LAH52Q S-LAH53 S-LAH53V S-LAH54 S-LAH55 S-LAH55V S-LAH55VS S-LAH58 S-LAH59 S-LAH60 "
          "S-LAH60V S-LAH63 S-LAH64 S-LAH65 S-LAH65V S-LAH65VS S-LAH66 S-LAH67 S-LAH71 S-LAH75 "
          "S-LAH79 S-LAH88 S-LAH89 S-LAH92 S-LAH93 S-LAH95 S-LAH96 S-LAH97 S-LAL7 S-LAL8 "
          "S-LAL9 S-LAL10 S-LAL11 S-LAL12 S-LAL13 S-LAL14 S-LAL18 S-LAL19 S-LAL20 S-LAL52 "
          "S-LAL54 S-LAL54Q S-LAL56 S-LAL58 S-LAL59 S-LAL60 S-LAL61 S-LAM2 S-LAM3 S-LAM7 "
          "S-LAM51 S-LAM52 S-LAM54 S-LAM55 S-LAM58 S-LAM59 S-LAM60 S-LAM61 S-LAM66 S-LAM73 "
          "S-NBH5 S-NBH8 S-NBH51 S-NBH52 S-NBH52V S-NBH53 S-NBH53V S-NBH55 S-NBH56 S-NBH57 "
          "S-NBM51 S-NPH1 S-NPH1W S-NPH2 S-NPH3 S-NPH4 S-NPH5 S-NPH53 S-NSL2 S-NSL3 "
          "S-NSL5 S-NSL36 S-PHM51 S-PHM52 S-PHM53 S-TIH1 S-TIH3 S-TIH4 S-TIH6 S-TIH10 "
          "S-TIH11 S-TIH13 S-TIH14 S-TIH18 S-TIH20 S-TIH23 S-TIH53 S-TIH53W S-TIH57 S-TIL1 "
          "S-TIL2 S-TIL6 S-TIL25 S-TIL26 S-TIL27 S-TIM1 S-TIM2 S-TIM3 S-TIM5 S-TIM6 "
          "S-TIM8 S-TIM22 S-TIM25 S-TIM27 S-TIM28 S-TIM35 S-TIM39 S-YGH51 S-YGH52 SSL2 "
          "SSL5 TIH6 TIH11 TIH14 TIH23 TIH53 TIM11 TPH55 YGH51 YGH52");

// Exceptions to the rules by prefix: no prefix is power series and OBSOLETE, "L-" and "S-" are
// Sellmeier and STANDARD.
const auto sellmeierWithoutPrefix = setOf(
    "BAH32 BAL15Y BAL35Y BAM3 BPH5 BPH8 BPM51 BSL7Y BSM9 BSM22 BSM51Y LAH78 LAH80 LAL58 LAM7 LAM58 LAM59 "
    "LAM61 PBH1 PBH3 PBH55 PBH56 PBH71 PBL1Y PBL6Y PBL25Y PBL26 PBL26Y PBL35Y PBM2Y PBM3 PBM8Y PBM18Y");
// Prefixed names that break the Sellmeier rule and use the power series instead.
const auto powerSeriesWithS = setOf("S-APL S-APL1 S-BAH54 S-BAL50 S-BSM36 S-BSM93 S-LAH54 S-LAH67 S-LAH75 "
                                    "S-LAL11 S-LAL52 S-LAL60 S-PHM51 S-YGH52");
// Prefixed names that break the STANDARD rule and are obsolete, status 2.
const auto obsoleteWithPrefix =
    setOf("L-BBH1 L-BBH2 L-LAH87 L-PHL1 S-APL S-APL1 S-BAH32 S-BAH54 S-BSM21 S-BSM36 S-BSM93 S-FPL52 "
          "S-LAH54 S-LAH55 S-LAH65 S-LAH67 S-LAH75 S-LAL60 S-NSL2 S-TIH20 S-TIM6");
// Names whose status is 3 whatever their prefix; expectedStatus tests this set before any other
// rule.
const auto special =
    setOf("LAH80 PBH56 TIH53 L-LAH81 L-LAH83 L-LAH85 L-LAL12 L-LAM72 L-NBH54 L-PHL2 L-TIH53 S-BAL11 S-BAL22 "
          "S-BAL50 S-BAM3 S-BSM4 S-BSM9 S-BSM22 S-FTL10 S-LAL11 S-LAL52 S-LAL56 S-LAM51 S-LAM52 S-LAM58 "
          "S-LAM59 S-NBH52 S-NBH53 S-NPH53 S-NSL5 S-PHM51 S-TIM1 S-TIM3 S-TIM39 S-YGH51 S-YGH52");

// rfind with start position 0 can only match at the start of the string, so this is a starts-with
// test for "L-" or "S-".
bool hasPrefix(const std::string& name) {
    return name.rfind("L-", 0) == 0 || name.rfind("S-", 0) == 0;
}

// Traced: L-LAH81 is in special and gives 3; S-APL is prefixed and listed obsolete, 2; S-FPM4 is
// prefixed and not listed, 0; BAL15Y has no prefix but ends in Y, 0; APL1 gives 2.
int expectedStatus(const std::string& name) {
    if (special.count(name))
        return 3;
    if (hasPrefix(name))
        return obsoleteWithPrefix.count(name) ? 2 : 0;
    return name.back() == 'Y' ? 0 : 2;
}

// Traced: S-BSL7 gives 2, S-APL is listed and gives 1, BSL7 gives 1, and BAH32, listed without a
// prefix, gives 2.
int expectedFormula(const std::string& name) {
    if (hasPrefix(name))
        return powerSeriesWithS.count(name) ? 1 : 2;
    return sellmeierWithoutPrefix.count(name) ? 2 : 1;
}

// Turns "39-40 60" into 39, 40, 60: each word is a single position or an inclusive range, and
// std::stoi throws on a word that is not a number.
std::vector<int> positionsOf(const std::string& text) {
    std::vector<int> positions;
    for (const auto& range : words(text)) {
        const auto dash = range.find('-');
        const int first = std::stoi(range.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
        for (int p = first; p <= last; ++p)
            positions.push_back(p);
    }
    return positions;
}

// Names read back position by position through GlassNameOhara, 420 of them.
std::vector<std::string> catalogNames() {
    return orvex::glass::testing::catalogNames(GlassNameOhara, oharaSize);
}

// Positions are 1-based, hence p - 1; every position must lie between 1 and 420.
std::vector<std::string> namesAt(const std::vector<int>& positions) {
    const auto names = catalogNames();
    std::vector<std::string> chosen;
    for (int p : positions)
        chosen.push_back(names[p - 1]);
    return chosen;
}

// The wavelength is rounded to single precision first so that it matches the float value the
// Wavelength register holds.
double relativeIndex(const std::string& name, double wavelength) {
    return orvex::glass::testing::indexAt(GlassCoefficientsOhara, name, numtext::toSingle(wavelength));
}

// K3 and K7 are seeded with 7, so an expected 0 in those slots proves the lookup writes them.
std::array<double, 8> coefficients(const std::string& name) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = kLineD;
    regs.K3 = regs.K7 = 7;
    GlassCoefficientsOhara(regs);
    return {regs.K0, regs.K1, regs.K2, regs.K3, regs.K4, regs.K5, regs.K6, regs.K7};
}

// Expects a name present in the catalog, since the table entry is used directly.
int formulaCode(const std::string& name) {
    return findGlass(oharaTable(), name)->formulaCode;
}

// D0, D1, D2, E0, E1 and LambdaTK for a name, as written by the full index lookup.
std::array<double, 6> thermal(const std::string& name) {
    return orvex::glass::testing::thermalConstants(GlassIndexOhara, name);
}

// TCE and density, in that order.
std::array<double, 2> expansion(const std::string& name) {
    return orvex::glass::testing::expansionAndDensity(GlassTceDensityOhara, name);
}

} // namespace

TEST(OharaCatalog, ListNamesStatusesAndFormulaCodes) {
    const auto names = catalogNames();
    ASSERT_EQ(expectedNames.size(), 420u);
    EXPECT_EQ(names, expectedNames);

    std::map<int, int> statusCount, formulaCount;
    GlassRegisters regs;
    for (int position = 1; position <= oharaSize; ++position) {
        // A numeric key selects by position; GlassNameOhara writes both GlassName and Status.
        regs.GlassKey = position;
        GlassNameOhara(regs);
        const std::string& name = regs.GlassName;
        EXPECT_EQ(regs.Status, expectedStatus(name)) << name;
        EXPECT_EQ(formulaCode(name), expectedFormula(name)) << name;
        ++statusCount[regs.Status];
        ++formulaCount[formulaCode(name)];
    }
    // 171 + 213 + 36 and 188 + 232 each total 420, so no other status or formula code occurs.
    EXPECT_EQ(statusCount, (std::map<int, int>{{0, 171}, {2, 213}, {3, 36}}));
    EXPECT_EQ(formulaCount, (std::map<int, int>{{1, 188}, {2, 232}}));

    const std::tuple<int, const char*, int> rows[] = {
        {1, "S-LAL12Q", 0},  {11, "S-LAH63Q", 0}, {12, "APL1", 2},   {34, "BAL15Y", 0},
        {104, "L-LAH81", 3}, {416, "TIH53", 3},   {420, "YGH52", 2},
    };
    for (const auto& [position, name, status] : rows) {
        regs.GlassKey = position;
        GlassNameOhara(regs);
        EXPECT_EQ(regs.GlassName, name);
        EXPECT_EQ(regs.Status, status) << name;
    }

    // A double with an integral value is accepted as a position: 52.0 selects BPH35.
    regs.GlassKey = 52.0;
    GlassNameOhara(regs);
    EXPECT_EQ(regs.GlassName, "BPH35");
    EXPECT_EQ(regs.Status, 2);

    // Position 3 is loaded first so that each invalid key below visibly leaves GlassName and
    // Status as they were: zero, 421, a negative, a non-integral value, a numeric string and the
    // empty string all select nothing.
    regs.GlassKey = 3;
    GlassNameOhara(regs);
    for (GlassKeyValue key : {GlassKeyValue(0), GlassKeyValue(421), GlassKeyValue(-1), GlassKeyValue(52.5),
                              GlassKeyValue("52"), GlassKeyValue("")}) {
        regs.GlassKey = key;
        GlassNameOhara(regs);
        EXPECT_EQ(regs.GlassName, "S-FPM4");
        EXPECT_EQ(regs.Status, 0);
    }
}

TEST(OharaCatalog, DispersionRowsInFull) {
    // Sellmeier rows such as S-LAL12Q and S-BSL7 and power-series rows such as BSL7 and YGH52 fill
    // the same eight slots, with K3 and K7 at 0 in each.
    const std::pair<const char*, std::array<double, 8>> rows[] = {
        {"S-LAL12Q", {1.09887025, 0.665500482, 1.07183658, 0, 0.00538103754, 0.0186717709, 83.08165, 0}},
        {"BSL7", {2.2697665, 0.011025458, 1.0120957e-05, 0, -0.0096395197, 7.9465126e-05, -4.4096694e-07, 0}},
        {"S-BSL7", {1.1515019, 0.118583612, 1.26301359, 0, 0.010598413, -0.011822519, 129.617662, 0}},
        {"S-FPL51", {1.17010505, 0.0475710783, 0.763832445, 0, 0.00616203924, 0.0263372876, 141.882642, 0}},
        {"S-YGH52",
         {3.1224406, 0.023832255, -3.0563799e-05, 0, -0.015600077, 0.00072563954, 2.0883401e-06, 0}},
        {"YGH52", {3.1224406, 0.023832255, -3.0563799e-05, 0, -0.015600077, 0.00072563954, 2.0883401e-06, 0}},
    };
    for (const auto& [name, k] : rows)
        EXPECT_EQ(coefficients(name), k) << name;

    // BSL7 and S-BSL7 agree to five decimals at 0.5875618 µm but part in the last digit at 0.365
    // µm, 1.53577 against 1.53579.
    const std::tuple<const char*, double, const char*> indices[] = {
        {"S-BSL7", 0.5875618, "1.51633"},  {"BSL7", 0.5875618, "1.51633"},
        {"S-BSL7", 0.365, "1.53579"},      {"BSL7", 0.365, "1.53577"},
        {"S-FPL51", 0.5875618, "1.49700"}, {"S-LAL12Q", 0.5875618, "1.67790"},
        {"YGH52", 0.5875618, "1.78650"},   {"S-YGH52", 0.5875618, "1.78650"},
    };
    for (const auto& [name, wavelength, text] : indices)
        EXPECT_EQ(numtext::fixedText(relativeIndex(name, wavelength), 5), text)
            << name << " at " << wavelength;
    // Beyond the rounded text the value is pinned exactly; the reference-temperature test expects
    // this same number.
    EXPECT_EQ(relativeIndex("S-LAL12Q", 0.5875618), 1.67790025);

    // Collects the Sellmeier glasses whose K5 is negative, so a sign change in any row shows up as
    // a set difference.
    std::set<std::string> negativeC2;
    for (const auto& name : catalogNames())
        if (formulaCode(name) == 2 && coefficients(name)[5] < 0)
            negativeC2.insert(name);
    EXPECT_EQ(negativeC2, setOf("L-BAL35 L-BAL42 S-BAL22 S-BAL41 S-BAL42 S-BSL7 S-BSM14 S-BSM16 S-FPL52 "
                                "S-FPL55 S-FSL5 S-LAL14 S-LAL18 S-PHM52 S-PHM53"));
}

TEST(OharaCatalog, NamesOutsideTheCatalogWriteNothing) {
    GlassRegisters regs;
    regs.Wavelength = kLineD;
    regs.GlassKey = "S-BSL7";
    // Unlike GlassIndexOhara, the coefficient lookup neither throws nor writes anything for a
    // missing name, so the eight slots and Index must keep S-BSL7's values.
    GlassCoefficientsOhara(regs);
    const std::array<double, 9> before{regs.K0, regs.K1, regs.K2, regs.K3,   regs.K4,
                                       regs.K5, regs.K6, regs.K7, regs.Index};
    // Matching is exact: case, a leading or trailing space, a name from another catalog and the
    // empty string all miss.
    for (const char* name : {"s-bsl7", "S-BSL7 ", " S-BSL7", "N-BK7", ""}) {
        regs.GlassKey = name;
        GlassCoefficientsOhara(regs);
        const std::array<double, 9> after{regs.K0, regs.K1, regs.K2, regs.K3,   regs.K4,
                                          regs.K5, regs.K6, regs.K7, regs.Index};
        EXPECT_EQ(after, before) << '"' << name << '"';
    }
}

TEST(OharaCatalog, EqualDataPairsAndDistinctRows) {
    // 23 pairs of names that share one data row, written as alternating names.
    const auto pairs = words(
        "APL1 S-APL1 BAH54 S-BAH54 BAL50 S-BAL50 BSM36 S-BSM36 BSM93 S-BSM93 LAH54 S-LAH54 LAH67 S-LAH67 "
        "LAL11 S-LAL11 LAL52 S-LAL52 LAL60 S-LAL60 PHM51 S-PHM51 YGH52 S-YGH52 PBH4 PBH4W PBH6 PBH6W "
        "PBH11 PBH11W PBH13 PBH13W PBH14 PBH14W PBH23 PBH23W PBH53 PBH53W PBM28 PBM28W S-NPH1 S-NPH1W "
        "S-TIH53 S-TIH53W PBM11 TIM11");
    ASSERT_EQ(pairs.size(), 46u);
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        EXPECT_EQ(coefficients(pairs[i]), coefficients(pairs[i + 1])) << pairs[i] << " and " << pairs[i + 1];
        EXPECT_EQ(formulaCode(pairs[i]), formulaCode(pairs[i + 1])) << pairs[i];
        // Equal coefficients must also give bit-equal indices at all three wavelengths.
        for (double wavelength : {0.365, 0.5875618, 1.5})
            EXPECT_EQ(relativeIndex(pairs[i], wavelength), relativeIndex(pairs[i + 1], wavelength))
                << pairs[i];
    }

    std::set<std::pair<int, std::array<double, 8>>> rows;
    for (const auto& name : catalogNames())
        rows.insert({formulaCode(name), coefficients(name)});
    // 420 names minus the 23 duplicated rows above leave 397 distinct pairs of formula code and
    // coefficients.
    EXPECT_EQ(rows.size(), 397u);
    // Look-alike names that must keep data of their own.
    for (const auto& [a, b] : {std::pair{"PBH3", "PBH3W"},
                               {"PBH25", "PBH25W"},
                               {"S-APL", "S-APL1"},
                               {"TIH53", "S-TIH53"},
                               {"L-TIH53", "S-TIH53"},
                               {"BSL7", "BSL7Y"}})
        EXPECT_NE(coefficients(a), coefficients(b)) << a << " and " << b;
}

TEST(OharaCatalog, AgreesWithTheMakersIndexAndAbbeNumber) {
    ASSERT_EQ(std::size(makerValues), 420u);
    // Table order must match the maker list before nd and vd are compared row by row.
    expectCatalogOrder(oharaTable(), makerValues);
    expectPublishedNdVd(GlassCoefficientsOhara, makerValues);
}

TEST(OharaCatalog, IndicesFallSteadilyAcrossTheRange) {
    // Every glass must show a falling index over the sweep the shared helper runs from 0.35.
    for (const auto& name : catalogNames())
        expectIndexFalls(GlassCoefficientsOhara, name, 0.35, 0.05, 40);
}

TEST(OharaCatalog, ThermalConstantsByShape) {
    // The six constants are D0, D1, D2, E0, E1, LambdaTK; the rows cover the shapes full, LambdaTK
    // 0 (S-PHM51), D0 only (BAH10) and none.
    const std::pair<const char*, std::array<double, 6>> rows[] = {
        {"S-LAL12Q", {6.77e-6, 1.2e-8, 1.36e-11, 4.52e-7, 4.67e-10, 0.196}},
        {"S-FPM4", {-1.77e-5, -4.38e-10, 1.28e-11, 3.47e-7, 2.37e-10, 0.212}},
        {"S-PHM51", {-6.88e-6, 1.5e-8, -3.45e-13, 8.32e-7, -2.61e-10, 0}},
        {"BAH10", {3.2706e-6, 0, 0, 0, 0, 0}},
        {"APL1", {0, 0, 0, 0, 0, 0}},
        {"L-LAM72", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, constants] : rows)
        EXPECT_EQ(thermal(name), constants) << name;

    // Positions of the 74 glasses with no thermal constant at all, APL1 at position 12 among them.
    const auto none =
        namesAt(positionsOf("12 22 32 39-40 60 74 81 83-88 90 94 100 120 127-139 141 144-155 157-161 "
                            "165-166 169 171 186-187 200 206 209 228 237-239 270 280 369 385 400 "
                            "412-415 418-420"));
    ASSERT_EQ(none.size(), 74u);
    // Obsolete glasses that still carry all six constants.
    const auto fullObsolete =
        setOf("L-BBH2 L-LAH87 L-PHL1 S-APL1 S-BAH32 S-BSM36 S-BSM93 S-LAH55 S-LAH65 S-LAL60");
    std::map<std::string, int> shapes;
    GlassRegisters regs;
    for (int position = 1; position <= oharaSize; ++position) {
        regs.GlassKey = position;
        GlassNameOhara(regs);
        const std::string name = regs.GlassName;
        const auto c = thermal(name);
        int nonZero = 0;
        for (double v : c)
            nonZero += v != 0;
        // The order of the tests matters: five nonzero values count as "lambdaTK 0" only when the
        // missing one is LambdaTK, one nonzero value counts as "D0 only" only when it is D0, and
        // anything else is "other".
        const std::string shape = nonZero == 6                ? "full"
                                  : nonZero == 5 && c[5] == 0 ? "lambdaTK 0"
                                  : nonZero == 1 && c[0] != 0 ? "D0 only"
                                  : nonZero == 0              ? "none"
                                                              : "other";
        ++shapes[shape];
        // A glass has no constants exactly when its position is in the none list.
        EXPECT_EQ(shape == "none", std::count(none.begin(), none.end(), name) == 1) << name;
        if (shape == "full") {
            // Full constants imply a status other than obsolete unless the glass is in
            // fullObsolete.
            EXPECT_TRUE(regs.Status != 2 || fullObsolete.count(name)) << name;
        }
        if (shape == "D0 only") {
            EXPECT_EQ(regs.Status, 2) << name;
        }
        // Every standard glass has full constants.
        if (regs.Status == 0) {
            EXPECT_EQ(shape, "full") << name;
        }
    }
    // 215 + 1 + 130 + 74 = 420, so no glass falls into "other".
    EXPECT_EQ(shapes,
              (std::map<std::string, int>{{"full", 215}, {"lambdaTK 0", 1}, {"D0 only", 130}, {"none", 74}}));

    // These W and P variants share their base glass's constants; PBH3W and PBH25W below do not.
    for (const auto& [base, variant] : {std::pair{"S-NPH1", "S-NPH1W"},
                                        {"L-BAL35", "L-BAL35P"},
                                        {"PBH11", "PBH11W"},
                                        {"L-LAH84", "L-LAH84P"},
                                        {"S-TIH53", "S-TIH53W"}})
        EXPECT_EQ(thermal(base), thermal(variant)) << variant;
    EXPECT_NE(thermal("PBH3"), thermal("PBH3W"));
    EXPECT_NE(thermal("PBH25"), thermal("PBH25W"));
}

TEST(OharaCatalog, IndexLookupAtTheCatalogsReferenceTemperature) {
    GlassRegisters regs;
    regs.GlassKey = "S-LAL12Q";
    regs.Wavelength = kLineD;
    // At 25 °C, the catalog's reference temperature, the full lookup returns exactly the relative
    // index 1.67790025.
    regs.Temperature = 25;
    GlassIndexOhara(regs);
    EXPECT_EQ(regs.Index, 1.67790025);
    EXPECT_EQ(regs.GlassName, "S-LAL12Q");

    regs.Temperature = 20;
    // At 20 °C the thermal constants and the air shift it to 1.677870461.
    GlassIndexOhara(regs);
    EXPECT_EQ(regs.Index, 1.677870461);

    regs.GlassKey = "APL1";
    GlassIndexOhara(regs);
    EXPECT_EQ(regs.GlassName, "APL1");
    // APL1 has no thermal constants, so all six slots are cleared rather than kept from S-LAL12Q.
    EXPECT_EQ((std::array<double, 6>{regs.D0, regs.D1, regs.D2, regs.E0, regs.E1, regs.LambdaTK}),
              (std::array<double, 6>{}));
    // Without thermal data the index still moves with the air between 25 and 20 °C.
    EXPECT_NE(regs.Index, relativeIndex("APL1", kLineD));

    regs.GlassKey = "S-FPM4";
    GlassIndexOhara(regs);
    // S-FPM4's name, index and D0 become the values a failed lookup must leave behind.
    const double index = regs.Index;
    for (const char* name : {"s-lal12q", "S-LAL12Q ", "N-BK7", ""}) {
        regs.GlassKey = name;
        // An unknown name throws GlassNotFoundError and leaves GlassName, D0 and Index untouched.
        EXPECT_THROW(GlassIndexOhara(regs), GlassNotFoundError) << '"' << name << '"';
        EXPECT_EQ(regs.GlassName, "S-FPM4");
        EXPECT_EQ(regs.D0, -1.77e-5);
        EXPECT_EQ(regs.Index, index);
    }
}

TEST(OharaCatalog, ExpansionAndDensity) {
    // Expansion is listed scaled by 1e6 and zero marks missing data, so BSL7 lacks a density and
    // TPH55 lacks an expansion.
    const std::tuple<const char*, double, double> rows[] = {
        {"S-LAL12Q", 4.9, 3.59}, {"S-FPL53", 14.5, 3.62}, {"L-BBH2", 8.4, 6.74},
        {"BSL7", 7.4, 0},        {"TPH55", 0, 3.06},      {"APL1", 0, 0},
    };
    for (const auto& [name, tce, density] : rows)
        EXPECT_EQ(expansion(name), (std::array<double, 2>{tce * 1e-6, density})) << name;
    // Pins S-FPL51's expansion down to the last bit.
    EXPECT_EQ(expansion("S-FPL51")[0], 1.3099999999999998e-05);

    // The 60 positions with neither value.
    const auto bothZero =
        namesAt(positionsOf("12 22 39-40 74 81 83-88 90 94 127-139 141 144-155 157-161 165-166 "
                            "169 171 209 228 237-239 412-415 419-420"));
    ASSERT_EQ(bothZero.size(), 60u);
    int withTce = 0, withDensity = 0;
    for (const auto& name : catalogNames()) {
        const auto [tce, density] = expansion(name);
        const bool zero = std::count(bothZero.begin(), bothZero.end(), name) == 1;
        // TCE is zero for exactly those plus TPH55 and density for exactly those plus BSL7, so
        // each count below is 420 - 60 - 1 = 359.
        EXPECT_EQ(tce == 0, zero || name == "TPH55") << name;
        EXPECT_EQ(density == 0, zero || name == "BSL7") << name;
        if (tce != 0) {
            ++withTce;
            // Nonzero values must lie within the catalog's extremes, 4.3e-6 to 14.5e-6 for
            // expansion and 2.25 to 6.74 for density.
            EXPECT_TRUE(tce >= 4.3 * 1e-6 && tce <= 14.5 * 1e-6) << name;
        }
        if (density != 0) {
            ++withDensity;
            EXPECT_TRUE(density >= 2.25 && density <= 6.74) << name;
        }
    }
    EXPECT_EQ(withTce, 359);
    EXPECT_EQ(withDensity, 359);

    GlassRegisters regs;
    regs.GlassKey = "S-FPL53";
    GlassTceDensityOhara(regs);
    // Unknown names neither throw nor write, so TCE and density keep S-FPL53's values.
    for (const char* name : {"s-lal12q", "N-BK7", ""}) {
        regs.GlassKey = name;
        GlassTceDensityOhara(regs);
        EXPECT_EQ(regs.TCE, 14.5 * 1e-6) << name;
        EXPECT_EQ(regs.Density, 3.62) << name;
    }
}

TEST(OharaCatalog, TransmissionFileLayout) {
    // Binary mode keeps the CR LF pairs, which the test requires after every line including the
    // last.
    std::ifstream in(std::string(ORVEX_SOURCE_DATA_DIR) + "/ORVEX_OHARA.gls", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(text.size() > 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);

    std::vector<std::string> headers;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        // Skips the two-character CR LF terminator.
        start = end + 2;
        // No stray CR, LF or tab and no double space may occur inside a line, so fields are
        // separated by single spaces.
        ASSERT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << line;
        ASSERT_EQ(line.find("  "), std::string::npos) << line;
        const auto fields = words(line);
        ASSERT_FALSE(fields.empty());
        // Each line is either a two-field GLASS header naming a glass or a four-field TRANSM data
        // line.
        if (fields[0] == "GLASS") {
            ASSERT_EQ(fields.size(), 2u) << line;
            headers.push_back(fields[1]);
        } else {
            ASSERT_EQ(fields[0], "TRANSM") << line;
            ASSERT_EQ(fields.size(), 4u) << line;
        }
    }
    // Headers must come in catalog order, with no glass missing or extra.
    EXPECT_EQ(headers, expectedNames);
}

TEST(OharaCatalog, TransmissionTablesOfTheProgram) {
    GlassRegisters regs;
    regs.GlassKey = "S-FPM4";
    GlassTransmissionOhara(regs, ORVEX_PROGRAM_DIR);
    // S-FPM4's table has 32 entries indexed from 1, running from 0.28 µm (internal transmission
    // 0.03 over thickness 10) to 2.4 µm.
    ASSERT_EQ(regs.TransmCount, 32);
    EXPECT_EQ(regs.TransmWL[1], 0.28);
    EXPECT_EQ(regs.TransmInternal[1], 0.03);
    EXPECT_EQ(regs.TransmThickness[1], 10);
    EXPECT_EQ(regs.TransmWL[32], 2.4);

    // Each catalog glass is loaded into the same regs and checked by the shared helper.
    for (const auto& name : catalogNames())
        expectTransmissionTable(GlassTransmissionOhara, name, regs);

    // A missing name, here in the wrong case, empties the table: the count and the first
    // wavelength drop to 0.
    regs.GlassKey = "s-fpm4";
    GlassTransmissionOhara(regs, ORVEX_PROGRAM_DIR);
    EXPECT_EQ(regs.TransmCount, 0);
    EXPECT_EQ(regs.TransmWL[1], 0);
}
