#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::glass {

/// One row of the data sheet's line table.
struct SpectralLine {
    std::string_view name;           // "C", "He-Ne", ...
    std::string_view wavelengthText; // as the "W. L." column shows it
    float wavelengthUm;
    std::int32_t colour; // RGB(r, g, b) of the line name
};

/// The 16 spectral lines, from t (1.01398 µm) down to i (0.36501 µm).
const std::array<SpectralLine, 16>& spectralLines();

/// The index curve's wavelength range and step, µm.
inline constexpr double kCurveFirstUm = 0.3;
inline constexpr double kCurveLastUm = 2.0;
inline constexpr double kCurveStepUm = 0.017;

struct IndexCurvePoint {
    double wavelengthUm;
    double index;
};

/// Everything the data sheet shows of one glass. The seven line indices and the six results are
/// held in single precision, as the sheet computes them.
struct GlassDataSheet {
    std::string glassName;                // canonical
    std::array<double, 16> lineIndices{}; // at spectralLines()
    float nd = 0, nC = 0, nF = 0, ne = 0, nCPrime = 0, nFPrime = 0, ng = 0;
    float Vd = 0;                       // (nd - 1) / (nF - nC)
    float Ve = 0;                       // (ne - 1) / (nF' - nC')
    float PFe = 0;                      // (nF - ne) / (nF - nC)
    float PeC = 0;                      // (ne - nC) / (nF - nC)
    float Pge = 0;                      // (ng - ne) / (nF - nC)
    float PgF = 0;                      // (ng - nF) / (nF - nC)
    bool hasThermalData = false;        // the CORNING and HOYA sheets show no expansion and density
    double TCE = 0;                     // per °C
    double Density = 0;                 // g/cm³
    std::vector<IndexCurvePoint> curve; // 101 points, 0.3 to 2.0 µm
};

/// The plot title before the glass name: "INDEX", blanks, the catalog word, "Glass:".
std::string dataSheetTitle(std::string_view catalogWord);

/// The data sheet of `glassName` in `catalog` at the temperature and pressure of `environment`.
/// Throws GlassNotFoundError for a name the catalog does not hold, DivisionByZeroError when nF
/// equals nC or nF' equals nC', and what the lookups throw.
GlassDataSheet computeGlassDataSheet(const CatalogTable& catalog, std::string_view glassName,
                                     const GlassRegisters& environment);

} // namespace orvex::glass
