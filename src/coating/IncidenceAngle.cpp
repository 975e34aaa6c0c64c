/*
 * Finds the steepest angle at which rays of the full field strike one surface. The
 * transmission-plot helpers fill a pupil lattice and give trace settings at the field's edge. Each
 * lattice ray is then traced through the system with a callback that runs once per surface it
 * passes. The callback marks the ray as clipped once any surface up to the target vignettes it,
 * and keeps the largest incidence angle among rays that arrive unclipped. The angle found is in
 * radians and is turned into degrees at the end.
 */
#include "coating/IncidenceAngle.h"

#include "base/Errors.h"
#include "core/MathRoutines.h"
#include "core/PupilRaySet.h"
#include "core/RealRayLoop.h"
#include "core/TraceRay.h"
#include "core/Vignetting.h"
#include "glassplots/SystemTransmission.h"

#include <algorithm>
#include <memory>

namespace orvex::coating {

std::optional<float> maxIncidenceAngle(const LensSystem& lens, const ParaxialData& paraxial, int surface) {
    if (surface < 1 || surface > lens.SurfaceCount)
        throw IndexOutOfRangeError("Invalid Surface Number");
    if (!(lens.BeamHalfDiam > 0))
        throw OrvexError("The entrance beam has no diameter");
    auto pupil = std::make_unique<PupilRaySet>();
    const int rays = glassplots::fillTransmissionPupil(lens.BeamHalfDiam, *pupil);

    TraceSettings settings = glassplots::transmissionFieldSettings(lens, paraxial.EntrancePupil, 4);
    if (lens.ObjectDistance != 0) {
        // The full field of a finite object is its object height, on the Y axis.
        settings.objectHeightMm = lens.ObjectHeight;
        settings.objectXMm = 0;
    }
    // Slot 0 holds 1 for the object space. Each surface index at the first wavelength is narrowed
    // to float before it is stored, so the trace sees single-precision indices.
    BoundedArray<double, 0, 102> index;
    index[0] = 1;
    for (int i = 1; i <= lens.SurfaceCount; ++i)
        index[i] = static_cast<float>(lens.IndexWL1[i]);

    float best = 0;
    bool reached = false;
    // The pupil arrays are indexed from 1 up to the count the fill returned.
    for (int k = 1; k <= rays; ++k) {
        TraceRay ray;
        bool stopped = false;
        int traced = 0;
        try {
            TraceThroughSystem(ray, lens, index, settings, pupil->PupilX[k], pupil->PupilY[k],
                               [&](int i, const TraceRay& r) {
                                   traced = i;
                                   if (i > surface)
                                       return;
                                   // Once set, `stopped` stays true, so a ray clipped at an
                                   // earlier surface is never counted at the target.
                                   stopped = stopped || IsVignetted(lens, i, r, kSpotVignettingMarginMm);
                                   if (i == surface && !stopped) {
                                       reached = true;
                                       best = std::max(best, static_cast<float>(ArcCos(r.CosIncidence)));
                                   }
                               });
        } catch (const RayFailureError&) {
            // Only a ray lost on its way to the surface concerns this command.
            if (traced < surface)
                throw;
        }
    }
    // Every ray was clipped on or before the surface, so there is no angle to report, as distinct
    // from an angle of 0.
    if (!reached)
        return std::nullopt;
    // For example, a best angle of 0.5236 rad gives about 30.0 degrees.
    return static_cast<float>(best * 180 / 3.14159265358979);
}

} // namespace orvex::coating
