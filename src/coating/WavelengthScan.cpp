#include "coating/WavelengthScan.h"

#include "coating/CoatingMedia.h"
#include "core/NumberText.h"

#include <cmath>

namespace orvex::coating {

namespace {

constexpr double kPi = 3.14159265358979;

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

} // namespace

std::optional<std::string> wavelengthEntriesProblem(double minWavelength, double maxWavelength) {
    if (minWavelength < 0 || minWavelength > 10)
        return "Invalid Min. WaveL. Entry!";
    if (maxWavelength < 0 || maxWavelength > 90 || maxWavelength < minWavelength)
        return "Invalid Max. WaveL. Entry!";
    if (minWavelength == maxWavelength)
        return "Invalid Entry. Min and  Max. WaveL. have same value!!";
    return std::nullopt;
}

std::optional<std::string> incidenceAngleProblem(float degrees) {
    if (!(degrees >= 0 && degrees <= 90))
        return "Invalid Angle Entry!";
    return std::nullopt;
}

double cosIncidenceOf(float degrees) {
    const double angle = degrees == 90 ? 89.9999 : static_cast<double>(degrees);
    return std::cos(angle * kPi / 180);
}

std::vector<float> scanWavelengths(float minUm, float maxUm) {
    const double step = (static_cast<double>(maxUm) - static_cast<double>(minUm)) / 100;
    std::vector<float> wavelengths;
    wavelengths.reserve(kWavelengthSteps);
    float wavelength = minUm;
    for (int j = 1; j <= kWavelengthSteps; ++j) {
        wavelengths.push_back(wavelength);
        wavelength = static_cast<float>(static_cast<double>(wavelength) + step);
    }
    return wavelengths;
}

std::vector<SurfaceRT> scanSurfaceOverWavelengths(const LensSystem& lens,
                                                  const glass::GlassRegisters& environment, int surface,
                                                  const LayersAt& layersAt, double cosIncidence,
                                                  std::span<const float> wavelengths) {
    std::vector<SurfaceRT> rows;
    rows.reserve(wavelengths.size());
    for (const float wavelength : wavelengths) {
        const MediaIndices media = mediaIndicesAt(lens, environment, surface, wavelength);
        const std::vector<FilmLayer> layers = layersAt(wavelength);
        rows.push_back(surfaceRT(layers, media.before, media.after, cosIncidence, wavelength));
    }
    return rows;
}

std::string wavelengthTable(float angleDegrees, std::span<const float> wavelengths,
                            std::span<const SurfaceRT> rows) {
    const std::string crlf = "\r\n";
    std::string text = blanks(36) + "TRANSMISSION/REFLECTION  VS.  WAVELENGTH" + crlf;
    text += "ANGLE [degr.]  " + numtext::generalTextSingle(angleDegrees, false) + crlf;
    text += "WAVEL.            S-TRANSM.      P-TRANSM.     UNPOLARIZ. TR.            S-REFLECT.       "
            "P-REFLECT.      UNPOLARIZ. REFL.     " +
            crlf;
    text += crlf;
    for (std::size_t k = 0; k < rows.size() && k < wavelengths.size(); ++k) {
        const SurfaceRT& rt = rows[k];
        auto v = [](double value) { return numtext::fixedText(value, 4); };
        text += numtext::fixedText(wavelengths[k], 5) + blanks(17) + v(rt.TransS) + blanks(16) +
                v(rt.TransP) + blanks(15) + v(rt.TransUnpol) + blanks(26) + v(rt.ReflS) + blanks(14) +
                v(rt.ReflP) + blanks(13) + v(rt.ReflUnpol) + crlf;
    }
    return text;
}

} // namespace orvex::coating
