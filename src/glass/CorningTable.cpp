#include "glass/CatalogTable.h"

namespace orvex::glass {

// The CORNING data arrive with the catalog's own converter; until then the catalog is empty.
const CatalogTable& corningTable() {
    static const CatalogTable table{"CORNING", 5, 20, "/ORVEX_CORNING.gls", {}};
    return table;
}

} // namespace orvex::glass
