#pragma once
#include "analysis/geometric/ZonalTrace.h"
#include "core/LensSystem.h"

#include <array>
#include <string>
#include <vector>

// The zonal check of the wizards that tune a refracting element by eye (the meniscus wizards, the lens
// wizards): a ray parallel to the axis at ten zones of a given radius, traced exactly in three
// wavelengths through the spherical surfaces of a small design, judged against the paraxial focus of the
// first wavelength and against the sine condition.
namespace orvex::predesign {

/// The radius held for a flat face while the check traces: a radius of exactly 0 is flat.
inline constexpr double kZonalFlatRadius = 999999999999.0;

/// Zones of the check: 0 the paraxial ray, 1 to 10 the rays at tenths of the zone radius.
inline constexpr int kZonalCheckZones = 10;

struct ZonalCheck {
    bool valid = false;
    std::string message; // what failed, for the window's message
    /// Wavelengths 1 to 3, zones 0 to 10: LSA from the paraxial focus of wavelength 1, TSA = -LSA tan U',
    /// OSC (zones 1..10) against the exit pupil of wavelength 1, the final angle U' (zones 1..10) and the
    /// intercept from the last surface. Every array reads 0 after a failure.
    ZonalTrace zones;
    double Bfl = 0; // wavelength 1: last surface to its paraxial focus, mm
    double Efl = 0; // wavelength 1, mm
};

/// Traces surfaces 1..SurfaceCount of `lens` with their radii (0 = flat), thicknesses and IndexWL1 to
/// IndexWL3; the stop is taken at the first surface and the zones lie at tenths of `zoneRadiusMm` (held
/// in single precision). Conics, aspheric terms, semi-diameters and obscurations are not used. Never
/// throws: a zone ray that misses a surface or is totally reflected, a division by zero or an overflow
/// gives valid false with zeroed arrays and the reason in `message`.
ZonalCheck traceZonalCheck(const LensSystem& lens, double zoneRadiusMm);

/// The largest |LSA| over zones 0..10 of the three wavelengths, mm.
double zonalCheckMaxLsa(const ZonalTrace& zones);

/// One line of the OSC table: its y on the table's scale (0 at the top, 2700 high), the zone in percent
/// and the OSC of wavelengths 1 to 3 with the sign reversed, to `decimals` decimals.
struct OscTableLine {
    double y = 0;
    std::string zone;
    std::array<std::string, 3> osc;
};

/// The table's lines, zone 100 at the top (y = 0) to zone 10 at the bottom (y = 2250).
std::vector<OscTableLine> zonalOscTable(const ZonalTrace& zones, int decimals = 6);

/// The full-scale texts under the LSA plot: -300 s and +300 s to 3 decimals, s = largest |LSA| / 295.
struct LsaPlotScale {
    double maxLsa = 0;
    std::string left;
    std::string right;
};
LsaPlotScale zonalLsaScale(const ZonalTrace& zones);

} // namespace orvex::predesign
