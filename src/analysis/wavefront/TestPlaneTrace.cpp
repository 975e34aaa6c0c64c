/*
 * Traces single rays of the axial beam through a lens to a flat plane a chosen distance behind the
 * last surface, reporting where each ray crosses and whether a surface vignetted it. The
 * constructor fixes one wavelength's indices, and each trace call reuses them.
 */
#include "analysis/wavefront/TestPlaneTrace.h"

#include "analysis/geometric/TraceSetup.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

namespace orvex::wavefront {

TestPlaneTracer::TestPlaneTracer(const LensSystem& lens, const ParaxialData& paraxial, int w,
                                 double testDistanceMm)
    : m_lens(lens), m_entrancePupil(paraxial.EntrancePupil), m_testDistance(testDistanceMm) {
    const SurfaceIndices& design = wavelengthIndices(lens, w);
    // Slot 0 is object space with index 1; surfaces 1..SurfaceCount take the chosen wavelength's
    // indices narrowed to float.
    m_index[0] = 1;
    for (int k = 1; k <= lens.SurfaceCount; ++k)
        m_index[k] = static_cast<float>(design[k]);
}

TestPlaneHit TestPlaneTracer::trace(double x, double y) const {
    // The beam of the axial image: parallel to the axis, or from the object point on the axis.
    TraceSettings settings;
    settings.entrancePupilMm = m_entrancePupil;
    settings.beamL = 0;
    settings.beamM = 0;
    settings.beamN = 1;
    settings.objectHeightMm = 0;
    settings.imageRadiusMm = 0;
    settings.imageDistanceMm = m_testDistance;
    bool blocked = false;
    TraceRay ray;
    TraceThroughSystem(ray, m_lens, m_index, settings, x, y, [&](int surface, const TraceRay& r) {
        // Vignetting never stops the trace, and once any surface blocks the ray, blocked stays
        // true.
        blocked = blocked || IsVignetted(m_lens, surface, r);
    });
    return {ray.PosX, ray.PosY, blocked};
}

double testPlaneDistance(double typedMm, const ParaxialData& paraxial) {
    // Only an exact 0 selects the paraxial back focal length.
    return typedMm == 0 ? paraxial.Bfl : typedMm;
}

} // namespace orvex::wavefront
