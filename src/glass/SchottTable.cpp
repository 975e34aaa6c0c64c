#include "glass/CatalogTable.h"

namespace orvex::glass {

// The SCHOTT data arrive with the catalog's own converter; until then the catalog is empty.
const CatalogTable& schottTable() {
    static const CatalogTable table{"SCHOTT", 2, 20, "/ORVEX_SCHOTT.gls", {}};
    return table;
}

} // namespace orvex::glass
