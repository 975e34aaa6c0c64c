/*
 * Traces one wavelength's pupil rays for the detailed spot diagram and turns each ray into a dot
 * placed relative to the first traced ray's image point. The whole set is first traced in one
 * batch. Rays the batch marked failed are then traced again one at a time with the vignetting test
 * at each surface. Counts, image points and weights go into the PupilRaySet, and the dots are
 * appended to `dots`.
 */
#include "analysis/geometric/DetailedSpotTracer.h"

#include "analysis/geometric/SpotFrame.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <cmath>

namespace orvex {

void TraceDetailedSpotRays(const LensSystem& lens, const ParaxialData& paraxial, const TraceSetup& setup,
                           int wavelength, float plotScale, PupilRaySet& set, std::vector<SpotDot>& dots) {
    TraceSettings settings;
    settings.entrancePupilMm = paraxial.EntrancePupil;
    settings.beamL = setup.ChiefL;
    settings.beamM = setup.ChiefM;
    settings.beamN = setup.ChiefN;
    settings.objectHeightMm = setup.FieldY;
    settings.imageRadiusMm = setup.ImageRadius;
    settings.imageDistanceMm = setup.ActualBFL;

    const VignettingTest vignetting{lens, set};
    const std::int32_t colour = static_cast<std::int32_t>(std::lround(setup.WLColour));
    const auto tag = static_cast<std::int8_t>(wavelength);
    // Rays 0 to last inclusive, so a Count of 99 covers 100 rays.
    const long last = std::lround(set.Count);
    BatchRays rays;
    BatchTracer(lens, setup.Index, settings).trace(set, last, rays);
    TraceRay ray;
    for (long s = 0; s <= last; ++s) {
        // Reset for every ray, because the catch below reads it to tell whether an aperture
        // stopped the ray before it failed.
        set.VignetteHits = 0;
        try {
            // A failed ray is traced again alone, for its error and the counts it leaves.
            if (rays.failed(static_cast<std::size_t>(s))) {
                TraceThroughSystem(ray, lens, setup.Index, settings, set.PupilX[s], set.PupilY[s],
                                   vignetting);
            } else {
                rays.load(static_cast<std::size_t>(s), ray);
                set.VignetteHits = static_cast<float>(rays.hits[static_cast<std::size_t>(s)]);
            }
        } catch (const RayFailureError&) {
            // A ray already stopped by an aperture shows nothing on the image; its later miss must not
            // end the whole diagram.
            if (set.VignetteHits == 0)
                throw;
            set.VignettedCount += 1;
            continue;
        }
        TallyVignetting(set);
        set.TracedCount += 1;
        // The first ray that reaches the image becomes the origin of every dot.
        if (set.TracedCount == 1) {
            set.ImageY[0] = ray.PosY;
            set.ImageX[0] = ray.PosX;
        }
        const bool passed = set.VignetteHits == 0;
        if (passed) {
            // The passed ray is stored at the slot PassedCount holds after TallyVignetting has
            // run.
            const long k = std::lround(set.PassedCount);
            set.ImageY[k] = ray.PosY;
            set.ImageX[k] = ray.PosX;
            set.Weight[k] = setup.WLWeight;
        }
        // Offsets are divided by plotScale. Stopped rays are drawn black and flagged.
        dots.push_back({(ray.PosX - set.ImageX[0]) / plotScale, (ray.PosY - set.ImageY[0]) / plotScale,
                        passed ? colour : spot_frame::kBlack, tag, !passed});
    }
}

} // namespace orvex
