/*
 * Looks up glasses in seven catalog tables and copies their data into a caller's GlassRegisters.
 * Five shared operations take a table and read the key from regs.GlassKey: coefficients, index,
 * name by position, expansion and density, and transmission. The per-catalog wrappers only bind
 * one table to an operation. The registers act as shared state: a lookup that finds nothing writes
 * nothing, so values from an earlier lookup stay in place.
 */
#include "glass/GlassCatalogs.h"

#include "base/Errors.h"
#include "glass/Dispersion.h"
#include "glass/IndexAtEnvironment.h"
#include "glass/TransmissionFile.h"

#include <cmath>

namespace orvex::glass {
namespace {

// SPECIAL's rows carry no K3 and K7 (none of its formulas reads them), so its lookups leave those
// slots as the previous glass left them.
bool rowsWriteK3K7(const CatalogTable& catalog) {
    // The comparison is exact, so every other catalog word, including any casing of "SPECIAL"
    // other than this one, loads all eight slots.
    return catalog.word != "SPECIAL";
}

const CatalogGlass* glassOfKey(const CatalogTable& catalog, const GlassRegisters& regs) {
    // A number key (a catalog position) gives nullptr here. The name-keyed operations therefore
    // treat a position like an unknown name.
    return regs.GlassKey.isText() ? findGlass(catalog, regs.GlassKey.text()) : nullptr;
}

} // namespace

// The array is rebuilt on each call from the table accessors. Its order decides which table the
// two lookups below return if two tables shared a word or medium code.
std::array<const CatalogTable*, 7> allCatalogs() {
    return {&schottTable(), &oharaTable(),   &corningTable(), &hoyaTable(),
            &lzosTable(),   &specialTable(), &chengduTable()};
}

// Linear scan that returns the first table whose word matches byte for byte.
const CatalogTable* catalogFromWord(std::string_view word) {
    for (const CatalogTable* catalog : allCatalogs())
        if (catalog->word == word)
            return catalog;
    return nullptr;
}

// Linear scan that returns the first table with this medium code; a code held by no table gives
// nullptr.
const CatalogTable* catalogFromMediumCode(int mediumCode) {
    for (const CatalogTable* catalog : allCatalogs())
        if (catalog->mediumCode == mediumCode)
            return catalog;
    return nullptr;
}

// Linear scan in catalog order. Case and blanks must match exactly, and when a name appears twice
// the first row wins.
const CatalogGlass* findGlass(const CatalogTable& catalog, std::string_view name) {
    for (const CatalogGlass& glass : catalog.glasses)
        if (glass.name == name)
            return &glass;
    return nullptr;
}

void glassCoefficients(const CatalogTable& catalog, GlassRegisters& regs) {
    const CatalogGlass* glass = glassOfKey(catalog, regs);
    if (!glass)
        return;
    // Only the K slots are copied here; Index is written later by the dispersion formula.
    regs.K0 = glass->k[0];
    regs.K1 = glass->k[1];
    regs.K2 = glass->k[2];
    regs.K4 = glass->k[4];
    regs.K5 = glass->k[5];
    regs.K6 = glass->k[6];
    if (rowsWriteK3K7(catalog)) {
        regs.K3 = glass->k[3];
        regs.K7 = glass->k[7];
    }
    // The formula reads the K registers just written, so every load above must come before this
    // call.
    RunDispersionFormula(glass->formulaCode, regs);
}

void glassIndex(const CatalogTable& catalog, GlassRegisters& regs) {
    const CatalogGlass* glass = glassOfKey(catalog, regs);
    if (!glass)
        throw GlassNotFoundError(std::string(catalog.word), std::string(regs.GlassKey.text()));
    regs.GlassName = std::string(glass->name);
    regs.D0 = glass->thermal[0];
    regs.D1 = glass->thermal[1];
    regs.D2 = glass->thermal[2];
    regs.E0 = glass->thermal[3];
    regs.E1 = glass->thermal[4];
    regs.LambdaTK = glass->thermal[5];
    // The six constants are passed both inside regs and as arguments, so the correction sees
    // exactly the values just loaded.
    IndexAtEnvironment(regs, catalog, regs.D0, regs.D1, regs.D2, regs.E0, regs.E1, regs.LambdaTK);
}

void glassName(const CatalogTable& catalog, GlassRegisters& regs) {
    if (!regs.GlassKey.isNumber())
        return;
    // Example: a key of 3.0 in a 200-glass catalog selects glasses[2]. A key of 2.5, 0 or 201
    // returns with nothing written.
    const double position = regs.GlassKey.number();
    // NaN fails the whole-number test because NaN compares unequal to itself, and infinity fails
    // the upper bound, so neither reaches the index below.
    if (position != std::floor(position) || position < 1 ||
        position > static_cast<double>(catalog.glasses.size()))
        return;
    // Positions are 1-based, while the vector is 0-based.
    const CatalogGlass& glass = catalog.glasses[static_cast<std::size_t>(position) - 1];
    regs.GlassName = std::string(glass.name);
    regs.Status = glass.status;
}

void glassTceDensity(const CatalogTable& catalog, GlassRegisters& regs) {
    const CatalogGlass* glass = glassOfKey(catalog, regs);
    if (!glass)
        return;
    // The table stores expansion in units of 1e-6 per °C. For example, 7.1 becomes 7.1e-6.
    regs.TCE = glass->tceE6 * 1e-6;
    regs.Density = glass->density;
}

void glassTransmission(const CatalogTable& catalog, GlassRegisters& regs, const std::string& programFolder) {
    // The path is joined by plain concatenation with no separator added, so programFolder has to
    // end with one. A number key passes an empty name to the reader.
    ReadTransmissionTable(programFolder + std::string(catalog.transmissionFile), regs.GlassKey.text(), regs);
}

// Each wrapper in the groups below passes one fixed table to the shared operation. Their bodies
// differ only in which table accessor they call.
void GlassCoefficientsSchott(GlassRegisters& regs) {
    glassCoefficients(schottTable(), regs);
}
void GlassCoefficientsOhara(GlassRegisters& regs) {
    glassCoefficients(oharaTable(), regs);
}
void GlassCoefficientsCorning(GlassRegisters& regs) {
    glassCoefficients(corningTable(), regs);
}
void GlassCoefficientsHoya(GlassRegisters& regs) {
    glassCoefficients(hoyaTable(), regs);
}
void GlassCoefficientsLZOS(GlassRegisters& regs) {
    glassCoefficients(lzosTable(), regs);
}
void GlassCoefficientsSpecial(GlassRegisters& regs) {
    glassCoefficients(specialTable(), regs);
}
void GlassCoefficientsCHENGDU(GlassRegisters& regs) {
    glassCoefficients(chengduTable(), regs);
}

void GlassIndexSchott(GlassRegisters& regs) {
    glassIndex(schottTable(), regs);
}
void GlassIndexOhara(GlassRegisters& regs) {
    glassIndex(oharaTable(), regs);
}
void GlassIndexCorning(GlassRegisters& regs) {
    glassIndex(corningTable(), regs);
}
void GlassIndexHoya(GlassRegisters& regs) {
    glassIndex(hoyaTable(), regs);
}
void GlassIndexLZOS(GlassRegisters& regs) {
    glassIndex(lzosTable(), regs);
}
void GlassIndexSpecial(GlassRegisters& regs) {
    glassIndex(specialTable(), regs);
}
void GlassIndexCHENGDU(GlassRegisters& regs) {
    glassIndex(chengduTable(), regs);
}

void GlassNameSchott(GlassRegisters& regs) {
    glassName(schottTable(), regs);
}
void GlassNameOhara(GlassRegisters& regs) {
    glassName(oharaTable(), regs);
}
void GlassNameCorning(GlassRegisters& regs) {
    glassName(corningTable(), regs);
}
void GlassNameHoya(GlassRegisters& regs) {
    glassName(hoyaTable(), regs);
}
void GlassNameLZOS(GlassRegisters& regs) {
    glassName(lzosTable(), regs);
}
void GlassNameSpecial(GlassRegisters& regs) {
    glassName(specialTable(), regs);
}
void GlassNameCHENGDU(GlassRegisters& regs) {
    glassName(chengduTable(), regs);
}

void GlassTceDensitySchott(GlassRegisters& regs) {
    glassTceDensity(schottTable(), regs);
}
void GlassTceDensityOhara(GlassRegisters& regs) {
    glassTceDensity(oharaTable(), regs);
}
void GlassTceDensityCorning(GlassRegisters& regs) {
    glassTceDensity(corningTable(), regs);
}
void GlassTceDensityHoya(GlassRegisters& regs) {
    glassTceDensity(hoyaTable(), regs);
}
void GlassTceDensityLZOS(GlassRegisters& regs) {
    glassTceDensity(lzosTable(), regs);
}
void GlassTceDensitySpecial(GlassRegisters& regs) {
    glassTceDensity(specialTable(), regs);
}
void GlassTceDensityCHENGDU(GlassRegisters& regs) {
    glassTceDensity(chengduTable(), regs);
}

// The transmission wrappers also forward programFolder, because the table is read from a file
// rather than from memory.
void GlassTransmissionSchott(GlassRegisters& regs, const std::string& programFolder) {
    glassTransmission(schottTable(), regs, programFolder);
}
void GlassTransmissionOhara(GlassRegisters& regs, const std::string& programFolder) {
    glassTransmission(oharaTable(), regs, programFolder);
}
void GlassTransmissionCorning(GlassRegisters& regs, const std::string& programFolder) {
    glassTransmission(corningTable(), regs, programFolder);
}
void GlassTransmissionHoya(GlassRegisters& regs, const std::string& programFolder) {
    glassTransmission(hoyaTable(), regs, programFolder);
}
void GlassTransmissionLZOS(GlassRegisters& regs, const std::string& programFolder) {
    glassTransmission(lzosTable(), regs, programFolder);
}
void GlassTransmissionSpecial(GlassRegisters& regs, const std::string& programFolder) {
    glassTransmission(specialTable(), regs, programFolder);
}
void GlassTransmissionCHENGDU(GlassRegisters& regs, const std::string& programFolder) {
    glassTransmission(chengduTable(), regs, programFolder);
}

} // namespace orvex::glass
