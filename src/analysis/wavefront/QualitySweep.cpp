/*
 * Runs a focus sweep. The 21 image distances are built in single precision from the actual BFL and
 * the half-range. Each distance is then evaluated with one reused OpdGrid, and the chosen quantity
 * is stored for that sample. Distances and results are both indexed 1..21 with element 0 left at
 * 0, which is the size planQualityCurve checks for a focus window.
 */
#include "analysis/wavefront/QualitySweep.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/OpdGridTrace.h"

namespace orvex::wavefront {

namespace {

constexpr int kFocusSamples = 21;

} // namespace

FocusSweepAxis focusSweepAxis(double defocusMm) {
    FocusSweepAxis axis;
    axis.halfRange = static_cast<float>(defocusMm);
    // The step is 2D / 20 in single precision. For example, D = 0.5 gives a step of 0.05, with
    // samples from B - 0.5 to B + 0.5.
    axis.step = (axis.halfRange + axis.halfRange) / 20.0f;
    return axis;
}

std::vector<float> focusSweepDistances(double actualBflMm, double defocusMm) {
    const FocusSweepAxis axis = focusSweepAxis(defocusMm);
    std::vector<float> z(kFocusSamples + 1, 0.0f);
    // The distances build up by repeated single-precision addition, so the last one can differ
    // from B + D in its final bits.
    float at = static_cast<float>(actualBflMm - axis.halfRange);
    for (int i = 1; i <= kFocusSamples; ++i) {
        z[static_cast<std::size_t>(i)] = at;
        at = at + axis.step;
    }
    return z;
}

QualitySweep sweepQualityVersusFocus(const LensSystem& lens, const ParaxialData& paraxial,
                                     const FocusSweepSettings& settings, QualityQuantity quantity,
                                     Progress& progress) {
    const SurfaceIndices& indices = wavelengthIndices(lens, settings.wavelength);
    // Every field of the sample except the image distance stays the same for the whole sweep, so
    // they are set once.
    QualitySample sample;
    sample.wavelengthMm = opdWavelengthMm(lens, settings.wavelength);
    sample.objectHeightMm = lens.ObjectHeight;
    sample.imageRadiusMm = settings.imageRadiusMm;
    sample.seekStrehl = quantity == QualityQuantity::Strehl;
    const std::vector<float> distances = focusSweepDistances(settings.actualBflMm, settings.defocusMm);
    QualitySweep sweep;
    sweep.results.assign(kFocusSamples + 1, 0.0f);
    // One grid is handed to every evaluation in turn, so the storage is reused from sample to
    // sample.
    OpdGrid grid;
    for (int i = 1; i <= kFocusSamples; ++i) {
        sample.imageDistanceMm = distances[static_cast<std::size_t>(i)];
        const WavefrontQuality q = EvaluateWavefrontQuality(lens, paraxial, indices, sample, grid);
        sweep.results[static_cast<std::size_t>(i)] = keptValue(q, quantity);
        // The progress fraction is i/21, so it reaches 1 at the last sample.
        progress.report(static_cast<double>(i) / kFocusSamples);
    }
    return sweep;
}

} // namespace orvex::wavefront
