/*
 * Turns a surface's stored type and medium records into the texts that the lens grid shows in its
 * type and medium columns.
 */
#include "edit/LensGridCells.h"

#include "base/NumberText.h"
#include "core/FrmdatiModel.h"
#include "core/LensSystemAccess.h"
#include "glass/GlassCatalogs.h"

namespace orvex {

// Compares each item's code, converted to float, for exact equality with type; the first match
// wins.
const char* surfaceTypeWord(float type) {
    for (const ListItem& item : kCombotipoItems)
        if (static_cast<float>(item.code) == type)
            return item.text.data();
    return nullptr;
}

std::optional<std::pair<std::string, std::string>> mediumCellTexts(const LensSystem& lens, int i) {
    using Cells = std::pair<std::string, std::string>;
    const MediumCode medium = lens.Medium[i];
    switch (medium) {
    case MediumCode::AirPositive:
        return Cells{"AIR (Posit)", "+ 1"};
    case MediumCode::AirNegative:
        return Cells{"AIR (Negat)", "- 1"};
    case MediumCode::Direct:
        return Cells{"DIRECT", numtext::generalText(lens.IndexWL1[i], false)};
    default:
        break;
    }
    const glass::CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(medium));
    // A medium code that is neither air, direct nor a catalog yields no cells.
    if (!catalog)
        return std::nullopt;
    std::string name = (*glassNames(lens, medium))[i];
    // The catalog's own spelling; a name it does not hold is shown as stored.
    if (const glass::CatalogGlass* found = glass::findGlass(*catalog, name))
        name = std::string(found->name);
    // The sign follows the first-wavelength index: -1.52 puts "- " before the name, while 0 counts
    // as positive.
    return Cells{std::string(catalog->word), (lens.IndexWL1[i] >= 0 ? "+ " : "- ") + name};
}

} // namespace orvex
