/*
 * Sweeps wavefront quality across the field in 21 samples. fieldSweepSample places sample s either
 * as an object height (finite object) or as Y and X field angles (object at infinity).
 * fieldSweepFullField gives the value that labels the sweep. sweepQualityVersusField loops s over
 * 1..21, adds the wavelength, image distance and image radius to each sample, and passes it to
 * EvaluateWavefrontQuality. One OpdGrid is reused by every sample.
 */
#include "analysis/wavefront/FieldQualitySweep.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/OpdGridTrace.h"

#include <cmath>

namespace orvex::wavefront {

namespace {

constexpr int kFieldSamples = 21;
constexpr double kPi = 3.14159265358979;

} // namespace

QualitySample fieldSweepSample(const LensSystem& lens, QualityQuantity quantity, int s) {
    const bool strehl = quantity == QualityQuantity::Strehl;
    QualitySample sample;
    if (lens.ObjectDistance != 0) {
        // Strehl steps by the magnitude, so a negative ObjectHeight still sweeps upward from the
        // first height, while RMS keeps the sign.
        const double step = strehl ? std::abs(lens.ObjectHeight) / 20 : lens.ObjectHeight / 20;
        double h = strehl ? 0.0001 : 0.000001;
        // Each step is added in turn rather than computed as (s - 1) * step. For s = 1 the loop
        // does not run, which leaves the starting offset. For example, ObjectHeight 10 with Strehl
        // and s = 3 gives 0.0001 + 0.5 + 0.5 = 1.0001.
        for (int k = 1; k < s; ++k)
            h = h + step;
        sample.objectHeightMm = h;
        return sample;
    }
    // Only for RMS, a full field of exactly 0 becomes 0.00001 degrees, so its samples still leave
    // the axis. Strehl keeps 0.
    auto fullField = [strehl](double value) { return !strehl && value == 0 ? 0.00001 : value; };
    // Converts degrees to radians and divides by 20, so sample 21 reaches the full field after 20
    // steps and sample 1 is the axis (0, 0).
    const double dY = (fullField(lens.FieldY4) * kPi / 180) / 20;
    const double dX = (fullField(lens.FieldX4) * kPi / 180) / 20;
    double ay = 0;
    double ax = 0;
    for (int k = 1; k < s; ++k) {
        ay += dY;
        ax += dX;
    }
    sample.fieldAngleYRad = ay;
    sample.fieldAngleXRad = ax;
    return sample;
}

float fieldSweepFullField(const LensSystem& lens, const FieldSweepSettings& settings,
                          QualityQuantity quantity) {
    float F = 0;
    if (lens.ObjectDistance != 0)
        F = static_cast<float>(std::abs(lens.ObjectHeight));
    else
        F = static_cast<float>(
            std::abs(settings.typedFieldX) > std::abs(settings.typedFieldY) ? lens.FieldX4 : lens.FieldY4);
    if (F == 0)
        F = quantity == QualityQuantity::Strehl ? 0.000001f : 0.0001f;
    return F;
}

QualitySweep sweepQualityVersusField(const LensSystem& lens, const ParaxialData& paraxial,
                                     const FieldSweepSettings& settings, QualityQuantity quantity,
                                     Progress& progress) {
    const SurfaceIndices& indices = wavelengthIndices(lens, settings.wavelength);
    const double wavelengthMm = opdWavelengthMm(lens, settings.wavelength);
    QualitySweep sweep;
    // Sized kFieldSamples + 1 so that results is indexed by s directly. Element 0 is never written
    // and stays 0.
    sweep.results.assign(kFieldSamples + 1, 0.0f);
    OpdGrid grid;
    for (int s = 1; s <= kFieldSamples; ++s) {
        QualitySample sample = fieldSweepSample(lens, quantity, s);
        sample.wavelengthMm = wavelengthMm;
        sample.imageDistanceMm = static_cast<float>(settings.imageDistanceMm);
        sample.imageRadiusMm = settings.imageRadiusMm;
        sample.seekStrehl = quantity == QualityQuantity::Strehl;
        sweep.results[static_cast<std::size_t>(s)] =
            keptValue(EvaluateWavefrontQuality(lens, paraxial, indices, sample, grid), quantity);
        // Reaches 1.0 after the 21st sample.
        progress.report(static_cast<double>(s) / kFieldSamples);
    }
    return sweep;
}

} // namespace orvex::wavefront
