/*
 * Computes where the rays of a grid across the entrance beam land on one surface for one field
 * point. FootprintGrid samples the beam circle, fieldSettings turns the field's angles into a
 * launch direction, and computeFootprint traces each sample surface by surface, marking it passed,
 * stopped at the chosen surface or stopped earlier, and counts the outcomes.
 */
#include "layout/Footprint.h"

#include "core/BoundedArray.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"
#include "layout/LayoutGeometry.h"

#include <cmath>
#include <limits>

namespace orvex::layout {

namespace {

constexpr int kGridHalf = 25;

// Fields 1, 2 and 3 pick their own values and any other number falls to field 4; fieldSettings
// reads the value as degrees.
double fieldValue(const LensSystem& lens, int field, bool y) {
    switch (field) {
    case 1:
        return y ? lens.FieldY1 : lens.FieldX1;
    case 2:
        return y ? lens.FieldY2 : lens.FieldX2;
    case 3:
        return y ? lens.FieldY3 : lens.FieldX3;
    default:
        return y ? lens.FieldY4 : lens.FieldX4;
    }
}

TraceSettings fieldSettings(const LensSystem& lens, const ParaxialData& paraxial, int field) {
    TraceSettings settings;
    settings.entrancePupilMm = paraxial.EntrancePupil;
    const double ay = fieldValue(lens, field, true) * kLayoutPi / 180;
    const double ax = fieldValue(lens, field, false) * kLayoutPi / 180;
    // Scales (L, M, N) = (sin ax cos ay, cos ax sin ay, cos ax cos ay) to unit length; for ax = 0
    // and ay = 30 degrees d is 1, so M = 0.5 and N = 0.866.
    const double d =
        std::sqrt(std::cos(ay) * std::cos(ay) + std::cos(ax) * std::cos(ax) * std::sin(ay) * std::sin(ay));
    settings.beamN = std::cos(ax) * std::cos(ay) / d;
    settings.beamM = std::cos(ax) * std::sin(ay) / d;
    settings.beamL = std::sin(ax) * std::cos(ay) / d;
    settings.objectHeightMm = fieldValue(lens, field, true);
    settings.traceToImage = false;
    return settings;
}

} // namespace

std::vector<BeamSample> FootprintGrid(double h0) {
    std::vector<BeamSample> samples;
    samples.reserve(static_cast<std::size_t>((2 * kGridHalf + 1) * (2 * kGridHalf + 1)) + 1);
    samples.push_back({0, 0});
    // The left edge is held in single precision, which moves a few rim points of a wide beam past the
    // tolerance: 1952 samples for h0 = 101.6 where 50 gives 1961.
    // A beam beyond single precision has no left edge to start from.
    const double step = std::fabs(h0 / kGridHalf);
    // A zero or NaN half-diameter makes a step that is not above 0 and leaves only the centre ray.
    if (!(step > 0) || !(std::fabs(h0) <= std::numeric_limits<float>::max()))
        return samples;
    const float radius = static_cast<float>(-h0);
    // The tolerances may add a row or a column to the 2 x kGridHalf steps, never more.
    constexpr int kMost = 2 * kGridHalf + 2;
    int rows = 0;
    // Rows run from y = h0 down to -h0; the small tolerance keeps the last row despite the
    // rounding of repeated subtraction.
    for (double y = h0; y >= -h0 - 0.00001 && rows < kMost; y -= step, ++rows) {
        // A row at or near the axis is moved to a tiny positive y, so no grid ray lies exactly on
        // y = 0.
        const double rowY = std::fabs(y) < 0.005 ? 0.0000005 : y;
        int columns = 0;
        for (double u = 0; u <= std::fabs(2 * static_cast<double>(radius)) + 0.00001 && columns < kMost;
             u += step, ++columns) {
            // Columns start at the left edge -h0; for h0 = 10 the step is 0.4 and x runs -10,
            // -9.6, and so on up to 10.
            const double x = u + static_cast<double>(radius);
            if (x * x + rowY * rowY <= h0 * h0 + 0.00001)
                samples.push_back({x, rowY});
        }
    }
    return samples;
}

FootprintResult computeFootprint(const LensSystem& lens, const ParaxialData& paraxial, int surface,
                                 int field) {
    FootprintResult result;
    result.surface = surface;
    const int n = lens.SurfaceCount;
    if (surface < 1 || surface > n) {
        result.status = "Invalid Surface Number!";
        return result;
    }
    if (field < 1 || field > 4) {
        result.status = "Invalid Field Number!";
        return result;
    }
    const double sd = lens.SemiDiam[surface];
    if (!(sd > 0)) {
        result.status = "Surface " + std::to_string(surface) + " has no semi-diameter";
        return result;
    }
    result.semiDiam = sd;

    // The footprint traces with the design-wavelength indices held in single precision.
    BoundedArray<float, 0, 102> index;
    // Entry 0 is taken as 1; surface i's trace passes from entry i - 1 to entry i.
    index[0] = 1;
    for (int i = 1; i <= n; ++i)
        index[i] = static_cast<float>(lens.IndexWL1[i]);
    const TraceSettings settings = fieldSettings(lens, paraxial, field);

    const std::vector<BeamSample> grid = FootprintGrid(lens.BeamHalfDiam);
    result.dots.reserve(grid.size());
    for (const BeamSample& sample : grid) {
        TraceRay ray;
        bool stoppedHere = false, stoppedBefore = false, failed = false;
        // Declared outside the try so that after an exception it names the surface where the trace
        // failed; a failure in startRay leaves it 0, which counts as stopped before.
        int i = 0;
        try {
            detail::startRay(ray, lens, settings, sample.x, sample.y);
            for (i = 1; i <= surface; ++i) {
                detail::traceSurface(ray, lens, i, index[i - 1], index[i]);
                if (IsVignetted(lens, i, ray, kSpotVignettingMarginMm))
                    (i == surface ? stoppedHere : stoppedBefore) = true;
                // The ray never leaves the chosen surface's frame, so its dot stays in that
                // surface's coordinates.
                if (i < surface)
                    detail::rotateAfterMirror(ray, lens, i, index[i - 1], index[i]);
            }
        } catch (const RayFailureError&) {
            failed = true;
        } catch (const DivisionByZeroError&) {
            failed = true;
        }
        ++result.tracedCount;
        if (failed) {
            (i == surface ? stoppedHere : stoppedBefore) = true;
            ++result.failedCount;
        }
        if (stoppedHere || stoppedBefore)
            ++result.vignettedCount;
        else
            ++result.passedCount;
        // Failed rays count as vignetted but get no dot.
        if (failed)
            continue;
        const FootprintFate fate = stoppedHere     ? FootprintFate::StoppedHere
                                   : stoppedBefore ? FootprintFate::StoppedBefore
                                                   : FootprintFate::Passed;
        result.dots.push_back({ray.PosX, ray.PosY, fate});
    }
    // tracedCount is at least 1 because the grid always holds the centre ray; 7 vignetted of 100
    // traced gives 7.00.
    const float share =
        100.0f * static_cast<float>(result.vignettedCount) / static_cast<float>(result.tracedCount);
    result.vignettingText = numtext::fixedText(share, 2);
    result.valid = true;
    return result;
}

} // namespace orvex::layout
