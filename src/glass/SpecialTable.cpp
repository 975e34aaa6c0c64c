#include "glass/CatalogTable.h"

namespace orvex::glass {

// The SPECIAL data arrive with the catalog's own converter; until then the catalog is empty.
const CatalogTable& specialTable() {
    static const CatalogTable table{"SPECIAL", 8, 20, "/ORVEX_SPECIAL.gls", {}};
    return table;
}

} // namespace orvex::glass
