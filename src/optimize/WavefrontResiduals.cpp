/*
 * Builds the RMS-wavefront residuals of a trial design. For each field point it finds the paraxial
 * exit pupil and a reference sphere about the image of the wavelength-1 chief ray. Then, for each
 * ticked wavelength, one batch traces the chief ray and the ray set to that sphere. Each ray's OPD
 * relative to the chief ray goes into state.RayOpd; the weighted mean of its field point is
 * removed, and the result is scaled by the root of the weight into ResidualOpd. The state arrays
 * are the same ones the spot routine fills, so a plotting run calls it afterwards and puts
 * SampleCount back.
 */
#include "optimize/WavefrontResiduals.h"

#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "optimize/OptimizerTrace.h"
#include "optimize/SpotResiduals.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace orvex {

using wavefront::ExitRay;
using wavefront::OpdRayStart;
using wavefront::ReferenceSphere;

void OptComputeWavefrontResiduals(OptimizerContext& context, const TrialDesign& trial,
                                  OptimizerState& state) {
    LensSystem& work = context.work;
    LoadTrialDesign(work, trial, state.ObjectDistance);
    const double P = OptEntrancePupil(work);
    context.entrancePupil = P;
    const OptimizerSettings& settings = context.settings;
    const OptimizerRaySet& set = context.raySet;
    const int n = work.SurfaceCount;
    const double d = state.ObjectDistance;
    const double B = trial.TrialImageDistance;

    // The batch starts each ray as traceExitRay does and, like it here, stops none at an aperture.
    BatchTraceOptions exitOptions = wavefront::exitRayOptions();
    // With the aperture stop off, every ray of the set reaches the reference sphere; a field
    // point's ray count does not depend on vignetting.
    exitOptions.stopAtAperture = false;
    // Sample 0 is the chief ray at the centre of the pupil.
    BatchStarts starts;
    starts.reset(static_cast<std::size_t>(set.Count) + 1);
    // Element 0 keeps the pupil centre set by reset, so batch ray 0 is the chief ray.
    for (int i = 1; i <= set.Count; ++i) {
        starts.x[static_cast<std::size_t>(i)] = set.PupilX[i];
        starts.y[static_cast<std::size_t>(i)] = set.PupilY[i];
    }
    BatchRays rays;

    int k = 0;
    state.SampleCount = 0;
    // Sums run over all field points; each field's own share is the difference from the values
    // saved at the start of the field.
    double sumW = 0, sumWOpd = 0;
    for (int field = 0; field < 3; ++field) {
        const OptimizerFieldPoint& point = settings.fields[field];
        // A field weight of 0 becomes 1e-10, as in the spot residuals, so the field's rays keep a
        // nonzero weight.
        const float fieldWeight =
            static_cast<float>(point.weight) == 0 ? 1e-10f : static_cast<float>(point.weight);
        state.FieldWeight[field] = fieldWeight;

        OpdRayStart start;
        start.entrancePupilMm = P;
        double angleY = 0, angleX = 0;
        double y1 = 0, u1 = 0; // the paraxial chief ray through the centre of the entrance pupil
        if (d == 0) {
            angleY = FieldAngleRadians(point.fraction, work.FieldY4);
            angleX = FieldAngleRadians(point.fraction, work.FieldX4);
            const ChiefDirection chief = ChiefDirectionOf(angleY, angleX);
            start.beamL = chief.L;
            start.beamM = chief.M;
            start.beamN = chief.N;
            // The angle of larger magnitude sets the paraxial chief ray (a tie takes angleY); an
            // on-axis point gets 1e-7 so the ray has a slope for the exit-pupil trace.
            double largest = std::abs(angleX) <= std::abs(angleY) ? angleY : angleX;
            if (largest == 0)
                largest = 1e-7;
            u1 = std::tan(largest);
            // The ray passes the entrance-pupil centre P before surface 1 at slope u1: for P = 10
            // and u1 = 0.1, y1 = 1.
            y1 = P * u1;
        } else {
            double h = point.fraction * work.ObjectHeight;
            if (h == 0)
                h = 1e-6;
            start.objectHeightMm = h;
            // The straight line from object height h at distance d through the pupil centre: h =
            // 2, P = 10, d = -90 gives y1 = 0.2 and u1 = 0.02.
            y1 = h * P / (P - d);
            u1 = (y1 - h) / d;
        }
        // The exit pupil and the reference sphere below use wavelength 1's double-precision
        // indices for every wavelength of the field point.
        const double E = wavefront::paraxialExitPupil(work, work.IndexWL1, y1, u1);

        TraceRay ray;
        ExitRay exit;
        wavefront::traceExitRay(ray, work, work.IndexWL1, start, 0, 0, false, exit);
        const ReferenceSphere sphere =
            wavefront::referenceSphereOfChief(ray, work, E, B, trial.TrialRadius[n + 1]);

        const TraceSettings exitSettings = wavefront::exitRaySettings(start);

        const int first = k + 1;
        const double fieldSumW = sumW, fieldSumWOpd = sumWOpd;
        for (int wl = 1; wl <= 6; ++wl) {
            if (!settings.wavelengths[wl - 1])
                continue;
            const float waveWeight = static_cast<float>(settings.wavelengthWeights[wl - 1]);
            const SurfaceIndices m = SinglePrecisionIndices(work, wl);
            // The chief ray and the set's rays in one batch; a ray the batch marks failed is traced again
            // alone, for its error, where the loops below reach it.
            BatchTracer(work, m, exitSettings, exitOptions)
                .trace(starts.x.data(), starts.y.data(), starts.x.size(), rays);
            if (rays.failed(0))
                wavefront::traceExitRay(ray, work, m, start, 0, 0, false, exit);
            else
                wavefront::loadExitRay(rays, 0, exit);
            // Copied before the loop, since `exit` is overwritten by each ray below.
            const double chiefPath = exit.opticalPath;
            const double chiefTail = sphere.tailLength(exit);
            const double chiefObjectPath = exit.objectPath;
            for (int i = 1; i <= set.Count; ++i) {
                const auto u = static_cast<std::size_t>(i);
                if (rays.failed(u))
                    wavefront::traceExitRay(ray, work, m, start, set.PupilX[i], set.PupilY[i], false, exit);
                else
                    wavefront::loadExitRay(rays, u, exit);
                // Path difference to the chief ray up to the exit, plus the index of the last
                // medium times the difference of the tails to the reference sphere.
                double opd = (chiefPath - exit.opticalPath) + m[n] * (chiefTail - sphere.tailLength(exit));
                // Infinite object: the tilt of the incoming plane wave across the pupil point is
                // removed. Finite object: the difference of the paths from the object point is
                // added.
                if (d == 0)
                    opd -= start.beamM * set.PupilY[i] + start.beamL * set.PupilX[i];
                else
                    opd += chiefObjectPath - exit.objectPath;
                k = ++state.SampleCount;
                state.RayOpd[k] = opd;
                const float w = waveWeight * set.PupilWeight[i] * fieldWeight;
                state.RayWeight[k] = w;
                sumWOpd += w * opd;
                sumW += w;
            }
        }
        // Only this field point's rays enter the test and the mean below.
        if (sumW - fieldSumW == 0)
            throw DivisionByZeroError("Every ray of a field point has weight 0");
        const double mean = (sumWOpd - fieldSumWOpd) / (sumW - fieldSumW);
        // The root of the weight, as for the spot residuals: the merit is the weighted mean square OPD.
        for (int j = first; j <= k; ++j)
            state.ResidualOpd[j] =
                (state.RayOpd[j] - mean) * std::sqrt(static_cast<double>(state.RayWeight[j]));
    }

    // The spot routine resets SampleCount to its own ray count; the wavefront count is put back
    // after the pictures are drawn.
    if (context.plot) {
        const std::int16_t count = state.SampleCount;
        OptComputeSpotResiduals(context, trial, state);
        state.SampleCount = count;
    }
}

} // namespace orvex
