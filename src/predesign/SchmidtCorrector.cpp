#include "predesign/SchmidtCorrector.h"

#include "core/Errors.h"
#include "core/LensSystem.h"
#include "core/NumberText.h"
#include "glass/GlassCatalogs.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {

double ZonalProfile::sag(double y) const {
    const double y2 = y * y;
    return a2 * y2 + a4 * y2 * y2 + a6 * y2 * y2 * y2;
}

ZonalProfile zonalCorrectorProfile(double mirrorRadius, double zoneHeight, double index) {
    const double r = mirrorRadius;
    const double h = zoneHeight;
    const double u = quotient(h, r);
    const double c = squareRoot(1 - u * u);
    const double zoneFocus = r * (1 - quotient(1, 2 * c));
    const double fromCentre = r - zoneFocus;
    const double zoneDepth = zoneFocus + r - fromCentre - r * c;
    ZonalProfile p;
    p.depth = quotient(zoneDepth, 1 - index);
    const double z = quotient(h, 2 * u * c);
    p.a2 = quotient(z - r / 2, (index - 1) * r * z);
    const double h2 = h * h;
    p.a4 = quotient(3 * p.depth - 2 * p.a2 * h2, h2 * h2);
    p.a6 = quotient(p.a2 * h2 - 2 * p.depth, h2 * h2 * h2);
    return p;
}

const std::vector<std::string>& correctorCatalogWords() {
    static const std::vector<std::string> words = {"SCHOTT", "OHARA",   "CORNING", "HOYA",
                                                   "LZOS",   "SPECIAL", "CHENGDU", "DIRECT"};
    return words;
}

std::vector<std::string> correctorGlassNames(const std::string& catalogWord) {
    std::vector<std::string> names;
    if (const glass::CatalogTable* catalog = glass::catalogFromWord(catalogWord)) {
        glass::GlassRegisters regs;
        for (std::size_t p = 1; p <= catalog->glasses.size(); ++p) {
            regs.GlassKey = static_cast<int>(p);
            glass::glassName(*catalog, regs);
            names.push_back(regs.GlassName);
        }
    }
    return names;
}

std::vector<double> correctorIndices(const std::string& catalogWord, const std::string& glassName,
                                     const std::vector<float>& wavelengthsUm, glass::GlassRegisters& regs) {
    const glass::CatalogTable* catalog = glass::catalogFromWord(catalogWord);
    if (!catalog)
        throw GlassNotFoundError(catalogWord, glassName, 1);
    std::vector<double> indices;
    for (float wavelength : wavelengthsUm) {
        regs.GlassKey = glassName;
        regs.Wavelength = wavelength;
        glass::glassIndex(*catalog, regs);
        indices.push_back(regs.Index);
    }
    return indices;
}

void setCorrectorMedium(HandoverSurface& surface, const CorrectorGlass& glass) {
    if (glass.catalogWord == "DIRECT") {
        if (glass.indices.empty())
            throw BadNumberError("No index for the DIRECT corrector");
        surface.mediumWord = "DIRECT";
        surface.glassIndex = numtext::generalText(finite(glass.indices.front()), false);
        surface.medium = static_cast<int>(MediumCode::Direct);
        surface.glassName.reset();
        surface.indices = {glass.indices.front()};
        return;
    }
    const glass::CatalogTable* catalog = glass::catalogFromWord(glass.catalogWord);
    if (!catalog || glass.indices.empty())
        throw GlassNotFoundError(glass.catalogWord, glass.glassName, 1);
    surface.mediumWord = glass.catalogWord;
    surface.glassIndex = "+ " + glass.glassName;
    surface.medium = catalog->mediumCode;
    surface.glassName = glass.glassName;
    surface.indices = glass.indices;
}

void setAirMedium(HandoverSurface& surface, bool forwards) {
    surface.mediumWord = forwards ? "AIR (Posit)" : "AIR (Negat)";
    surface.glassIndex = forwards ? "+ 1" : "- 1";
    surface.medium = forwards ? kMediumAirPositive : kMediumAirNegative;
}

} // namespace orvex::predesign
