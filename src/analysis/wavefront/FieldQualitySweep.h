#pragma once
#include "analysis/wavefront/QualitySweep.h"

namespace orvex::wavefront {

/// The inputs of a sweep over the field, as read from the window's boxes and the lens data window.
struct FieldSweepSettings {
    int wavelength = 1;         // 1..6
    double imageDistanceMm = 0; // traced in single precision
    double imageRadiusMm = 0;
    double typedFieldY = 0; // the full-field boxes of the lens data window, as read
    double typedFieldX = 0;
};

/// The field of sample s (1..21) of a field sweep: at infinity the angles (radians) of (s - 1) steps of
/// 1/20 of the full field (Y4, X4) on the line from the axis; for a finite object the height of (s - 1)
/// steps of ObjectHeight / 20 above a first height just off the axis. The Strehl window starts a finite
/// object at 0.0001 and steps by |ObjectHeight| / 20; the RMS window starts at 0.000001, keeps the sign,
/// and sweeps a full-field value of exactly 0 to 0.00001 degrees.
QualitySample fieldSweepSample(const LensSystem& lens, QualityQuantity quantity, int s);

/// The full field F that labels a field sweep's axis: |ObjectHeight| for a finite object; at infinity
/// FieldX4 when the typed X value is larger in magnitude than the typed Y value, else FieldY4; an F of 0
/// becomes 0.000001 (Strehl) or 0.0001 (RMS).
float fieldSweepFullField(const LensSystem& lens, const FieldSweepSettings& settings,
                          QualityQuantity quantity);

/// Sweeps the 21 fields of fieldSweepSample at wavelength settings.wavelength. Reports progress once per
/// sample. Throws as EvaluateWavefrontQuality, and IndexOutOfRangeError for a wavelength outside 1..6.
QualitySweep sweepQualityVersusField(const LensSystem& lens, const ParaxialData& paraxial,
                                     const FieldSweepSettings& settings, QualityQuantity quantity,
                                     Progress& progress);

} // namespace orvex::wavefront
