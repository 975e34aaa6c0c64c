/*
 * Sweeps the wavefront quality over the 41 sample wavelengths at one field point.
 * wavelengthSweepAxis fixes the start and the step in single precision, and samples lays out the
 * wavelengths at indices 1..41. sweepQualityVersusWavelength recomputes the refractive indices at
 * each wavelength, runs EvaluateWavefrontQuality with one reused grid, and keeps the chosen
 * quantity at the same index of its results.
 */
#include "analysis/wavefront/WavelengthQualitySweep.h"

#include "analysis/wavefront/IndicesAtWavelength.h"
#include "analysis/wavefront/OpdGridTrace.h"

#include <cmath>

namespace orvex::wavefront {

namespace {

constexpr int kWavelengthSamples = 41;
constexpr double kPi = 3.14159265358979;

} // namespace

std::vector<float> WavelengthSweepAxis::samples() const {
    // One extra element makes index k match sample k; element 0 stays 0.
    std::vector<float> w(kWavelengthSamples + 1, 0.0f);
    float at = shortWlUm;
    for (int k = 1; k <= kWavelengthSamples; ++k) {
        w[static_cast<std::size_t>(k)] = at;
        // The step is added in float rather than computed as short + k x step, so rounding builds
        // up. For 0.4 to 0.8 um the step is 0.01, and sample 41 lands near 0.8.
        at = at + stepUm;
    }
    return w;
}

WavelengthSweepAxis wavelengthSweepAxis(double shortWlUm, double longWlUm) {
    WavelengthSweepAxis axis;
    // Only the magnitudes are kept. If the short value exceeds the long one, the step is negative
    // and the sweep descends.
    axis.shortWlUm = static_cast<float>(std::abs(shortWlUm));
    axis.longWlUm = static_cast<float>(std::abs(longWlUm));
    // Forty steps span the 41 samples.
    axis.stepUm = (axis.longWlUm - axis.shortWlUm) / 40.0f;
    return axis;
}

QualitySample wavelengthSweepField(const LensSystem& lens, int point) {
    const FieldValues field = fieldPointValues(lens, point);
    QualitySample sample;
    // Both the angles and the height are filled in; EvaluateWavefrontQuality uses one or the other
    // depending on whether the object is at infinity.
    sample.fieldAngleYRad = field.y * kPi / 180;
    sample.fieldAngleXRad = field.x * kPi / 180;
    // A Y value of 0 becomes 0.000001, so the object height is never exactly 0.
    sample.objectHeightMm = field.y == 0 ? 0.000001 : field.y;
    return sample;
}

QualitySweep sweepQualityVersusWavelength(const LensSystem& lens, const ParaxialData& paraxial,
                                          const glass::GlassRegisters& environment,
                                          const WavelengthSweepSettings& settings, QualityQuantity quantity,
                                          Progress& progress) {
    QualitySample sample = wavelengthSweepField(lens, settings.fieldPoint);
    // The image distance is rounded to single precision before it is traced.
    sample.imageDistanceMm = static_cast<float>(settings.imageDistanceMm);
    sample.imageRadiusMm = settings.imageRadiusMm;
    // Only Strehl sweeps pay for tiltFreeStrehl.
    sample.seekStrehl = quantity == QualityQuantity::Strehl;
    const std::vector<float> wavelengths =
        wavelengthSweepAxis(settings.shortWlUm, settings.longWlUm).samples();
    QualitySweep sweep;
    sweep.results.assign(kWavelengthSamples + 1, 0.0f);
    // A single grid serves every sample; each trace overwrites it.
    OpdGrid grid;
    for (int k = 1; k <= kWavelengthSamples; ++k) {
        const float wavelength = wavelengths[static_cast<std::size_t>(k)];
        const SurfaceIndices indices = IndicesAtWavelength(lens, environment, wavelength);
        // Micrometres become millimetres, the OPD's unit.
        sample.wavelengthMm = static_cast<double>(wavelength) / 1000;
        sweep.results[static_cast<std::size_t>(k)] =
            keptValue(EvaluateWavefrontQuality(lens, paraxial, indices, sample, grid), quantity);
        // The fraction reaches 1 at the last sample.
        progress.report(static_cast<double>(k) / kWavelengthSamples);
    }
    return sweep;
}

} // namespace orvex::wavefront
