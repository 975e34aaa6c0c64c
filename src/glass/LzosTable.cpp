#include "glass/CatalogTable.h"

namespace orvex::glass {

// The LZOS data arrive with the catalog's own converter; until then the catalog is empty.
const CatalogTable& lzosTable() {
    static const CatalogTable table{"LZOS", 7, 20, "/ORVEX_LZOS.gls", {}};
    return table;
}

} // namespace orvex::glass
