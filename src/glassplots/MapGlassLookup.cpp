/*
 * Looks up map points for catalog glasses by 1-based position. For each glass it gets the name,
 * then the indices at the C, d and F lines, and the e line on request. Vd and Pfe are derived from
 * these indices. Each public function copies the environment registers, so the caller's
 * temperature and pressure settings apply and the caller's copy is left unchanged.
 */
#include "glassplots/MapGlassLookup.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

namespace orvex::glassplots {

using namespace glass;

namespace {

// Leaves regs.Wavelength set to this line. The double index is narrowed to float.
float indexAt(const CatalogTable& catalog, GlassRegisters& regs, float wavelengthUm) {
    regs.Wavelength = wavelengthUm;
    glassIndex(catalog, regs);
    return static_cast<float>(regs.Index);
}

// Example: nd = 1.5168 and nF − nC = 0.008 give Vd = 0.5168 / 0.008 = 64.6.
float ratio(float numerator, float denominator, const std::string& glassName) {
    if (denominator == 0.0f)
        throw DivisionByZeroError("Glass " + glassName + ": nF equals nC");
    return numerator / denominator;
}

MapGlass lookUp(const CatalogTable& catalog, int position, GlassRegisters& regs, bool withE) {
    // Positions run from 1 to the catalog size; 0 or anything past the end throws.
    if (position < 1 || static_cast<std::size_t>(position) > catalog.glasses.size())
        throw IndexOutOfRangeError("No glass at position " + std::to_string(position) + " of the " +
                                   std::string(catalog.word) + " catalog");
    // The key is first set to the position to fetch the name, then replaced by the name for the
    // index lookups.
    regs.GlassKey = position;
    glassName(catalog, regs);
    regs.GlassKey = regs.GlassName;

    MapGlass glass;
    glass.name = regs.GlassName;
    glass.nd = indexAt(catalog, regs, kLineDUm);
    if (withE)
        glass.ne = indexAt(catalog, regs, kLineEUm);
    glass.nC = indexAt(catalog, regs, kLineCUm);
    glass.nF = indexAt(catalog, regs, kLineFUm);
    // Vd and Pfe share this denominator; ne and Pfe are filled only when withE is set.
    const float base = glass.nF - glass.nC;
    glass.Vd = ratio(glass.nd - 1.0f, base, glass.name);
    if (withE)
        glass.Pfe = ratio(glass.nF - glass.ne, base, glass.name);
    return glass;
}

} // namespace

MapGlass lookUpMapGlass(const CatalogTable& catalog, int position, const GlassRegisters& environment,
                        bool withE) {
    GlassRegisters regs = environment;
    return lookUp(catalog, position, regs, withE);
}

std::vector<MapGlass> lookUpMapCatalog(const CatalogTable& catalog, const GlassRegisters& environment,
                                       bool withE) {
    // One register copy is reused for every glass, since each lookup overwrites the key and
    // wavelength. A throw for any glass ends the whole list.
    GlassRegisters regs = environment;
    std::vector<MapGlass> glasses;
    glasses.reserve(catalog.glasses.size());
    for (std::size_t k = 1; k <= catalog.glasses.size(); ++k)
        glasses.push_back(lookUp(catalog, static_cast<int>(k), regs, withE));
    return glasses;
}

} // namespace orvex::glassplots
