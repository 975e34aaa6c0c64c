#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <string>
#include <string_view>

namespace orvex::glass {

/// The seven catalogs in the order SCHOTT, OHARA, CORNING, HOYA, LZOS, SPECIAL, CHENGDU.
std::array<const CatalogTable*, 7> allCatalogs();

/// The catalog whose word is `word` (compared exactly), or nullptr.
const CatalogTable* catalogFromWord(std::string_view word);

/// The catalog of a surface's medium code (2, 3, 5, 6, 7, 8, 9), or nullptr for air, DIRECT and others.
const CatalogTable* catalogFromMediumCode(int mediumCode);

/// The first glass of `catalog` named exactly `name`, or nullptr.
const CatalogGlass* findGlass(const CatalogTable& catalog, std::string_view name);

// The five operations of every catalog, once for all of them. Each reads its key from regs.GlassKey.

/// Loads the named glass's coefficients into K0..K7 and leaves its index relative to air at the
/// catalog's reference conditions in regs.Index (8 decimals). A name the catalog does not hold writes
/// nothing. Throws what the dispersion formula throws.
void glassCoefficients(const CatalogTable& catalog, GlassRegisters& regs);

/// Sets GlassName and the six thermal constants of the named glass and leaves its index at
/// regs.Wavelength, Temperature and Pressure in regs.Index (10 decimals). Throws GlassNotFoundError,
/// with the registers unchanged, for a name the catalog does not hold; formula and correction faults rise.
void glassIndex(const CatalogTable& catalog, GlassRegisters& regs);

/// Sets GlassName and Status of the glass at the whole-number position in regs.GlassKey (1..N);
/// any other key writes nothing.
void glassName(const CatalogTable& catalog, GlassRegisters& regs);

/// Sets TCE (per °C) and Density (g/cm³) of the named glass; a name the catalog does not hold writes nothing.
void glassTceDensity(const CatalogTable& catalog, GlassRegisters& regs);

/// Reads the named glass's internal-transmission table from the catalog's file in `programFolder`.
/// Throws OrvexError naming the file when it cannot be read (count 0).
void glassTransmission(const CatalogTable& catalog, GlassRegisters& regs, const std::string& programFolder);

// The operations by catalog, as the rest of the program calls them.

void GlassCoefficientsSchott(GlassRegisters& regs);
void GlassCoefficientsOhara(GlassRegisters& regs);
void GlassCoefficientsCorning(GlassRegisters& regs);
void GlassCoefficientsHoya(GlassRegisters& regs);
void GlassCoefficientsLZOS(GlassRegisters& regs);
void GlassCoefficientsSpecial(GlassRegisters& regs);
void GlassCoefficientsCHENGDU(GlassRegisters& regs);

void GlassIndexSchott(GlassRegisters& regs);
void GlassIndexOhara(GlassRegisters& regs);
void GlassIndexCorning(GlassRegisters& regs);
void GlassIndexHoya(GlassRegisters& regs);
void GlassIndexLZOS(GlassRegisters& regs);
void GlassIndexSpecial(GlassRegisters& regs);
void GlassIndexCHENGDU(GlassRegisters& regs);

void GlassNameSchott(GlassRegisters& regs);
void GlassNameOhara(GlassRegisters& regs);
void GlassNameCorning(GlassRegisters& regs);
void GlassNameHoya(GlassRegisters& regs);
void GlassNameLZOS(GlassRegisters& regs);
void GlassNameSpecial(GlassRegisters& regs);
void GlassNameCHENGDU(GlassRegisters& regs);

void GlassTceDensitySchott(GlassRegisters& regs);
void GlassTceDensityOhara(GlassRegisters& regs);
void GlassTceDensityCorning(GlassRegisters& regs);
void GlassTceDensityHoya(GlassRegisters& regs);
void GlassTceDensityLZOS(GlassRegisters& regs);
void GlassTceDensitySpecial(GlassRegisters& regs);
void GlassTceDensityCHENGDU(GlassRegisters& regs);

void GlassTransmissionSchott(GlassRegisters& regs, const std::string& programFolder);
void GlassTransmissionOhara(GlassRegisters& regs, const std::string& programFolder);
void GlassTransmissionCorning(GlassRegisters& regs, const std::string& programFolder);
void GlassTransmissionHoya(GlassRegisters& regs, const std::string& programFolder);
void GlassTransmissionLZOS(GlassRegisters& regs, const std::string& programFolder);
void GlassTransmissionSpecial(GlassRegisters& regs, const std::string& programFolder);
void GlassTransmissionCHENGDU(GlassRegisters& regs, const std::string& programFolder);

} // namespace orvex::glass
