#pragma once
#include "analysis/geometric/AberrationRays.h"
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <array>
#include <string>

namespace orvex {

/// Samples of one fan: 0 the centre ray, 1..10 the upper (+) half from 0.1 to 1.0 of the beam radius,
/// 11 a copy of 0, 12..21 the lower (-) half from -0.1 to -1.0.
inline constexpr int kFanSamples = 22;
using FanCurve = std::array<double, kFanSamples>;
using FanFlags = std::array<bool, kFanSamples>;

/// The three field points of the ray-intercept curves, in the order they are computed.
enum class FanField { OnAxis = 0, Field07 = 1, FullField = 2 };
inline constexpr int kFanFields = 3;

/// The ray-intercept window's inputs.
struct RayInterceptSettings {
    float imageDistanceMm = 0; // "Actual  B. F. L.": last surface to the image surface, every field
    double imageRadiusMm = 0;  // "Field Curv. Radius": radius of the image surface, 0 = flat
};

/// The ray fans of one field point: transverse errors (mm) at the image surface of the tangential fan
/// (Y) and the sagittal fan (X) of every wavelength, measured from the WL1 chief ray of the field.
struct RayFanData {
    float FieldY = 0;  // rad (object at infinity) or object height in mm (finite object)
    float FieldX = 0;  // rad; 0 for a finite object
    double ChiefN = 1; // beam direction cosines of an object at infinity
    double ChiefM = 0;
    double ChiefL = 0;
    double RefY = 0; // image Y and X of the WL1 chief ray
    double RefX = 0;
    BoundedArray<FanCurve, 1, 6> TSAWL; // tangential curve of WL1..WL6; zeros for a wavelength not in use
    BoundedArray<FanCurve, 1, 6> SagWL; // sagittal curve
    // Samples whose ray met a vignetting (0.5 mm beyond a semi-diameter) or obscuration condition, per
    // fan and wavelength; the ray is traced on and its value kept all the same.
    BoundedArray<FanFlags, 1, 6> TangentialVignetted;
    BoundedArray<FanFlags, 1, 6> SagittalVignetted;
};

/// What the ray-intercept window draws. On a failure the fields before the failing one are complete and
/// the rest are not to be shown.
struct RayInterceptResult {
    bool valid = false;
    std::string status;             // why the computation failed, naming the field
    int fieldsComputed = 0;         // 0..3, in FanField order
    BoundedArray<bool, 1, 6> inUse; // WL1 always; WLk when element 1 of its index array is not 0
    std::array<RayFanData, kFanFields> fields;
};

/// Margin beyond a semi-diameter at which a fan ray counts as vignetted, mm.
inline constexpr double kFanVignettingMarginMm = 0.5;

/// The caption word of a field point ("On  Axis", "0.7 Field", "Full Field").
const char* fanFieldName(FanField field);

/// The tangential and sagittal ray fans of the on-axis, 0.7 and full field for every wavelength in use,
/// traced with the design's double-precision indices to the image surface of `settings`. Never throws:
/// a ray that fails, or an error that is not finite, ends the run with valid false, the status naming
/// the field, and fieldsComputed the fields finished before it.
RayInterceptResult computeRayIntercept(const LensSystem& lens, const ParaxialData& paraxial,
                                       const RayInterceptSettings& settings);

} // namespace orvex
