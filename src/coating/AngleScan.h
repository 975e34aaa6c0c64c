#pragma once
#include "coating/ThinFilm.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex::coating {

/// The four entries of the versus-angle window as typed: angles in degrees, intensities as fractions.
struct AngleScanEntries {
    double minAngle = 0;
    double maxAngle = 90;
    double minIntensity = 0;
    double maxIntensity = 1;
};

/// The message of the first entry that fails its test, or nothing when all four are usable.
std::optional<std::string> angleEntriesProblem(const AngleScanEntries& entries);

/// The whole degrees scanned, each limit rounded with halves to the even neighbour.
struct AngleRange {
    int first = 0;
    int last = 0;
};
AngleRange angleRange(const AngleScanEntries& entries);

/// The cosine of the angle of incidence at whole degree `degrees`; 90° is taken as 89.9999°.
double cosIncidenceAt(int degrees);

/// The cosine of the angle of incidence `degrees`; 90° is taken as 89.9999°, which still enters.
double cosIncidenceOf(float degrees);

/// The six values of a row of the coating windows' tables, each to 4 decimals, in their columns:
/// the transmissions s, p, unpolarised, then the reflections.
std::string surfaceRTColumns(const SurfaceRT& rt);

/// The six quantities of a surface at every whole degree of `range`, for the layers (empty for a bare
/// surface) between the signed media at `wavelengthUm`. Throws as surfaceRT.
std::vector<SurfaceRT> scanAngles(std::span<const FilmLayer> layers, double indexBefore, double indexAfter,
                                  float wavelengthUm, AngleRange range);

/// The result table, lines ended by CR LF: title, wavelength, header, an empty line, then a line per
/// degree with the six values to 4 decimals. `wavelengthText` is the wavelength as the list shows it.
std::string angleTable(const std::string& wavelengthText, AngleRange range, std::span<const SurfaceRT> rows);

} // namespace orvex::coating
