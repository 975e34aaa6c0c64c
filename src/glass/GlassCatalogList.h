#pragma once
#include "glass/CatalogTable.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::glass {

/// The catalog words of the Glass Catalog window, in the order of its list.
inline constexpr std::array<std::string_view, 7> kCatalogListWords = {"SCHOTT",  "OHARA", "HOYA",   "CHENGDU",
                                                                      "CORNING", "LZOS",  "SPECIAL"};

/// The status filters of the Glass Catalog window, in the order of its list.
inline constexpr std::array<std::string_view, 5> kStatusFilters = {"ALL", "STANDARD", "PREFERRED", "SPECIAL",
                                                                   "OBSOLETE"};

/// The word of a catalog status code: "STANDARD", "PREFERRED", "OBSOLETE", "SPECIAL" for 0..3, else empty.
std::string_view statusWord(int status);

/// One row of the glass list.
struct CatalogListRow {
    int number = 0; // 1, 2, ... over the rows listed
    std::string glassName;
    std::string statusWord;
};

/// The glasses of `catalog` that pass the status filter ("ALL" or a status word; any other text lists
/// nothing), in catalog order, numbered from 1.
std::vector<CatalogListRow> listCatalogGlasses(const CatalogTable& catalog, std::string_view statusFilter);

} // namespace orvex::glass
