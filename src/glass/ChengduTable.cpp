#include "glass/CatalogTable.h"

namespace orvex::glass {

// The CHENGDU data arrive with the catalog's own converter; until then the catalog is empty.
const CatalogTable& chengduTable() {
    static const CatalogTable table{"CHENGDU", 9, 20, "/ORVEX_CHENGDU.gls", {}};
    return table;
}

} // namespace orvex::glass
