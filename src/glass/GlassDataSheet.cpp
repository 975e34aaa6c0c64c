/*
 * Builds the data sheet of one glass: its indices at the 16 spectral lines, two Abbe numbers, four
 * partial dispersions, optional expansion and density, and an index curve. A private Lookup keeps
 * its own copy of the caller's registers with the glass key set. Each call sets Wavelength and
 * runs glassIndex, so the environment's temperature and pressure apply to every value. The first
 * line lookup throws for an unknown name before anything else is computed.
 */
#include "glass/GlassDataSheet.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

namespace orvex::glass {
namespace {

// Packs red into the low byte. For example, rgb(128, 128, 255) = 128 + 128·256 + 255·65536 =
// 16744576.
constexpr std::int32_t rgb(int r, int g, int b) {
    return r | g << 8 | b << 16;
}

constexpr std::array<SpectralLine, 16> kLines = {{
    {"t", "1.01398", 1.01398f, rgb(64, 0, 0)},
    {"s", "0.85211", 0.85211f, rgb(64, 0, 0)},
    {"A'", "0.76819", 0.76819f, rgb(128, 64, 64)},
    {"r", "0.70652", 0.70652f, rgb(128, 0, 0)},
    {"C", "0.65627", 0.65627f, rgb(255, 0, 0)},
    {"C'", "0.64385", 0.64385f, rgb(192, 64, 0)},
    {"He-Ne", "0.6328", 0.6328f, rgb(255, 128, 0)},
    {"D", "0.58929", 0.58929f, rgb(255, 255, 0)},
    {"d", "0.58756", 0.58756f, rgb(128, 128, 0)},
    {"e", "0.54607", 0.54607f, rgb(0, 255, 0)},
    {"F", "0.48613", 0.48613f, rgb(128, 128, 255)},
    {"F'", "0.47999", 0.47999f, rgb(0, 0, 255)},
    {"He-Cd", "0.44157", 0.44157f, rgb(0, 0, 128)},
    {"g", "0.43583", 0.43583f, rgb(255, 0, 255)},
    {"h", "0.40465", 0.40465f, rgb(192, 0, 192)},
    {"i", "0.36501", 0.36501f, rgb(128, 0, 128)},
}};

// The partial dispersions use g at 0.435835 µm, not the 0.43583 of the line table.
constexpr float kLineG = 0.435835f;

class Lookup {
  public:
    // Copies environment, so the caller's registers are never changed. The key is set once and
    // reused by every call.
    Lookup(const CatalogTable& catalog, std::string_view glassName, const GlassRegisters& environment)
        : m_catalog(catalog), m_regs(environment) {
        m_regs.GlassKey = glassName;
    }
    double operator()(double wavelengthUm) {
        // The register is float, so a curve wavelength such as 0.317 is narrowed before the
        // lookup.
        m_regs.Wavelength = static_cast<float>(wavelengthUm);
        glassIndex(m_catalog, m_regs);
        return m_regs.Index;
    }
    // Exposes the copy, so GlassName and the expansion lookup can reuse the registers after the
    // index calls.
    GlassRegisters& registers() { return m_regs; }

  private:
    const CatalogTable& m_catalog;
    GlassRegisters m_regs;
};

float ratio(float numerator, float denominator) {
    // Only an exact zero throws; a very small nonzero denominator is divided as it is.
    if (denominator == 0.0f)
        throw DivisionByZeroError("Division by zero");
    return numerator / denominator;
}

} // namespace

const std::array<SpectralLine, 16>& spectralLines() {
    return kLines;
}

std::string dataSheetTitle(std::string_view catalogWord) {
    // OHARA gets 28 blanks and its word in this fixed spelling, while every other catalog gets 27
    // blanks.
    if (catalogWord == "OHARA")
        return "INDEX" + std::string(28, ' ') + "OHARA Glass:  ";
    return "INDEX" + std::string(27, ' ') + std::string(catalogWord) + "  Glass:  ";
}

GlassDataSheet computeGlassDataSheet(const CatalogTable& catalog, std::string_view glassName,
                                     const GlassRegisters& environment) {
    Lookup index(catalog, glassName, environment);
    GlassDataSheet sheet;
    for (std::size_t k = 0; k < kLines.size(); ++k)
        sheet.lineIndices[k] = index(kLines[k].wavelengthUm);
    // The name is read after the loop, from the registers the last glassIndex call left behind.
    sheet.glassName = index.registers().GlassName;

    // These values are looked up again rather than taken from lineIndices and are narrowed to
    // float, so Vd and Ve are computed in single precision.
    sheet.nd = static_cast<float>(index(0.58756f));
    sheet.nC = static_cast<float>(index(0.65627f));
    sheet.nF = static_cast<float>(index(0.48613f));
    sheet.Vd = ratio(sheet.nd - 1.0f, sheet.nF - sheet.nC);
    sheet.ne = static_cast<float>(index(0.54607f));
    sheet.nCPrime = static_cast<float>(index(0.64385f));
    sheet.nFPrime = static_cast<float>(index(0.47999f));
    sheet.Ve = ratio(sheet.ne - 1.0f, sheet.nFPrime - sheet.nCPrime);

    sheet.ng = static_cast<float>(index(kLineG));
    // d is the same denominator that Vd already checked for zero, so the four partials below
    // cannot throw.
    const float d = sheet.nF - sheet.nC;
    sheet.PFe = ratio(sheet.nF - sheet.ne, d);
    sheet.PeC = ratio(sheet.ne - sheet.nC, d);
    sheet.Pge = ratio(sheet.ng - sheet.ne, d);
    sheet.PgF = ratio(sheet.ng - sheet.nF, d);

    // Exact word comparison decides whether expansion and density are shown.
    sheet.hasThermalData = catalog.word != "CORNING" && catalog.word != "HOYA";
    if (sheet.hasThermalData) {
        GlassRegisters& regs = index.registers();
        // This reuses the registers whose key is still the glass name, so the same glass is found.
        glassTceDensity(catalog, regs);
        sheet.TCE = regs.TCE;
        sheet.Density = regs.Density;
    }

    // The step is added in double precision each time, which keeps 2.0 (less a rounding) in range.
    sheet.curve.reserve(101);
    // (2.0 − 0.3) / 0.017 gives 100 steps, so the loop makes 101 glassIndex calls, one per point.
    for (double w = kCurveFirstUm; w <= kCurveLastUm; w += kCurveStepUm)
        sheet.curve.push_back({w, index(w)});
    return sheet;
}

} // namespace orvex::glass
