/*
 * Runs one parameterized suite over each of the seven catalogs in kCatalogs, each row pairing a
 * catalog's table with its expected identity, size, first and last glass and its own operation
 * functions. The tests check that the table's word and medium code lead back to the same table
 * object, that both ends of the list resolve by position and by name, that misses by wrong case or
 * by an outside position leave every compared register as it was, and that every glass yields a
 * finite positive index at three visible wavelengths.
 */
#include "base/Errors.h"
#include "glass/CatalogTable.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace orvex::glass {
namespace {

using Operation = void (*)(GlassRegisters&);
using TransmissionOperation = void (*)(GlassRegisters&, const std::string&);

// One row of expectations: size is the glass count, first and last are the names at positions 1
// and size with their status codes, and the function pointers are the catalog's own operations, so
// one test body can drive any catalog.
struct Catalog {
    const CatalogTable& (*table)();
    const char* word;
    int mediumCode;
    double referenceTemperatureC;
    std::size_t size;
    const char* first;
    std::int16_t firstStatus;
    const char* last;
    std::int16_t lastStatus;
    Operation coefficients, index, name, tceDensity;
    TransmissionOperation transmission;
};

// Sizes must match the tables: since last is looked up at position size, adding or removing a
// glass means changing size and last together.
const Catalog kCatalogs[] = {
    {schottTable, "SCHOTT", 2, 20, 357, "AF32ECO", 1, "ZKN7", 2, GlassCoefficientsSchott, GlassIndexSchott,
     GlassNameSchott, GlassTceDensitySchott, GlassTransmissionSchott},
    {oharaTable, "OHARA", 3, 25, 420, "S-LAL12Q", 0, "YGH52", 2, GlassCoefficientsOhara, GlassIndexOhara,
     GlassNameOhara, GlassTceDensityOhara, GlassTransmissionOhara},
    {corningTable, "CORNING", 5, 20, 95, "A63-65", 0, "E78-38", 0, GlassCoefficientsCorning,
     GlassIndexCorning, GlassNameCorning, GlassTceDensityCorning, GlassTransmissionCorning},
    {hoyaTable, "HOYA", 6, 20, 398, "FC5", 0, "ZNC7", 2, GlassCoefficientsHoya, GlassIndexHoya, GlassNameHoya,
     GlassTceDensityHoya, GlassTransmissionHoya},
    {lzosTable, "LZOS", 7, 20, 54, "BF1", 0, "TK23", 0, GlassCoefficientsLZOS, GlassIndexLZOS, GlassNameLZOS,
     GlassTceDensityLZOS, GlassTransmissionLZOS},
    {specialTable, "SPECIAL", 8, 20, 18, "ACRYLIC", 0, "ZNS", 0, GlassCoefficientsSpecial, GlassIndexSpecial,
     GlassNameSpecial, GlassTceDensitySpecial, GlassTransmissionSpecial},
    {chengduTable, "CHENGDU", 9, 20, 264, "H-FK61", 1, "D-ZLAF85A", 0, GlassCoefficientsCHENGDU,
     GlassIndexCHENGDU, GlassNameCHENGDU, GlassTceDensityCHENGDU, GlassTransmissionCHENGDU},
};

// Lets gtest print a parameter by its word instead of dumping the struct's bytes, in failure
// messages and parameter listings.
void PrintTo(const Catalog& catalog, std::ostream* os) {
    *os << catalog.word;
}

class AllCatalogs : public ::testing::TestWithParam<Catalog> {};

// Lower-cases byte by byte; the unsigned char cast keeps std::tolower defined for bytes above 127.
std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every register a catalog operation may write, each holding a value no catalog produces.
GlassRegisters filledRegisters() {
    GlassRegisters regs;
    // Wavelength is not among the compared registers; it only gives an index lookup a valid input.
    regs.Wavelength = 0.5875618f;
    regs.Index = 1.2345;
    regs.GlassName = "previous";
    regs.Status = 3;
    regs.K0 = 1.5, regs.K1 = 0.01, regs.K2 = 0.02, regs.K3 = 0.03;
    regs.K4 = 0.04, regs.K5 = 0.05, regs.K6 = 0.06, regs.K7 = 0.07;
    regs.D0 = 1e-6, regs.D1 = 2e-8, regs.D2 = 3e-11, regs.E0 = 4e-7, regs.E1 = 5e-10, regs.LambdaTK = 0.2;
    regs.TCE = 9.9e-6;
    regs.Density = 9.9;
    return regs;
}

// Compares the registers the catalog operations write; GlassKey and Wavelength are inputs and are
// left out, and of the transmission table only TransmCount is compared.
void expectSameRegisters(const GlassRegisters& actual, const GlassRegisters& expected) {
    EXPECT_EQ(actual.Index, expected.Index);
    EXPECT_EQ(actual.GlassName, expected.GlassName);
    EXPECT_EQ(actual.Status, expected.Status);
    // Packing the sixteen coefficient and thermal slots into one vector makes a single failure
    // print all of them side by side.
    const auto slots = [](const GlassRegisters& r) {
        return std::vector<double>{r.K0, r.K1, r.K2, r.K3, r.K4, r.K5,       r.K6,  r.K7,
                                   r.D0, r.D1, r.D2, r.E0, r.E1, r.LambdaTK, r.TCE, r.Density};
    };
    EXPECT_EQ(slots(actual), slots(expected));
    EXPECT_EQ(actual.TransmCount, expected.TransmCount);
}

// The transmission file is the catalog word between a fixed prefix and suffix, e.g. SCHOTT gives
// /ORVEX_SCHOTT.gls; both lookups must return the very table object, compared by address.
TEST_P(AllCatalogs, IdentityAndSize) {
    const Catalog& c = GetParam();
    const CatalogTable& table = c.table();
    EXPECT_EQ(table.word, c.word);
    EXPECT_EQ(table.mediumCode, c.mediumCode);
    EXPECT_EQ(table.referenceTemperatureC, c.referenceTemperatureC);
    EXPECT_EQ(table.transmissionFile, "/ORVEX_" + std::string(c.word) + ".gls");
    EXPECT_EQ(table.glasses.size(), c.size);
    EXPECT_EQ(catalogFromWord(c.word), &table);
    EXPECT_EQ(catalogFromMediumCode(c.mediumCode), &table);
}

TEST_P(AllCatalogs, FirstAndLastGlassByPositionAndByName) {
    const Catalog& c = GetParam();
    struct End {
        double position;
        const char* name;
        std::int16_t status;
    };
    // GlassKey takes a number for a position and a text for a name; the last end uses c.size, e.g.
    // position 357 for SCHOTT.
    for (const End& end : {End{1, c.first, c.firstStatus}, End{double(c.size), c.last, c.lastStatus}}) {
        SCOPED_TRACE(end.name);
        GlassRegisters regs;
        regs.GlassKey = end.position;
        // Preset to 3 so the status check below proves the name lookup wrote it.
        regs.Status = 3;
        c.name(regs);
        EXPECT_EQ(regs.GlassName, end.name);
        EXPECT_EQ(regs.Status, end.status);

        // Resetting the registers makes the name checked below come from this index lookup and not
        // from the name lookup above.
        regs = GlassRegisters{};
        regs.GlassKey = end.name;
        regs.Wavelength = 0.5875618f;
        c.index(regs);
        EXPECT_EQ(regs.GlassName, end.name);
        EXPECT_GT(regs.Index, 1.0);
        // Negative seeds prove tceDensity wrote both values, since only a written value can pass
        // the checks at 0 or above.
        regs.TCE = regs.Density = -1;
        c.tceDensity(regs);
        EXPECT_GE(regs.TCE, 0);
        EXPECT_GE(regs.Density, 0);
    }
}

TEST_P(AllCatalogs, ANameInTheWrongCaseChangesNothing) {
    const Catalog& c = GetParam();
    // The assert catches a first name with no letters, which lower-casing would leave unchanged so
    // the lookup would hit, e.g. AF32ECO becomes af32eco.
    const std::string wrongCase = lowerCase(c.first);
    ASSERT_NE(wrongCase, c.first);
    const GlassRegisters before = filledRegisters();

    GlassRegisters regs = before;
    regs.GlassKey = wrongCase;
    c.coefficients(regs);
    c.tceDensity(regs);
    c.name(regs);
    c.transmission(regs, ORVEX_PROGRAM_DIR);
    expectSameRegisters(regs, before);

    // Of the operations, only the index lookup reports a miss, as GlassNotFoundError, and it too
    // must change nothing.
    EXPECT_THROW(c.index(regs), GlassNotFoundError);
    expectSameRegisters(regs, before);
}

TEST_P(AllCatalogs, APositionOutsideTheCatalogChangesNothing) {
    const Catalog& c = GetParam();
    const GlassRegisters before = filledRegisters();
    // 0 and size + 1 lie just outside positions 1 to size; 1.5 lies inside the range but is no
    // whole number.
    for (double outside : {0.0, double(c.size + 1), 1.5}) {
        GlassRegisters regs = before;
        regs.GlassKey = outside;
        c.name(regs);
        expectSameRegisters(regs, before);
    }
}

TEST_P(AllCatalogs, EveryGlassHasAFiniteIndexAcrossTheVisible) {
    const Catalog& c = GetParam();
    GlassRegisters regs;
    // Names are fetched by position first, so every glass in the table is covered without listing
    // any names.
    for (std::size_t position = 1; position <= c.table().glasses.size(); ++position) {
        regs.GlassKey = double(position);
        c.name(regs);
        const std::string name = regs.GlassName;
        for (float wavelengthUm : {0.4f, 0.55f, 0.8f}) {
            regs.GlassKey = name;
            regs.Wavelength = wavelengthUm;
            c.index(regs);
            EXPECT_TRUE(std::isfinite(regs.Index)) << name << " at " << wavelengthUm;
            EXPECT_GT(regs.Index, 0) << name << " at " << wavelengthUm;
        }
    }
}

// The name generator gives each instance its catalog word, e.g.
// Glass/AllCatalogs.IdentityAndSize/SCHOTT, so each word must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Glass, AllCatalogs, ::testing::ValuesIn(kCatalogs),
                         [](const ::testing::TestParamInfo<Catalog>& info) {
                             return std::string(info.param.word);
                         });

} // namespace
} // namespace orvex::glass
