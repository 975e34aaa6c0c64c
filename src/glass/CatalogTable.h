#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvex::glass {

/// One glass of a catalog, as the program holds it: constants compiled into the program.
struct CatalogGlass {
    std::string_view name;          // exactly as the catalog spells it; lookups compare it exactly
    std::int16_t status;            // 0 STANDARD, 1 PREFERRED, 2 OBSOLETE, 3 SPECIAL
    std::int16_t formulaCode;       // 1 power series, 2 Sellmeier 3, 3 Herzberger, 5 Conrady, 6 Sellmeier 4
    std::array<double, 8> k;        // K0..K7 in the slot layout of the dispersion formulas
    std::array<double, 6> thermal;  // D0, D1, D2, E0, E1, LambdaTK (µm); all 0 without thermal data
    double tceE6;                   // expansion as the catalog figure, 1e-6 per °C (register gets tceE6 * 1e-6)
    double density;                 // g/cm³
};

/// A catalog's identity and its glasses in the catalog's fixed order (position i is glasses[i - 1]).
struct CatalogTable {
    std::string_view word;               // "SCHOTT", also the lens grid's medium text
    int mediumCode;                      // 2 SCHOTT, 3 OHARA, 5 CORNING, 6 HOYA, 7 LZOS, 8 SPECIAL, 9 CHENGDU
    double referenceTemperatureC;        // 20, or 25 for OHARA
    std::string_view transmissionFile;   // "/ORVEX_SCHOTT.gls", appended to the program's folder
    std::span<const CatalogGlass> glasses;
};

const CatalogTable& schottTable();
const CatalogTable& oharaTable();
const CatalogTable& corningTable();
const CatalogTable& hoyaTable();
const CatalogTable& lzosTable();
const CatalogTable& specialTable();
const CatalogTable& chengduTable();

} // namespace orvex::glass
