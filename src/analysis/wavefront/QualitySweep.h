#pragma once
#include "analysis/wavefront/PupilLattice.h"
#include "analysis/wavefront/WavefrontQuality.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <vector>

namespace orvex::wavefront {

/// What a quality window keeps of each sample.
enum class QualityQuantity { Strehl, Rms };

/// What a window keeps of one evaluation, rounded to single precision.
inline float keptValue(const WavefrontQuality& quality, QualityQuantity quantity) {
    return static_cast<float>(quantity == QualityQuantity::Strehl ? quality.strehl : quality.rms);
}

/// The samples of a finished sweep: results(k) for sample k = 1..N, rounded to single precision.
struct QualitySweep {
    std::vector<float> results; // element 0 unused
    int sampleCount() const { return static_cast<int>(results.size()) - 1; }
};

/// The inputs of a sweep over the image distance, as read from the window's boxes.
struct FocusSweepSettings {
    int wavelength = 1;       // 1..6
    double actualBflMm = 0;   // B, the centre of the sweep
    double defocusMm = 0;     // D, the half-range; negative runs the sweep downwards
    double imageRadiusMm = 0; // 0 = plane
};

/// The 21 image distances of a focus sweep, elements 1..21: B - D, then steps of 2D / 20, all in single
/// precision as they accumulate (element 0 unused).
std::vector<float> focusSweepDistances(double actualBflMm, double defocusMm);

/// The image distances of focusSweepDistances as halfRange D and step 2D / 20, single precision.
struct FocusSweepAxis {
    float halfRange = 0;
    float step = 0;
};
FocusSweepAxis focusSweepAxis(double defocusMm);

/// Sweeps the image distance over focusSweepDistances at wavelength settings.wavelength, on axis (object
/// at infinity) or at the full-field object height (finite object), and keeps the Strehl ratio or RMS
/// (waves) of each sample. Reports progress once per sample. Reads only its arguments. Throws as
/// EvaluateWavefrontQuality, and IndexOutOfRangeError for a wavelength outside 1..6.
QualitySweep sweepQualityVersusFocus(const LensSystem& lens, const ParaxialData& paraxial,
                                     const FocusSweepSettings& settings, QualityQuantity quantity,
                                     Progress& progress);

} // namespace orvex::wavefront
