#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "glass/GlassRegisters.h"

#include <string>

namespace orvex {

/// Wavelength steps of the chromatic focal shift scan, from the short to the long wavelength.
inline constexpr int kFocalShiftSteps = 21;

/// The chromatic focal shift window's entry boxes as numbers; the computation takes their magnitudes,
/// except the reference and the scale, which keep their signs.
struct ChromaticFocalShiftSettings {
    double shortWlUm = 0; // "Actual Short WL"
    double longWlUm = 0;  // "Actual Long WL"
    double pupilZone = 0; // 0 paraxial .. 1 marginal
    double refBflMm = 0;  // "Actual   B.F.L.", signed
    double maxScale = 0;  // "Max. Scale value": 0 scales the plot to the shifts
};

/// The back focal length of one pupil zone at 21 wavelengths and its shift from the reference.
struct ChromaticFocalShiftResult {
    bool valid = false;
    std::string status; // what failed

    float ShortWL = 0; // µm
    float LongWL = 0;
    float WLRange = 0;    // LongWL - ShortWL
    float WLStep = 0;     // WLRange / 20
    float ZoneHeight = 0; // mm, at least 1
    double PupilZone = 0; // the zone entered for this scan, 0 .. 1, by its magnitude
    double RefBfl = 0;    // mm
    // Element k = 1..21: back focal length of the zone from the last vertex (mm), and the wavelength of
    // table row and export line k (µm, ShortWL + (k - 1) WLStep in single precision).
    BoundedArray<double, 0, 22> ZoneBfl;
    BoundedArray<double, 0, 22> ExportWL;
    double Bmax = 0; // largest and smallest |ZoneBfl|
    double Bmin = 0;
    double halfWidth = 0;        // S: the plot spans -1.1 S .. 1.1 S, at least half the diffraction
                                 // limit unless typed; 0 draws nothing
    double diffractionLimit = 0; // 4 WL(1) / 1000 F², mm

    /// The focal shift of step k (1..21), mm.
    double shift(int k) const { return ZoneBfl[k] - RefBfl; }
};

/// The signed index after surface i at `wavelengthUm`, from the surface's medium: ±1 for air, the
/// catalog's index for a glass, the dispersion law of a DIRECT medium (8 decimals), negative where the
/// design's first index is. Throws GlassNotFoundError (with the surface) for a glass its catalog does not
/// hold, OrvexError for a medium code outside 0..9 and for a formula without a positive finite index.
double indexAtWavelength(const LensSystem& lens, glass::GlassRegisters& registers, int surface,
                         float wavelengthUm);

/// The chromatic focal shift scan: indices recomputed at each of 21 wavelengths at the temperature and
/// pressure of `environment`, the meridional zone ray and a near-axis ray traced to the last surface,
/// their crossing as the back focal length, the extremes and the plot's half-width. Never throws: a
/// failure gives valid false and the status.
ChromaticFocalShiftResult computeChromaticFocalShift(const LensSystem& lens, const ParaxialData& paraxial,
                                                     const glass::GlassRegisters& environment,
                                                     const ChromaticFocalShiftSettings& settings);

} // namespace orvex
