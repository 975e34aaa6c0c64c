/*
 * Checks the compiled Schott glass catalog against reference data: the order, spelling and status
 * of its 357 names, dispersion coefficients reproduced as nd and vd, thermal constants, expansion
 * and density, which glasses share one data set in each table, index lookup, and transmission
 * tables. Each catalog entry point fills a GlassRegisters object, and the helpers in the anonymous
 * namespace turn that into a plain return value so whole arrays can be compared with EXPECT_EQ.
 * The group strings are parsed once at static initialisation and checked by expectGroups against
 * every catalog name. Published rows come from SchottReference.inc and are checked by the shared
 * helpers of CatalogSourceCheck.h.
 */
#include "CatalogSourceCheck.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace orvex;
using namespace orvex::glass;
using orvex::glass::testing::expectIndexFalls;
using orvex::glass::testing::expectPublishedNdVd;
using orvex::glass::testing::expectTransmissionTable;
using orvex::glass::testing::SourceValue;

namespace {

// Number of positions GlassNameSchott is walked through; ListOrderAndStatuses also asserts that
// the name list has exactly this many entries.
constexpr int schottSize = 357;

// Asserted to hold 356 rows, one fewer than the catalog has names.
constexpr SourceValue makerValues[] = {
#include "SchottReference.inc"
};

// Splits on ';' first and then on whitespace, so "F2 F2HT; F8 F8HT" gives {{F2, F2HT}, {F8,
// F8HT}}. A trailing ';' adds no group, but "; ;" would push an empty one and change the counts
// asserted in GroupsShareOneSetPerTable.
std::vector<std::vector<std::string>> groupsOf(const std::string& text) {
    std::vector<std::vector<std::string>> groups;
    std::stringstream all(text);
    std::string group;
    while (std::getline(all, group, ';')) {
        std::stringstream members(group);
        std::vector<std::string> names;
        // The >> extraction skips the blank after each ';', so names never carry leading spaces.
        for (std::string name; members >> name;)
            names.push_back(name);
        groups.push_back(names);
    }
    return groups;
}

// Glasses that must share one dispersion coefficient set. The first name of each group is the one
// expectGroups compares the rest against; 38 groups are asserted.
const auto dispersionGroups = groupsOf(
    "BAK1 N-BAK1; BAK2 N-BAK2; BASF64A N-BASF64; BK7 N-BK7 N-BK7HT N-BK7HTI; BK10 N-BK10; F2 F2HT; F8 F8HT;"
    "FK5 N-FK5; FK51 N-FK51 N-FK51A; K5 N-K5; LAF3 N-LAF3; LAK8 N-LAK8; LAK9 N-LAK9; LAK21 N-LAK21;"
    "LAK33 N-LAK33; LAKN7 N-LAK7; LAKN12 N-LAK12; LAKN14 N-LAK14; LAKN22 N-LAK22; LASFN31 N-LASF31;"
    "N-BAK4 N-BAK4HT; N-KZFS4 N-KZFS4HT; N-LASF9 N-LASF9HT; N-LASF45 N-LASF45HT; N-PK51 PK51A; N-PSK3 PSK3;"
    "N-PSK53 PSK53A; N-SF6 N-SF6HT N-SF6HTULTRA; N-SF57 N-SF57HT N-SF57HTULTRA SF57HHT; N-SK2 N-SK2HT SK2;"
    "N-SK5 SK5; N-SK11 SK11; N-SK14 SK14; N-SK16 SK16; N-SK18 SK18A; N-SSK5 SSKN5; N-ZK7 ZKN7;"
    "SF57 SF57HT SF57HTULTRA");

// Differs from the dispersion groups: it adds LAFN28/N-LAF34 and LASFN30/N-LASF44 and drops BAK1,
// BK10 and F8. 37 groups are asserted.
const auto thermalGroups = groupsOf(
    "BAK2 N-BAK2; BASF64A N-BASF64; BK7 N-BK7 N-BK7HT N-BK7HTI; F2 F2HT; FK5 N-FK5; FK51 N-FK51 N-FK51A;"
    "K5 N-K5; LAF3 N-LAF3; LAFN28 N-LAF34; LAK8 N-LAK8; LAK9 N-LAK9; LAK21 N-LAK21; LAK33 N-LAK33;"
    "LAKN7 N-LAK7; LAKN12 N-LAK12; LAKN14 N-LAK14; LAKN22 N-LAK22; LASFN30 N-LASF44; LASFN31 N-LASF31;"
    "N-BAK4 N-BAK4HT; N-KZFS4 N-KZFS4HT; N-LASF9 N-LASF9HT; N-LASF45 N-LASF45HT; N-PK51 PK51A; N-PSK3 PSK3;"
    "N-PSK53 PSK53A; N-SF6 N-SF6HT N-SF6HTULTRA; N-SF57 N-SF57HT N-SF57HTULTRA SF57HHT; N-SK2 N-SK2HT SK2;"
    "N-SK5 SK5; N-SK11 SK11; N-SK14 SK14; N-SK16 SK16; N-SK18 SK18A; N-SSK5 SSKN5; N-ZK7 ZKN7;"
    "SF57 SF57HT SF57HTULTRA");

// Expansion and density groups, 44 of them, including pairs such as K5HT with K5 that have no
// counterpart in the thermal table.
const auto expansionGroups = groupsOf(
    "BAFN10 BAFN11; BAK1 N-BAK1; BAK2 N-BAK2; BASF64A N-BASF64; BK7 N-BK7 N-BK7HT N-BK7HTI; BK10 N-BK10;"
    "F2 F2HT; F8 F8HT; F14 F14HT; FK5 FK5HTI N-FK5; K5 K5HT N-K5; K7 K7HT; K50 UK50; LAF3 N-LAF3;"
    "LAFN28 N-LAF34; LAK9 N-LAK9; LAK21 N-LAK21; LAK33 N-LAK33; LAKN7 N-LAK7; LAKN12 N-LAK12;"
    "LAKN14 N-LAK14; LASFN31 N-LASF31; LF5 LF5HT LF5HTI; LLF1 LLF1HT LLF1HTI; LLF6 LLF6HT; N-BAK4 N-BAK4HT;"
    "N-KZFS4 N-KZFS4HT; N-LASF9 N-LASF9HT; N-LASF45 N-LASF45HT; N-PSK3 PSK3; N-PSK53 PSK53A;"
    "N-SF6 N-SF6HT N-SF6HTULTRA; N-SF56 SFL56; N-SF57 N-SF57HT N-SF57HTULTRA SF57HHT; N-SK2 N-SK2HT SK2;"
    "N-SK5 SK5; N-SK11 SK11; N-SK14 SK14; N-SK16 SK16; N-SK18 SK18A; N-SSK5 SSKN5; N-ZK7 ZKN7;"
    "P-SK57 P-SK57Q1; SF57 SF57HT SF57HTULTRA");

// The 19 glasses whose six thermal constants are all zero; 357 − 19 gives the 338 glasses with
// data asserted in ThermalRowsInFull.
const std::set<std::string> withoutThermalData{
    "AF32ECO", "B270",  "BK7HT", "D263TECO", "F2G12",  "F8HT",    "F14HT",   "K5HT",     "K7HT", "LAK9G15",
    "LF5G15",  "LF5HT", "LF6HT", "LLF1HT",   "LLF6HT", "N-PSK57", "N-PSK58", "P-SK57Q1", "SF66"};

std::vector<std::string> catalogNames() {
    return orvex::glass::testing::catalogNames(GlassNameSchott, schottSize);
}

// The wavelength goes through numtext::toSingle before the lookup, in line with the float literal
// stored in the Wavelength register by coefficients().
double relativeIndex(const std::string& name, double wavelength) {
    return orvex::glass::testing::indexAt(GlassCoefficientsSchott, name, numtext::toSingle(wavelength));
}

// Reads the eight K registers after GlassCoefficientsSchott; the reference rows below have K3 and
// K7 at zero.
std::array<double, 8> coefficients(const std::string& name) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = 0.5875618f;
    GlassCoefficientsSchott(regs);
    return {regs.K0, regs.K1, regs.K2, regs.K3, regs.K4, regs.K5, regs.K6, regs.K7};
}

std::array<double, 6> thermal(const std::string& name) {
    return orvex::glass::testing::thermalConstants(GlassIndexSchott, name);
}

std::array<double, 2> expansion(const std::string& name) {
    return orvex::glass::testing::expansionAndDensity(GlassTceDensitySchott, name);
}

// Names in ascending character codes, with a run of digits compared by its value.
bool catalogOrderBefore(const std::string& a, const std::string& b) {
    // Example: "N-SK2" sorts before "N-SK11" because the runs 2 and 11 compare as numbers,
    // although '1' sorts before '2' as a character.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // The unsigned char cast keeps std::isdigit defined for chars with the high bit set.
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            const long na = std::stol(a.substr(i, ei - i)), nb = std::stol(b.substr(j, ej - j));
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
        } else if (a[i] != b[j]) {
            return a[i] < b[j];
        } else {
            ++i;
            ++j;
        }
    }
    // When one side runs out, the side with less left comes first: "BK7" precedes "BK7G18" (0 < 3
    // left). Equal names give false both ways, so the order stays strict; "07" and "7" also tie.
    return a.size() - i < b.size() - j;
}

// Every name of `groups` gives the same value; names outside the groups all give different ones.
template <typename Value>
void expectGroups(const std::vector<std::vector<std::string>>& groups, Value (*valueOf)(const std::string&),
                  const char* kind, bool skipZeros = false) {
    // Maps each grouped name to its group index; a name listed in two groups keeps the later
    // index.
    std::map<std::string, int> groupOf;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const auto& name : groups[g]) {
            groupOf[name] = static_cast<int>(g);
            // Each member is compared with the group's first name; the first name is also compared
            // with itself.
            EXPECT_EQ(valueOf(name), valueOf(groups[g][0]))
                << kind << ": " << name << " and " << groups[g][0];
        }
    }
    // Remembers which name or group first produced each value; std::array values are ordered by
    // their operator<.
    std::map<Value, std::string> owner;
    for (const auto& name : catalogNames()) {
        const Value value = valueOf(name);
        // Used for the thermal table, where the 19 all-zero arrays would otherwise count as
        // repeats of one another.
        if (skipZeros && value == Value{})
            continue;
        const auto group = groupOf.find(name);
        // Members of one group share the key "group N", so a repeat inside a group passes, while
        // ungrouped names each key to themselves.
        const std::string key = group == groupOf.end() ? name : "group " + std::to_string(group->second);
        const auto [it, fresh] = owner.emplace(value, key);
        // Fails when two ungrouped names, or two different groups, produce the same value.
        EXPECT_TRUE(fresh || it->second == key) << kind << ": " << name << " repeats " << it->second;
    }
}

} // namespace

TEST(SchottCatalog, ListOrderAndStatuses) {
    const auto names = catalogNames();
    // ASSERT rather than EXPECT, because the spot checks below index names[position - 1].
    ASSERT_EQ(names.size(), 357u);
    // Converting to a set removes duplicates, so a size of 357 means every name is unique.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 357u);
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(catalogOrderBefore(names[i - 1], names[i])) << names[i - 1] << " before " << names[i];

    std::map<int, int> statusCount;
    GlassRegisters regs;
    for (int position = 1; position <= schottSize; ++position) {
        // GlassKey takes a position number here; the tests also assign it names and a fractional
        // 1.5.
        regs.GlassKey = position;
        GlassNameSchott(regs);
        ++statusCount[regs.Status];
        // Only capitals, digits and '-' are allowed, so lower-case spellings such as "n-bk7"
        // cannot be catalog names.
        EXPECT_TRUE(regs.GlassName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") ==
                    std::string::npos)
            << regs.GlassName;
    }
    // 124 + 209 + 24 = 357; the 124 status-1 glasses match the 124 PREFERRED rows expected in
    // FrmGlassDataTest.
    EXPECT_EQ(statusCount, (std::map<int, int>{{1, 124}, {2, 209}, {3, 24}}));

    const std::pair<int, const char*> positions[] = {
        {1, "AF32ECO"},         {2, "B270"},      {11, "BAFN6"},    {39, "BK7G18"},
        {144, "LITHOTEC-CAF2"}, {165, "N-BK7"},   {172, "N-FK51A"}, {204, "N-LASF9"},
        {293, "SF6"},           {311, "SF57HHT"}, {357, "ZKN7"}};
    for (const auto& [position, name] : positions)
        EXPECT_EQ(names[position - 1], name) << position;

    // A valid lookup first sets a known name and status, so the loop can tell whether the invalid
    // keys change them.
    regs.GlassKey = 11;
    GlassNameSchott(regs);
    // Zero, past the end, negative and fractional keys are each expected to leave BAFN6 in place
    // with status 3.
    for (GlassKeyValue key : {GlassKeyValue(0), GlassKeyValue(358), GlassKeyValue(-1), GlassKeyValue(1.5)}) {
        regs.GlassKey = key;
        GlassNameSchott(regs);
        EXPECT_EQ(regs.GlassName, "BAFN6");
        EXPECT_EQ(regs.Status, 3);
    }
}

TEST(SchottCatalog, DispersionRowsInFull) {
    struct Row {
        const char* name;
        double nd;
        double vd;
        std::array<double, 8> k;
    };
    const Row rows[] = {
        {"AF32ECO",
         1.51153,
         62.57,
         {1.11332955, 0.141527282, 0.860743147, 0, 0.00707493977, 0.0225358637, 90.1552652, 0}},
        {"B270",
         1.52308,
         58.57,
         {2.286575, 0.011742884, -1.2506695E-5, 0, -0.0087334582, 0.00029041756, 9.2646253E-7, 0}},
        {"BK7G18",
         1.51975,
         63.58,
         {1.26538542, 0.0144191073, 1.00323028, 0, 0.00813104078, 0.0543303226, 102.821166, 0}},
        {"LITHOTEC-CAF2",
         1.43385,
         95.23,
         {0.617617011, 0.421117656, 3.79711183, 0, 0.00275381936, 0.0105900875, 1182.67444, 0}},
        {"N-BK7",
         1.51680,
         64.17,
         {1.03961212, 0.231792344, 1.01046945, 0, 0.00600069867, 0.0200179144, 103.560653, 0}},
        {"N-FK51A",
         1.48656,
         84.47,
         {0.971247817, 0.216901417, 0.904651666, 0, 0.00472301995, 0.0153575612, 168.68133, 0}},
        {"N-LASF9",
         1.85025,
         32.17,
         {2.00029547, 0.298926886, 1.80691843, 0, 0.0121426017, 0.0538736236, 156.530829, 0}},
        {"SF6",
         1.80518,
         25.43,
         {1.72448482, 0.390104889, 1.04572858, 0, 0.0134871947, 0.0569318095, 118.557185, 0}},
        {"ZKN7",
         1.50847,
         61.19,
         {1.07715032, 0.168079109, 0.851889892, 0, 0.00676601657, 0.0230642817, 89.0498778, 0}},
    };
    for (const auto& row : rows) {
        // Coefficients must match bit for bit, not within a tolerance.
        EXPECT_EQ(coefficients(row.name), row.k) << row.name;
        const double nd = relativeIndex(row.name, 0.5875618);
        // The Abbe number (nd − 1)/(nF − nC), with the F line at 0.4861327 and the C line at
        // 0.6562725 micrometres.
        const double vd =
            (nd - 1) / (relativeIndex(row.name, 0.4861327) - relativeIndex(row.name, 0.6562725));
        // Compared as rounded text, so 1.516800… and 1.51680 both become "1.51680".
        EXPECT_EQ(numtext::fixedText(nd, 5), numtext::fixedText(row.nd, 5)) << row.name;
        EXPECT_EQ(numtext::fixedText(vd, 2), numtext::fixedText(row.vd, 2)) << row.name;
    }
}

TEST(SchottCatalog, ThermalRowsInFull) {
    const std::pair<const char*, std::array<double, 6>> rows[] = {
        {"N-BK7", {1.86e-6, 1.31e-8, -1.37e-11, 4.34e-7, 6.27e-10, 0.17}},
        {"F2", {1.51e-6, 1.56e-8, -2.78e-11, 9.34e-7, 1.04e-9, 0.25}},
        {"SF6", {6.69e-6, 1.78e-8, -3.36e-11, 1.77e-6, 1.7e-9, 0.269}},
        {"N-SF6", {-4.93e-6, 7.02e-9, -2.4e-11, 9.84e-7, 1.54e-9, 0.29}},
        {"N-FK51A", {-1.83e-5, -7.89e-9, -1.63e-12, 3.74e-7, 3.46e-10, 0.15}},
        {"LITHOSIL-Q", {2.06e-5, 2.51e-8, -2.47e-11, 3.12e-7, 4.22e-10, 0.16}},
        {"LITHOTEC-CAF2", {-3.18e-5, -2.31e-8, 4.13e-11, 3.35e-7, 1.91e-10, 0.192}},
        {"N-LAK9", {2.11e-6, 1.11e-8, 1.82e-12, 4.74e-7, -3.47e-10, 0.146}},
        {"BAK5", {-5.08e-7, 1.06e-8, 9.48e-11, 3.95e-7, -2.33e-10, 0.252}},
        {"SK13", {7.07e-7, 1.56e-8, -1.88e-10, 5.25e-7, 6.99e-10, 0.106}},
        {"P-SF68", {1.55e-5, 2.3e-8, -3.46e-11, 2.76e-6, 2.93e-9, 0.297}},
        {"N-SF66", {-4.3e-6, 1.15e-8, 4.31e-11, 9.62e-7, 1.62e-9, 0.322}},
        {"ULTRAN20", {-1.82e-5, -8.6e-9, 1.05e-11, 3.84e-7, 5.16e-10, 0.142}},
    };
    // Each row's six constants must match exactly.
    for (const auto& [name, constants] : rows)
        EXPECT_EQ(thermal(name), constants) << name;

    int withData = 0;
    for (const auto& name : catalogNames()) {
        const auto constants = thermal(name);
        const bool none = withoutThermalData.count(name) > 0;
        // For glasses with data every constant must be nonzero, and for the listed glasses every
        // constant must be zero.
        for (double c : constants)
            EXPECT_EQ(c == 0, none) << name;
        withData += none ? 0 : 1;
    }
    EXPECT_EQ(withData, 338);
}

TEST(SchottCatalog, ExpansionAndDensityRowsInFull) {
    // Expansion is listed in units of 1e-6 and scaled at the comparison; N-FK56 has zero expansion
    // but a nonzero density.
    const std::tuple<const char*, double, double> rows[] = {
        {"N-BK7", 7.1, 2.51},
        {"F2", 8.2, 3.599},
        {"SF6", 8.1, 5.18},
        {"N-SF6", 9.03, 3.369},
        {"N-FK51A", 12.74, 3.675},
        {"LITHOSIL-Q", 0.5, 2.2},
        {"LITHOTEC-CAF2", 18.41, 3.18},
        {"N-FK56", 0, 3.54},
        {"N-ZK7A", 4.61, 2.4708},
        {"SF59", 9.8, 6.26},
        {"AF32ECO", 3.2, 2.43},
        {"B270", 8.1, 2.54},
        {"D263TECO", 7.2, 2.51},
        {"ULTRAN20", 13, 3.69},
        {"BK7HT", 6.8, 2.5},
    };
    for (const auto& [name, tce, density] : rows)
        EXPECT_EQ(expansion(name), (std::array<double, 2>{tce * 1e-6, density})) << name;
    // Pins the exact double for N-BK7, the result of scaling 7.1 by 1e-6.
    EXPECT_EQ(expansion("N-BK7")[0], 7.099999999999999e-6);
}

TEST(SchottCatalog, GroupsShareOneSetPerTable) {
    // These counts catch a group string that groupsOf parses differently, for example after a
    // stray ';'.
    ASSERT_EQ(dispersionGroups.size(), 38u);
    ASSERT_EQ(thermalGroups.size(), 37u);
    ASSERT_EQ(expansionGroups.size(), 44u);
    expectGroups(dispersionGroups, coefficients, "dispersion");
    // Zero thermal arrays are skipped, since the 19 glasses without data all share them.
    expectGroups(thermalGroups, thermal, "thermal", true);
    expectGroups(expansionGroups, expansion, "expansion");

    // The groups differ between the tables.
    EXPECT_EQ(expansion("K5HT"), expansion("K5"));
    // K5HT shares expansion with K5 but has no thermal data at all.
    EXPECT_EQ(thermal("K5HT"), (std::array<double, 6>{}));
    EXPECT_EQ(coefficients("SF57HHT"), coefficients("N-SF57"));
    // SF57HHT sits in the N-SF57 dispersion group, not in the SF57 group, despite its name.
    EXPECT_NE(coefficients("SF57HHT"), coefficients("SF57"));
    EXPECT_NE(expansion("FK51"), expansion("N-FK51A"));
}

TEST(SchottCatalog, AgreesWithTheMakersIndexAndAbbeNumber) {
    ASSERT_EQ(std::size(makerValues), 356u);
    expectPublishedNdVd(GlassCoefficientsSchott, makerValues);
}

TEST(SchottCatalog, IndicesFallSteadilyAcrossTheRange) {
    for (const auto& name : catalogNames())
        expectIndexFalls(GlassCoefficientsSchott, name, 0.35, 0.05, 40);
}

TEST(SchottCatalog, IndexLookup) {
    GlassRegisters regs;
    regs.GlassKey = "N-BK7";
    regs.Wavelength = 0.5875618f;
    GlassIndexSchott(regs);
    // Exact value at the d line with the Temperature register left at its default.
    EXPECT_EQ(regs.Index, 1.51680004);
    EXPECT_EQ(regs.GlassName, "N-BK7");

    // Raising Temperature to 40 raises the N-BK7 index by about 5.7e-5, from 1.51680004 to
    // 1.5168567274.
    regs.Temperature = 40;
    GlassIndexSchott(regs);
    EXPECT_EQ(regs.Index, 1.5168567274);

    // BK7HT is found even without thermal data; its D0 and LambdaTK registers read zero.
    regs.GlassKey = "BK7HT";
    GlassIndexSchott(regs);
    EXPECT_EQ(regs.D0, 0);
    EXPECT_EQ(regs.LambdaTK, 0);
    EXPECT_EQ(regs.GlassName, "BK7HT");

    // The match is exact: case, surrounding blanks and the hyphen all count, and an empty key
    // fails. Each failure throws and leaves GlassName from the last successful lookup.
    for (const char* name : {"n-bk7", "N-BK7 ", " N-BK7", "NBK7", ""}) {
        regs.GlassKey = name;
        EXPECT_THROW(GlassIndexSchott(regs), GlassNotFoundError) << '"' << name << '"';
        EXPECT_EQ(regs.GlassName, "BK7HT");
    }
}

TEST(SchottCatalog, TransmissionFileOfTheProgram) {
    GlassRegisters regs;
    regs.GlassKey = "N-BK7";
    GlassTransmissionSchott(regs, ORVEX_PROGRAM_DIR);
    ASSERT_GT(regs.TransmCount, 10);
    int at400 = 0;
    // Transmission entries are 1-based, running from 1 to TransmCount.
    for (int i = 1; i <= regs.TransmCount; ++i)
        if (regs.TransmWL[i] == 0.4)
            at400 = i;
    ASSERT_NE(at400, 0);
    // These are the same N-BK7 values as in the hand-written file of TransmissionFileTest.
    EXPECT_EQ(regs.TransmInternal[at400], 0.992);
    EXPECT_EQ(regs.TransmThickness[at400], 25);

    // Every catalog glass except SF57HHT is checked with the shared helper, which is passed regs.
    for (const auto& name : catalogNames())
        if (name != "SF57HHT")
            expectTransmissionTable(GlassTransmissionSchott, name, regs);
}
