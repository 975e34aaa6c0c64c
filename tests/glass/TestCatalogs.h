#pragma once
#include "glass/CatalogTable.h"

#include <array>

// Small catalogs with the published data of a few glasses, so that the operations can be checked
// independently of the compiled catalogs.
namespace orvex::glass::fixtures {

inline constexpr std::array<double, 6> bk7Thermal{1.86e-6, 1.31e-8, -1.37e-11, 4.34e-7, 6.27e-10, 0.17};

inline const std::array<CatalogGlass, 3> schottLikeGlasses{{
    {"N-BK7",
     1,
     2,
     {1.03961212, 0.231792344, 1.01046945, 0, 0.00600069867, 0.0200179144, 103.560653, 0},
     bk7Thermal,
     7.1,
     2.51},
    {"B270",
     0,
     1,
     {2.286575, 0.011742884, -0.000012506695, 0, -0.0087334582, 0.00029041756, 0.00000092646253, 0},
     {0, 0, 0, 0, 0, 0},
     9.4,
     2.55},
    {"N-BK7HT",
     0,
     2,
     {1.03961212, 0.231792344, 1.01046945, 0, 0.00600069867, 0.0200179144, 103.560653, 0},
     bk7Thermal,
     7.1,
     2.51},
}};

inline const std::array<CatalogGlass, 1> specialLikeGlasses{{
    {"AMTIR-1",
     0,
     3,
     {2.51253618, 0.0686942636, 0.0211563734, 0, -0.000155048679, -0.0000000435296121, 0.000000000199858193,
      0},
     {0, 0, 0, 0, 0, 0},
     12,
     4.4},
}};

inline const CatalogTable& schottLike() {
    static const CatalogTable table{"SCHOTT", 2, 20, "/ORVEX_SCHOTT.gls", schottLikeGlasses};
    return table;
}

// The same glasses under the OHARA word and reference temperature.
inline const CatalogTable& oharaLike() {
    static const CatalogTable table{"OHARA", 3, 25, "/ORVEX_OHARA.gls", schottLikeGlasses};
    return table;
}

inline const CatalogTable& lzosLike() {
    static const CatalogTable table{"LZOS", 7, 20, "/ORVEX_LZOS.gls", schottLikeGlasses};
    return table;
}

inline const CatalogTable& specialLike() {
    static const CatalogTable table{"SPECIAL", 8, 20, "/ORVEX_SPECIAL.gls", specialLikeGlasses};
    return table;
}

} // namespace orvex::glass::fixtures
