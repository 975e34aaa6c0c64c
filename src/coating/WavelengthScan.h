#pragma once
#include "coating/AngleScan.h"
#include "coating/ThinFilm.h"
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex::coating {

/// The number of wavelengths a versus-wavelength scan computes, limits included.
inline constexpr int kWavelengthSteps = 101;

/// The message of the first wavelength limit (µm) that fails its test, or nothing when both are usable.
std::optional<std::string> wavelengthEntriesProblem(double minWavelength, double maxWavelength);

/// The message for an angle of incidence outside 0..90 degrees, or nothing.
std::optional<std::string> incidenceAngleProblem(float degrees);

/// The wavelengths scanned from `minUm` to `maxUm`: 101 of them, each the previous one plus a
/// hundredth of the range, held in single precision as it accumulates, so the last one lands on
/// `maxUm` up to that rounding.
std::vector<float> scanWavelengths(float minUm, float maxUm);

/// The layers of the analysed surface at a wavelength (µm): none for an uncoated surface.
using LayersAt = std::function<std::vector<FilmLayer>(float wavelengthUm)>;

/// The six quantities of `surface` at each of `wavelengths`, at the angle whose cosine is
/// `cosIncidence` in the medium before it: the media's indices and the coating's layer constants are
/// found afresh at every wavelength. Throws what mediaIndicesAt, `layersAt` and surfaceRT throw.
std::vector<SurfaceRT> scanSurfaceOverWavelengths(const LensSystem& lens,
                                                  const glass::GlassRegisters& environment, int surface,
                                                  const LayersAt& layersAt, double cosIncidence,
                                                  std::span<const float> wavelengths);

/// The result table, lines ended by CR LF: title, the angle as entered, header, an empty line, then a
/// line per wavelength (5 decimals) with the six values to 4 decimals.
std::string wavelengthTable(float angleDegrees, std::span<const float> wavelengths,
                            std::span<const SurfaceRT> rows);

} // namespace orvex::coating
