/*
 * Computes optical path difference fans. opdFanSamples lays out 21 pupil points down Y
 * (tangential, samples 1..21) and 21 along X just above the axis (sagittal, 22..42).
 * computeOpdFans finds the exit pupil from the full-field paraxial chief ray. tracePass then runs
 * the full-field pass and the on-axis pass over each wavelength in use. For each pass, traceFans
 * stores the OPD of every sample in waves and the largest magnitude per wavelength. Any OrvexError
 * is caught in computeOpdFans and becomes an invalid result carrying the message. opdFanScale
 * picks the plot scale from the wavelength with the largest maximum.
 */
#include "analysis/wavefront/OpdFans.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex::wavefront {

namespace {

// The paraxial chief ray of a field of 0 is traced at this angle (rad) or object height (mm).
constexpr double kZeroFieldNudge = 0.01;
constexpr double kSagittalFanY = 5e-8;

double exitPupilOfFullField(const LensSystem& lens, const ParaxialData& paraxial) {
    const double EP = paraxial.EntrancePupil;
    const double O = lens.ObjectDistance;
    double y1 = 0, u1 = 0;
    if (O == 0) {
        const double ay = degreesToRadians(lens.FieldY4);
        const double ax = degreesToRadians(lens.FieldX4);
        // Uses the field component of larger magnitude. A zero field is nudged so the paraxial
        // chief ray does not run along the axis.
        double theta = std::abs(ax) > std::abs(ay) ? ax : ay;
        if (theta == 0)
            theta = kZeroFieldNudge;
        // The chief ray's height at the first surface when it aims at the entrance pupil,
        // tan(theta) * EP. An entrance pupil at 0 gives a height of 0.
        y1 = EP == 0 ? 0 : std::tan(theta) * EP;
        u1 = std::tan(theta);
    } else {
        double h = lens.ObjectHeight;
        if (h == 0)
            h = kZeroFieldNudge;
        if (EP == O)
            throw DivisionByZeroError("The object lies on the entrance-pupil plane");
        // The ray from the object point at height h crosses the axis at the entrance pupil. For EP
        // 10, O -100 and h 5, y1 = 50 / 110 ≈ 0.4545 and u1 = (0.4545 - 5) / -100 ≈ 0.0455.
        y1 = EP == 0 ? 0 : EP * h / (EP - O);
        u1 = (y1 - h) / O;
    }
    // The paraxial exit pupil uses the first wavelength's indices, with object space set to 1.
    SurfaceIndices index = lens.IndexWL1;
    index[0] = 1;
    return paraxialExitPupil(lens, index, y1, u1);
}

// One wavelength of one pass: the samples' OPD (ray minus chief) in waves and the pass maximum.
void traceFans(const LensSystem& lens, const OpdFanSettings& settings, const OpdFanSamples& samples,
               double exitPupil, const OpdRayStart& start, double tiltY, double tiltX, int k,
               OpdFanPass& pass) {
    const double wavelength = static_cast<double>(lens.WL[k]) / 1000;
    // Every OPD is divided by this wavelength, so a zero wavelength throws here before anything is
    // traced.
    if (wavelength == 0)
        throw DivisionByZeroError("Wavelength " + std::to_string(k) + " is 0");
    SurfaceIndices index = wavelengthIndices(lens, k);
    index[0] = 1;
    const bool infinite = lens.ObjectDistance == 0;
    const int n = lens.SurfaceCount;

    TraceRay ray;
    ExitRay chief;
    // The chief ray at pupil (0, 0) sets the reference. Its path is its optical path, plus the
    // last medium's index times the tail to the reference sphere, plus the object-side path for a
    // finite object. Every sample is taken relative to that path.
    traceExitRay(ray, lens, index, start, 0, 0, false, chief);
    const ReferenceSphere sphere =
        referenceSphereOfChief(ray, lens, exitPupil, settings.imageDistanceMm, settings.imageRadiusMm);
    const double chiefPath =
        chief.opticalPath + index[n] * sphere.tailLength(chief) + (infinite ? 0.0 : chief.objectPath);

    BatchRays rays;
    // All kFanSamples + 1 samples, from index 0, are traced in one batch.
    BatchTracer(lens, index, exitRaySettings(start), exitRayOptions())
        .trace(&samples.pupilX[0], &samples.pupilY[0], kFanSamples + 1, rays);
    for (int s = 0; s <= kFanSamples; ++s) {
        const double x = samples.pupilX[s];
        const double y = samples.pupilY[s];
        const auto u = static_cast<std::size_t>(s);
        ExitRay r;
        double w = 0;
        // A failed ray is traced again alone, for its error.
        if (rays.failed(u) ? traceExitRay(ray, lens, index, start, x, y, true, r) : loadExitRay(rays, u, r)) {
            const double path = r.opticalPath + index[n] * sphere.tailLength(r) +
                                (infinite ? tiltY * y + tiltX * x : r.objectPath);
            w = (path - chiefPath) / wavelength;
        }
        pass.opd(s, k) = w;
    }
    // The tangential centre is always overwritten with the mark. The sagittal centre is marked
    // only when its OPD came out exactly 0.
    pass.opd(kTangentialCentre, k) = kFanCentreMark;
    if (pass.opd(kSagittalCentre, k) == 0)
        pass.opd(kSagittalCentre, k) = kFanCentreMark;

    double largest = -999999999, smallest = 999999999;
    for (int s = 1; s <= kFanSamples; ++s) {
        largest = std::max(largest, pass.opd(s, k));
        smallest = std::min(smallest, pass.opd(s, k));
    }
    // Keeps the larger magnitude of the two extremes. For example, largest 0.3 and smallest -0.5
    // give a maximum of 0.5.
    pass.maximum[k] = std::abs(largest) >= std::abs(smallest) ? std::abs(largest) : std::abs(smallest);
    pass.traced[k] = true;
}

void tracePass(const LensSystem& lens, const ParaxialData& paraxial, const OpdFanSettings& settings,
               const OpdFanSamples& samples, double exitPupil, bool fullField, OpdFanPass& pass) {
    OpdRayStart start;
    start.entrancePupilMm = paraxial.EntrancePupil;
    // The incoming plane wave's tilt across the start plane: its direction cosines.
    double tiltY = 0, tiltX = 0;
    // At infinity the beam direction comes from the field angles, which are 0 for the on-axis
    // pass. A finite object instead moves the start point to ObjectHeight or to the axis height.
    if (lens.ObjectDistance == 0) {
        const double ay = fullField ? degreesToRadians(lens.FieldY4) : 0;
        const double ax = fullField ? degreesToRadians(lens.FieldX4) : 0;
        const ChiefDirection beam = chiefDirection(ay, ax);
        start.beamN = beam.N;
        start.beamM = beam.M;
        start.beamL = beam.L;
        tiltY = beam.M;
        tiltX = beam.L;
    } else {
        start.objectHeightMm = fullField ? lens.ObjectHeight : settings.axisObjectHeightMm;
    }
    for (int k = 1; k <= 6; ++k) {
        // Wavelength 1 is always traced. Any other wavelength is traced only when its index at
        // surface 1 is non-zero.
        const bool inUse = k == 1 || wavelengthIndices(lens, k)[1] != 0;
        if (inUse)
            traceFans(lens, settings, samples, exitPupil, start, tiltY, tiltX, k, pass);
    }
}

} // namespace

OpdFanSamples opdFanSamples(double beamHalfDiamMm) {
    OpdFanSamples samples;
    const float R = static_cast<float>(beamHalfDiamMm);
    // The step is computed in single precision. For R = 5 the step is 0.5, so the samples run from
    // 5 down to -5.
    const float step = 2 * R / 20;
    for (int k = 1; k <= 21; ++k) {
        samples.pupilY[k] = R - (k - 1) * static_cast<double>(step);
        samples.pupilY[21 + k] = kSagittalFanY;
        samples.pupilX[21 + k] = R - (k - 1) * static_cast<double>(step);
    }
    return samples;
}

OpdFanResult computeOpdFans(const LensSystem& lens, const ParaxialData& paraxial,
                            const OpdFanSettings& settings) {
    OpdFanResult result;
    try {
        result.samples = opdFanSamples(lens.BeamHalfDiam);
        result.exitPupilMm = exitPupilOfFullField(lens, paraxial);
        // Both passes use the exit pupil of the full field. The full-field pass is traced first.
        tracePass(lens, paraxial, settings, result.samples, result.exitPupilMm, true, result.fullField);
        tracePass(lens, paraxial, settings, result.samples, result.exitPupilMm, false, result.onAxis);
        result.valid = true;
    } catch (const OrvexError& error) {
        // Resetting drops any pass already traced, so a failed result holds only its status.
        result = OpdFanResult();
        result.status = error.what();
    }
    return result;
}

double opdFanScale(const OpdFanPass& pass) {
    int best = 1;
    double largest = -1e16;
    for (int k = 1; k <= 6; ++k)
        if (pass.maximum[k] > largest) {
            largest = pass.maximum[k];
            best = k;
        }
    // The scale is measured from the tangential centre mark of the chosen wavelength.
    const double e = largest - pass.opd(kTangentialCentre, best);
    // Rounding noise of a perfect design is drawn flat, not magnified into a curve.
    if (std::abs(e) < kOpdFanScaleFloorWaves)
        return e < 0 ? -kOpdFanScaleFloorWaves : kOpdFanScaleFloorWaves;
    return e;
}

} // namespace orvex::wavefront
