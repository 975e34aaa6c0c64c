#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <string>

// Small catalogs that show the faults the diagrams must survive, beside the compiled catalogs.
namespace orvex::glassplots::fixtures {

// A glass whose index is 1.5 at every wavelength (n² = K0), so nF equals nC; and a power-series glass,
// which has a pole at 0 µm.
inline const std::array<glass::CatalogGlass, 2> flatGlasses{{
    {"CROWN-A",
     0,
     2,
     {1.03961212, 0.231792344, 1.01046945, 0, 0.00600069867, 0.0200179144, 103.560653, 0},
     {0, 0, 0, 0, 0, 0},
     7.1,
     2.51},
    {"FLAT", 0, 1, {2.25, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 1},
}};

inline const glass::CatalogTable& flatCatalog() {
    static const glass::CatalogTable table{"SCHOTT", 2, 20, "/ORVEX_SCHOTT.gls", flatGlasses};
    return table;
}

/// Registers at 20 °C and normal pressure.
inline glass::GlassRegisters standardEnvironment() {
    return glass::GlassRegisters{};
}

/// The folder the build copies the transmission files to.
inline std::string programFolder() {
    return ORVEX_PROGRAM_DIR;
}

} // namespace orvex::glassplots::fixtures
