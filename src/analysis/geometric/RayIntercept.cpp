/*
 * Computes ray-intercept fan curves at three fields for up to six wavelengths. computeRayIntercept
 * walks the fields in order. For each field, setField fixes the field values and chief direction,
 * and traceField traces a tangential and a sagittal fan per wavelength in use. Only the pass for
 * wavelength 1 traces the chief ray, whose image coordinate becomes the reference that every
 * wavelength's curve is measured from. A failure stops at that field, keeps the earlier fields,
 * and names the field in the status.
 */
#include "analysis/geometric/RayIntercept.h"

#include "analysis/geometric/AberrationRays.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <cmath>

namespace orvex {

namespace {

// The chief ray leaves the pupil just off its centre, and the centre sample a little further out, so
// that neither meets an axis-symmetric surface exactly on its vertex.
constexpr double kTangentialChiefY = 1e-8;
constexpr double kSagittalChiefX = 1e-7;
// curve[0] and curve[11] both take the sample at this pupil coordinate, which is not tested for
// vignetting.
constexpr double kCentreSample = 0.0001;

enum class Fan { Tangential, Sagittal };

// Bundles the lens, the surface indices of one wavelength and the trace settings; one tracer
// serves both fans of that wavelength.
struct FanTracer {
    const LensSystem& lens;
    const SurfaceIndices& index;
    TraceSettings settings;

    // Image-surface (X, Y) of the ray from the pupil point (x, y); `vignetted` is set when a surface
    // stopped it (only when asked to test).
    std::pair<double, double> trace(double x, double y, bool test, bool& vignetted) const {
        TraceRay ray;
        vignetted = false;
        // The callback runs at each surface. Only surfaces of type Sphere or above are tested,
        // with the fan margin, and once a surface stops the ray the flag stays set.
        TraceThroughSystem(ray, lens, index, settings, x, y, [&](int surface, const TraceRay& at) {
            if (test && lens.SurfaceType[surface] >= surface_type::Sphere &&
                IsVignetted(lens, surface, at, kFanVignettingMarginMm))
                vignetted = true;
        });
        // A non-finite image point throws and ends the whole field.
        if (!std::isfinite(ray.PosX) || !std::isfinite(ray.PosY))
            throw OverflowError("Ray leaves the image surface at no finite point");
        return {ray.PosX, ray.PosY};
    }
};

void traceFan(const FanTracer& tracer, Fan fan, double beamHalfDiam, bool referencePass, RayFanData& data,
              FanCurve& curve, FanFlags& flags) {
    const bool tangential = fan == Fan::Tangential;
    // The tangential fan reads image Y and the sagittal fan reads image X.
    auto along = [&](const std::pair<double, double>& image) {
        return tangential ? image.second : image.first;
    };
    auto trace = [&](double s, bool test, bool& vignetted) {
        return tangential ? tracer.trace(0, s, test, vignetted) : tracer.trace(s, 0, test, vignetted);
    };
    bool vignetted = false;
    // Other wavelengths reuse the RefY or RefX stored by the reference pass of the same field.
    if (referencePass) {
        const auto chief = tangential ? tracer.trace(0, kTangentialChiefY, false, vignetted)
                                      : tracer.trace(kSagittalChiefX, 0, false, vignetted);
        (tangential ? data.RefY : data.RefX) = along(chief);
    }
    const double reference = tangential ? data.RefY : data.RefX;
    // Index 0 and index 11 keep false, since the centre sample is not tested.
    flags.fill(false);
    curve[0] = along(trace(kCentreSample, false, vignetted)) - reference;
    // Both halves of the curve start from the same centre value.
    curve[11] = curve[0];

    // The pupil radius is held in single precision; the samples step by a tenth of it from 0.1 h.
    const double step = static_cast<double>(static_cast<float>(beamHalfDiam)) / 10;
    double s = 0.1 * beamHalfDiam;
    for (int i = 1; i <= 10; ++i, s += step) {
        curve[static_cast<std::size_t>(i)] = along(trace(s, true, vignetted)) - reference;
        flags[static_cast<std::size_t>(i)] = vignetted;
    }
    s = -0.1 * beamHalfDiam;
    for (int i = 12; i <= 21; ++i, s -= step) {
        curve[static_cast<std::size_t>(i)] = along(trace(s, true, vignetted)) - reference;
        flags[static_cast<std::size_t>(i)] = vignetted;
    }
}

// Field values are held in single precision: 0.7 of the full field is rounded before the conversion
// to radians, and the angle again after it.
void setField(const LensSystem& lens, FanField field, RayFanData& data) {
    // An ObjectDistance of 0 stands for an object at infinity, whose field is an angle.
    const bool infinity = lens.ObjectDistance == 0;
    auto radians = [](float degrees) { return static_cast<float>(degreesToRadians(degrees)); };
    switch (field) {
    case FanField::OnAxis:
        data.FieldY = 0;
        data.FieldX = 0;
        break;
    case FanField::Field07:
        // For a finite object the field is 0.7 of the object height, with no X component.
        data.FieldY = infinity ? radians(static_cast<float>(0.7 * lens.FieldY4))
                               : static_cast<float>(0.7 * lens.ObjectHeight);
        data.FieldX = infinity ? radians(static_cast<float>(0.7 * lens.FieldX4)) : 0.0f;
        break;
    case FanField::FullField:
        data.FieldY =
            infinity ? radians(static_cast<float>(lens.FieldY4)) : static_cast<float>(lens.ObjectHeight);
        data.FieldX = infinity ? radians(static_cast<float>(lens.FieldX4)) : 0.0f;
        break;
    }
    if (infinity) {
        // Direction cosines of the chief ray are set only for an object at infinity.
        const ChiefDirection chief = chiefDirection(data.FieldY, data.FieldX);
        data.ChiefN = chief.N;
        data.ChiefM = chief.M;
        data.ChiefL = chief.L;
    }
}

void traceField(const LensSystem& lens, const ParaxialData& paraxial, const RayInterceptSettings& settings,
                const BoundedArray<bool, 1, 6>& inUse, RayFanData& data) {
    // These settings are shared by every wavelength of this field.
    TraceSettings trace;
    trace.entrancePupilMm = paraxial.EntrancePupil;
    trace.beamL = data.ChiefL;
    trace.beamM = data.ChiefM;
    trace.beamN = data.ChiefN;
    trace.objectHeightMm = data.FieldY;
    trace.imageRadiusMm = settings.imageRadiusMm;
    trace.imageDistanceMm = settings.imageDistanceMm;
    // All six wavelengths are cleared first, so one not in use shows a zero curve with no
    // vignetting flags.
    for (int k = 1; k <= 6; ++k) {
        data.TSAWL[k].fill(0);
        data.SagWL[k].fill(0);
        data.TangentialVignetted[k].fill(false);
        data.SagittalVignetted[k].fill(false);
    }
    for (int k = 1; k <= 6; ++k) {
        if (!inUse[k])
            continue;
        const FanTracer tracer{lens, wavelengthIndices(lens, k), trace};
        // The pass for k == 1 also traces the chief ray and stores the reference for this field.
        traceFan(tracer, Fan::Tangential, lens.BeamHalfDiam, k == 1, data, data.TSAWL[k],
                 data.TangentialVignetted[k]);
        traceFan(tracer, Fan::Sagittal, lens.BeamHalfDiam, k == 1, data, data.SagWL[k],
                 data.SagittalVignetted[k]);
    }
}

} // namespace

// A value outside the enum gives an empty name.
const char* fanFieldName(FanField field) {
    switch (field) {
    case FanField::OnAxis:
        return "On  Axis";
    case FanField::Field07:
        return "0.7 Field";
    case FanField::FullField:
        return "Full Field";
    }
    return "";
}

RayInterceptResult computeRayIntercept(const LensSystem& lens, const ParaxialData& paraxial,
                                       const RayInterceptSettings& settings) {
    RayInterceptResult result;
    // Which wavelengths are in use is decided once and applies to every field.
    for (int k = 1; k <= 6; ++k)
        result.inUse[k] = wavelengthInUse(lens, k);
    for (int f = 0; f < kFanFields; ++f) {
        const auto field = static_cast<FanField>(f);
        RayFanData& data = result.fields[static_cast<std::size_t>(f)];
        try {
            setField(lens, field, data);
            traceField(lens, paraxial, settings, result.inUse, data);
        } catch (const OrvexError& error) {
            // The status reads like "Overflow (0.7 Field)". fieldsComputed still counts only the
            // earlier fields, and valid stays false.
            result.status = std::string(error.what()) + " (" + fanFieldName(field) + ")";
            return result;
        }
        result.fieldsComputed = f + 1;
    }
    result.valid = true;
    return result;
}

} // namespace orvex
