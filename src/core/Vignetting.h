#pragma once
#include "core/LensSystem.h"
#include "core/PupilRaySet.h"
#include "core/TraceRay.h"

namespace orvex {

/// Margin of the spot diagrams' vignetting test beyond a semi-diameter.
inline constexpr double kSpotVignettingMarginMm = 0.1;

/// True when the ray, just traced at `surface` and in its frame, is stopped there: beyond the
/// semi-diameter plus marginMm on a surface of type below OBS.SCREEN, or strictly between ObsInner (a
/// radius) and the semi-diameter on an OBS.SCREEN. Throws IndexOutOfRangeError for a surface outside 0..102.
bool IsVignetted(const LensSystem& lens, int surface, const TraceRay& ray,
                 double marginMm = kSpotVignettingMarginMm);

/// Per-surface work for TraceThroughSystem: adds 1 to set.VignetteHits at every surface that stops the ray.
/// The caller sets VignetteHits to 0 before each ray and calls TallyVignetting after it.
struct VignettingTest {
    const LensSystem& lens;
    PupilRaySet& set;
    double marginMm = kSpotVignettingMarginMm;

    void operator()(int surface, const TraceRay& ray) const {
        if (IsVignetted(lens, surface, ray, marginMm))
            set.VignetteHits += 1;
    }
};

/// Counts the ray just traced: set.VignettedCount + 1 when it had any hit, else set.PassedCount + 1.
void TallyVignetting(PupilRaySet& set);

} // namespace orvex
