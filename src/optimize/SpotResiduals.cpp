#include "optimize/SpotResiduals.h"

#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "optimize/OptimizerTrace.h"

#include <cmath>

namespace orvex {

namespace {

float fieldWeightOf(double weight) {
    // A field of weight 0 still counts a little, so that its centroid stays defined.
    const float w = static_cast<float>(weight);
    return w == 0 ? 1e-10f : w;
}

constexpr double kVignettingMarginMm = 0.001;

bool vignettedAt(const LensSystem& lens, int surface, const TraceRay& ray) {
    const double r = std::sqrt(ray.PosX * ray.PosX + ray.PosY * ray.PosY);
    const float type = lens.SurfaceType[surface];
    if (type == surface_type::ObsScreen)
        return lens.ObsInner[surface] < r && r < lens.SemiDiam[surface];
    return type < surface_type::ObsScreen && r > lens.SemiDiam[surface] + kVignettingMarginMm;
}

} // namespace

void OptComputeSpotResiduals(OptimizerContext& context, const TrialDesign& trial, OptimizerState& state) {
    LensSystem& work = context.work;
    LoadTrialDesign(work, trial, state.ObjectDistance);
    context.entrancePupil = OptEntrancePupil(work);
    const OptimizerSettings& settings = context.settings;
    const OptimizerRaySet& set = context.raySet;

    TraceSettings trace;
    trace.entrancePupilMm = context.entrancePupil;
    trace.imageRadiusMm = trial.TrialRadius[work.SurfaceCount + 1];
    trace.imageDistanceMm = trial.TrialImageDistance;

    // The aperture test of the batch is vignettedAt's: the same limits, counted per surface.
    BatchTraceOptions spotOptions;
    spotOptions.vignettingMarginMm = kVignettingMarginMm;
    BatchStarts starts;
    starts.reset(static_cast<std::size_t>(set.Count) + 1);
    for (int i = 0; i <= set.Count; ++i) {
        starts.x[static_cast<std::size_t>(i)] = set.PupilX[i];
        starts.y[static_cast<std::size_t>(i)] = set.PupilY[i];
    }
    BatchRays rays;
    TraceRay ray; // a batch ray loads only its position and direction into it

    int k = 0;
    state.SampleCount = 0;
    for (int field = 0; field < 3; ++field) {
        const OptimizerFieldPoint& point = settings.fields[field];
        state.FieldWeight[field] = fieldWeightOf(point.weight);
        if (state.ObjectDistance == 0) {
            const ChiefDirection chief = ChiefDirectionOf(FieldAngleRadians(point.fraction, work.FieldY4),
                                                          FieldAngleRadians(point.fraction, work.FieldX4));
            trace.beamL = chief.L;
            trace.beamM = chief.M;
            trace.beamN = chief.N;
        } else {
            trace.objectHeightMm = point.fraction * work.ObjectHeight;
        }
        const int first = k + 1;
        double refY = 0, refX = 0;
        double sumW = 0, sumWY = 0, sumWX = 0;
        bool referencePass = true; // until wavelength 1 has been traced, each chief ray is the reference
        for (int wl = 1; wl <= 6; ++wl) {
            if (!settings.wavelengths[wl - 1])
                continue;
            const float waveWeight = static_cast<float>(settings.wavelengthWeights[wl - 1]);
            const SurfaceIndices index = SinglePrecisionIndices(work, wl);
            const std::int32_t colour = work.WLColour[wl];
            // The field point's rays at this wavelength in one batch; a ray the batch marks failed is
            // traced again alone, for its error, where the loop below reaches it.
            const BatchTracer tracer(work, index, trace, spotOptions);
            tracer.trace(starts.x.data(), starts.y.data(), starts.x.size(), rays);
            for (int i = 0; i <= set.Count; ++i) {
                const auto u = static_cast<std::size_t>(i);
                bool vignetted = false;
                if (!rays.failed(u)) {
                    rays.load(u, ray);
                    vignetted = rays.hits[u] != 0;
                } else if (settings.deleteVignetted) {
                    ray = TraceRay{};
                    TraceThroughSystem(ray, work, index, trace, set.PupilX[i], set.PupilY[i],
                                       [&](int surface, const TraceRay& r) {
                                           if (!vignetted && vignettedAt(work, surface, r))
                                               vignetted = true;
                                       });
                } else {
                    ray = TraceRay{};
                    TraceThroughSystem(ray, work, index, trace, set.PupilX[i], set.PupilY[i]);
                }
                if (i == 0) {
                    if (referencePass) {
                        refY = ray.PosY;
                        refX = ray.PosX;
                    }
                } else {
                    k = ++state.SampleCount;
                    state.ResidualY[k] = ray.PosY; // the image point until the field point is done
                    state.ResidualX[k] = ray.PosX;
                    float weight = waveWeight * set.PupilWeight[i] * state.FieldWeight[field];
                    if (vignetted && settings.deleteVignetted)
                        weight = 0;
                    state.RayWeight[k] = weight;
                    sumWY += weight * ray.PosY;
                    sumWX += weight * ray.PosX;
                    sumW += weight;
                }
                if (context.plot)
                    context.plot->point(field, ray.PosX - refX, ray.PosY - refY, colour);
            }
            if (wl == 1)
                referencePass = false;
        }
        if (sumW == 0)
            throw DivisionByZeroError("Every ray of a field point has weight 0");
        const bool centroid = settings.reference == RayReference::Centroid;
        const double centreY = centroid ? sumWY / sumW : refY;
        const double centreX = centroid ? sumWX / sumW : refX;
        // Each residual carries the root of its ray's weight, so that the merit, their sum of squares,
        // is the weighted mean square spot the weights describe.
        for (int j = first; j <= k; ++j) {
            const double root = std::sqrt(static_cast<double>(state.RayWeight[j]));
            state.ResidualY[j] = (state.ResidualY[j] - centreY) * root;
            state.ResidualX[j] = (state.ResidualX[j] - centreX) * root;
        }
    }
}

} // namespace orvex
