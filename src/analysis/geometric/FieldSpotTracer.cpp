/*
 * Draws one wavelength's spot dots for one field point on one or more image surfaces.
 * traceFieldSpotPass batch-traces every pupil sample to the last surface and copies that batch
 * once per column, then finishes each copy to its column's distance. It then walks the rays in
 * order. A ray the batch marked failed is traced again alone to learn whether an aperture stopped
 * it. Each unstopped ray adds dots through addDots, placed against a reference point held in
 * FieldSpotState. Because that state carries the reference and the stored count across calls,
 * every pass of one field point must share one state. fieldSpotDotBound gives a size to reserve
 * for the dots.
 */
#include "analysis/geometric/FieldSpotTracer.h"

#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex {

namespace {

// Offsets are scaled to picture units: 0.01 mm at 0.002 mm per unit is 5 units. For a half pupil
// the mirrored dot keeps y and flips x about the column's line.
void addDots(const TraceRay& ray, double columnX, const PassLayout& layout, const FieldSpotState& state,
             std::vector<PlotPoint>& points) {
    const double dx = (ray.PosX - state.refX) / layout.mmPerUnit;
    const double dy = (ray.PosY - state.refY) / layout.mmPerUnit;
    const double x = layout.cellX + columnX;
    points.push_back({x + dx, layout.cellY + dy, layout.colour});
    if (!layout.wholePupil)
        points.push_back({x - dx, layout.cellY + dy, layout.colour});
}

} // namespace

std::size_t fieldSpotDotBound(const PupilRaySet& set, int passes, int columns, bool wholePupil) {
    // Samples run from 0 to Count, so there are Count + 1 rays, and a negative count gives 0.
    const auto rays = static_cast<std::size_t>(std::max(0L, std::lround(set.Count) + 1));
    // For example Count 100, 3 passes, 2 columns and a half pupil give 4·101·3·2·2 = 4848.
    return 4 * rays * static_cast<std::size_t>(std::max(passes, 0) * columns * (wholePupil ? 1 : 2));
}

void traceFieldSpotPass(const LensSystem& lens, const ParaxialData& paraxial, const FieldStart& start,
                        const BoundedArray<float, 0, 102>& index, double imageRadiusMm,
                        std::span<const ImageColumn> columns, const PassLayout& layout,
                        const PupilRaySet& set, FieldSpotState& state, std::vector<PlotPoint>& points) {
    // With no columns nothing is traced and the state is left as it was.
    if (columns.empty())
        return;
    TraceSettings settings;
    settings.entrancePupilMm = paraxial.EntrancePupil;
    settings.beamL = start.chief.L;
    settings.beamM = start.chief.M;
    settings.beamN = start.chief.N;
    settings.objectHeightMm = start.objectHeightMm;
    settings.traceToImage = false;
    settings.imageRadiusMm = imageRadiusMm;

    const long last = std::lround(set.Count);
    const BatchTracer tracer(lens, index, settings);
    BatchRays surfaces;
    tracer.trace(set, last, surfaces);
    // Every column starts from the same after-last-surface batch, so the surfaces are traced only
    // once.
    std::vector<BatchRays> images(columns.size(), surfaces);
    for (std::size_t c = 0; c < columns.size(); ++c)
        tracer.traceImage(columns[c].distanceMm, images[c]);
    TraceRay ray;
    TraceRay afterLastSurface;
    for (long s = 0; s <= last; ++s) {
        const auto u = static_cast<std::size_t>(s);
        int hits = 0;
        try {
            // The batch result of the first column decides whether the ray is traced again alone.
            if (images[0].failed(u)) {
                // Traced again alone, for the error and for whether an aperture had stopped the ray first.
                TraceCountingHits(ray, lens, index, settings, set.PupilX[s], set.PupilY[s], hits);
                // Kept before the image step so that later columns can restart from the last
                // surface.
                afterLastSurface = ray;
                settings.imageDistanceMm = columns[0].distanceMm;
                detail::traceImageStep(ray, lens, settings);
            } else {
                hits = surfaces.hits[u];
                surfaces.load(u, afterLastSurface);
                images[0].load(u, ray);
            }
        } catch (const RayFailureError&) {
            // A ray already stopped by an aperture shows nothing; its later miss must not end the diagram.
            if (hits == 0)
                throw;
            continue;
        }
        // Every ray that reaches the first image surface counts toward the limit, stopped or not;
        // the throw happens when stored reaches storeLimit + 1.
        if (++state.stored > state.storeLimit)
            throw IndexOutOfRangeError("More than " + std::to_string(state.storeLimit) +
                                       " image points for one field point");
        // Set before the hits test, so a stopped ray can still become the reference point.
        if (!state.hasReference) {
            state.hasReference = true;
            state.refX = ray.PosX;
            state.refY = ray.PosY;
        }
        if (hits != 0)
            continue;
        addDots(ray, columns[0].x, layout, state, points);
        for (std::size_t c = 1; c < columns.size(); ++c) {
            // A failure in these later image steps is not caught here and ends the pass.
            if (images[c].failed(u)) {
                ray = afterLastSurface;
                settings.imageDistanceMm = columns[c].distanceMm;
                detail::traceImageStep(ray, lens, settings);
            } else {
                images[c].load(u, ray);
            }
            addDots(ray, columns[c].x, layout, state, points);
        }
    }
}

} // namespace orvex
