#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <string>

namespace orvex::wavefront {

/// Samples of the two fans: 0 the chief ray, 1..21 the tangential fan from +R to -R along Y, 22..42 the
/// sagittal fan from +R to -R along X (at Y = 5e-8), 43 a second chief ray.
inline constexpr int kFanSamples = 43;
inline constexpr int kTangentialCentre = 11;
inline constexpr int kSagittalCentre = 32;
/// What a fan's centre sample holds in place of an OPD of 0, so that the curves never break there.
inline constexpr double kFanCentreMark = 1e-7;

/// Pupil coordinates (mm on the ray start plane) of the fan samples.
struct OpdFanSamples {
    BoundedArray<double, 0, kFanSamples> pupilY;
    BoundedArray<double, 0, kFanSamples> pupilX;
};

/// The fan samples of a beam of radius beamHalfDiamMm, spaced by 2R/20 computed in single precision.
OpdFanSamples opdFanSamples(double beamHalfDiamMm);

/// The image surface the fans are referred to, and the on-axis object height of a finite object.
struct OpdFanSettings {
    double imageDistanceMm = 0; // last vertex to the image surface
    double imageRadiusMm = 0;   // 0 = plane
    double axisObjectHeightMm = 0.001;
};

/// One pass (a field) for every wavelength: OPD(s, k) in waves of wavelength k, ray minus chief, for
/// samples s = 0..43; a blocked sample holds 0. Wavelengths not traced hold 0 and maximum 0.
struct OpdFanPass {
    BoundedArray2D<double, 0, kFanSamples, 1, 6> opd;
    BoundedArray<double, 1, 6> maximum; // largest magnitude over samples 1..43
    BoundedArray<bool, 1, 6> traced;
};

struct OpdFanResult {
    bool valid = false;
    std::string status;
    double exitPupilMm = 0;
    OpdFanSamples samples;
    OpdFanPass fullField;
    OpdFanPass onAxis;
};

/// Traces both fans for every wavelength in use (wavelength 1, and k = 2..6 whose index after surface 1
/// is not 0) at the full field and on axis, against the reference sphere about each pass's chief image
/// point through the paraxial exit pupil (found at wavelength 1 for the full field). Never throws: a ray
/// that fails, a zero index or a missing exit pupil gives an invalid result with the reason.
OpdFanResult computeOpdFans(const LensSystem& lens, const ParaxialData& paraxial,
                            const OpdFanSettings& settings);

/// The finest scale of an OPD fan plot, waves: a hundredth of a wave.
inline constexpr double kOpdFanScaleFloorWaves = 0.01;

/// The scale of a pass's plot, waves: the largest maximum (the first wavelength holding it) less its
/// tangential centre value, but no finer than kOpdFanScaleFloorWaves (with the sign of that difference).
double opdFanScale(const OpdFanPass& pass);

} // namespace orvex::wavefront
