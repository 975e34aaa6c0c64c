#pragma once
#include "analysis/geometric/TraceSetup.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/PupilRaySet.h"

#include <cstdint>
#include <vector>

namespace orvex {

/// One image point of a spot diagram, in picture units from the spot's reference point (y upwards).
struct SpotDot {
    double x = 0;
    double y = 0;
    std::int32_t colour = 0; // RGB; black for a vignetted ray
    std::int8_t wavelength = 0;
    bool vignetted = false;
};

/// Traces pupil samples 0..set.Count of `set` at the wavelength prepared in `setup` (working indices,
/// colour, weight, chief direction, field height, image surface) to the image surface, and appends one
/// dot per ray reaching it, tagged `wavelength`, at its offset from the reference point divided by
/// plotScale (mm per picture unit). A ray stopped by a semi-diameter (0.1 mm margin) or an obscuration
/// screen is traced on and counted in set.VignettedCount; one that then misses a later surface is
/// dropped, still counted. Passed rays go to set.PassedCount, set.ImageY/ImageX and set.Weight; the first
/// ray to reach the image surface in a run becomes the reference point, element 0. The caller resets
/// the counters before the first wavelength of a run. Throws RayMissError or TotalReflectionError for an
/// unvignetted ray that fails, DivisionByZeroError, IndexOutOfRangeError past 32000 stored rays.
void TraceDetailedSpotRays(const LensSystem& lens, const ParaxialData& paraxial, const TraceSetup& setup,
                           int wavelength, float plotScale, PupilRaySet& set, std::vector<SpotDot>& dots);

} // namespace orvex
