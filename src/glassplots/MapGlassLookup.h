#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"

#include <string>
#include <vector>

namespace orvex::glassplots {

/// Spectral lines of the glass maps, µm, as single-precision values.
inline constexpr float kLineDUm = 0.58756f;
inline constexpr float kLineCUm = 0.65627f;
inline constexpr float kLineFUm = 0.48613f;
inline constexpr float kLineEUm = 0.54607f;

/// One glass as the maps place it, in single precision as the maps compute it.
struct MapGlass {
    std::string name;
    float nd = 0, nC = 0, nF = 0;
    float ne = 0;  // only when looked up with the e line
    float Vd = 0;  // (nd - 1) / (nF - nC)
    float Pfe = 0; // (nF - ne) / (nF - nC), only with the e line
};

/// The glass at `position` (1..N) of `catalog`, its indices at the d, C and F lines (and e when
/// `withE`) at the temperature and pressure of `environment`. Throws DivisionByZeroError when nF
/// equals nC, IndexOutOfRangeError for a position outside the catalog, and what the index lookup
/// throws.
MapGlass lookUpMapGlass(const glass::CatalogTable& catalog, int position,
                        const glass::GlassRegisters& environment, bool withE);

/// Every position of `catalog` in order, whatever its status. Throws as lookUpMapGlass does.
std::vector<MapGlass> lookUpMapCatalog(const glass::CatalogTable& catalog,
                                       const glass::GlassRegisters& environment, bool withE);

} // namespace orvex::glassplots
