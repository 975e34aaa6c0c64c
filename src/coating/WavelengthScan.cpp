/*
 * Validates the entries of a versus-wavelength scan, lists its wavelengths, computes one surface's
 * response at each, and formats the result. The wavelength list from scanWavelengths is what
 * scanSurfaceOverWavelengths evaluates and what wavelengthTable prints beside the rows. The table
 * pairs wavelengths and rows by position, and layers come from the caller's LayersAt callback.
 */
#include "coating/WavelengthScan.h"

#include "coating/CoatingMedia.h"
#include "base/NumberText.h"

namespace orvex::coating {

std::optional<std::string> wavelengthEntriesProblem(double minWavelength, double maxWavelength) {
    // Checks run in order. A maximum below the minimum is reported as a bad maximum before
    // equality is tested; for example, 0.4 and 0.4 pass both range tests and get the same-value
    // message.
    if (minWavelength < 0 || minWavelength > 10)
        return "Invalid Min. WaveL. Entry!";
    if (maxWavelength < 0 || maxWavelength > 90 || maxWavelength < minWavelength)
        return "Invalid Max. WaveL. Entry!";
    if (minWavelength == maxWavelength)
        return "Invalid Entry. Min and  Max. WaveL. have same value!!";
    return std::nullopt;
}

std::optional<std::string> incidenceAngleProblem(float degrees) {
    // The negated test also refuses NaN, which fails every comparison.
    if (!(degrees >= 0 && degrees <= 90))
        return "Invalid Angle Entry!";
    return std::nullopt;
}

std::vector<float> scanWavelengths(float minUm, float maxUm) {
    // The step is taken in double from the float limits. For example, 0.4 to 0.7 steps by 0.003.
    const double step = (static_cast<double>(maxUm) - static_cast<double>(minUm)) / 100;
    std::vector<float> wavelengths;
    wavelengths.reserve(kWavelengthSteps);
    float wavelength = minUm;
    // Each value is pushed before the step is added, so the first is minUm exactly and 101 values
    // span 100 steps.
    for (int j = 1; j <= kWavelengthSteps; ++j) {
        wavelengths.push_back(wavelength);
        // Each sum is rounded back to float, so rounding accumulates along the list.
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
    std::string text = std::string(36, ' ') + "TRANSMISSION/REFLECTION  VS.  WAVELENGTH" + crlf;
    text += "ANGLE [degr.]  " + numtext::generalTextSingle(angleDegrees, false) + crlf;
    text += "WAVEL.            S-TRANSM.      P-TRANSM.     UNPOLARIZ. TR.            S-REFLECT.       "
            "P-REFLECT.      UNPOLARIZ. REFL.     " +
            crlf;
    text += crlf;
    // Stops at the shorter of the two spans, so unmatched entries are dropped.
    for (std::size_t k = 0; k < rows.size() && k < wavelengths.size(); ++k) {
        text +=
            numtext::fixedText(wavelengths[k], 5) + std::string(17, ' ') + surfaceRTColumns(rows[k]) + crlf;
    }
    return text;
}

} // namespace orvex::coating
