#pragma once
#include "analysis/wavefront/QualitySweep.h"
#include "glass/GlassRegisters.h"

namespace orvex::wavefront {

/// The inputs of a sweep over the wavelength, as read from the window's boxes.
struct WavelengthSweepSettings {
    double shortWlUm = 0; // the first and last wavelengths as typed; their magnitudes are swept
    double longWlUm = 0;
    double imageDistanceMm = 0; // traced in single precision
    double imageRadiusMm = 0;
    int fieldPoint = 1; // 1..4 of the lens data window
};

/// The 41 sample wavelengths: ShortWL, then steps of WLStep = (LongWL - ShortWL) / 40, all in single
/// precision as they accumulate.
struct WavelengthSweepAxis {
    float shortWlUm = 0;
    float longWlUm = 0;
    float stepUm = 0;
    /// Element k = 1..41 the wavelength of sample k (element 0 unused).
    std::vector<float> samples() const;
};
WavelengthSweepAxis wavelengthSweepAxis(double shortWlUm, double longWlUm);

/// The field of a wavelength sweep at field point `point` (1..4): at infinity its angles in radians, for a
/// finite object its Y value as the object height, 0.000001 in place of 0. Throws IndexOutOfRangeError for
/// any other point.
QualitySample wavelengthSweepField(const LensSystem& lens, int point);

/// Sweeps the 41 wavelengths of wavelengthSweepAxis at one field point, the indices recomputed at each
/// (IndicesAtWavelength at the temperature and pressure of `environment`), and keeps the Strehl ratio or
/// RMS (waves) of each. Reports progress once per sample. Throws as EvaluateWavefrontQuality and
/// IndicesAtWavelength (GlassNotFoundError naming the surface and glass).
QualitySweep sweepQualityVersusWavelength(const LensSystem& lens, const ParaxialData& paraxial,
                                          const glass::GlassRegisters& environment,
                                          const WavelengthSweepSettings& settings, QualityQuantity quantity,
                                          Progress& progress);

} // namespace orvex::wavefront
