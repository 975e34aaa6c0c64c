#include "glass/CatalogTable.h"

namespace orvex::glass {

// The OHARA data arrive with the catalog's own converter; until then the catalog is empty.
const CatalogTable& oharaTable() {
    static const CatalogTable table{"OHARA", 3, 25, "/ORVEX_OHARA.gls", {}};
    return table;
}

} // namespace orvex::glass
