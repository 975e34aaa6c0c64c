#include "glass/CatalogTable.h"

namespace orvex::glass {

// The HOYA data arrive with the catalog's own converter; until then the catalog is empty.
const CatalogTable& hoyaTable() {
    static const CatalogTable table{"HOYA", 6, 20, "/ORVEX_HOYA.gls", {}};
    return table;
}

} // namespace orvex::glass
