/*
 * Lists a catalog's glasses by status. Each position is resolved to a name and a status through
 * the glass registers and is kept when it passes the filter.
 */
#include "glass/GlassCatalogList.h"

#include "glass/GlassCatalogs.h"

namespace orvex::glass {

std::string_view statusWord(int status) {
    switch (status) {
    case 0:
        return "STANDARD";
    case 1:
        return "PREFERRED";
    case 2:
        return "OBSOLETE";
    case 3:
        return "SPECIAL";
    default:
        return "";
    }
}

std::vector<CatalogListRow> listCatalogGlasses(const CatalogTable& catalog, std::string_view statusFilter) {
    std::vector<CatalogListRow> rows;
    const bool all = statusFilter == "ALL";
    GlassRegisters regs;
    for (std::size_t p = 1; p <= catalog.glasses.size(); ++p) {
        regs.GlassKey = static_cast<double>(p);
        glassName(catalog, regs);
        const std::string_view word = statusWord(regs.Status);
        // ALL also keeps a status that has no word; a named filter keeps exact matches only.
        if (!all && (word.empty() || word != statusFilter))
            continue;
        // Numbers count the listed rows: if positions 1 and 3 pass, they are numbered 1 and 2.
        rows.push_back({static_cast<int>(rows.size()) + 1, regs.GlassName, std::string(word)});
    }
    return rows;
}

} // namespace orvex::glass
