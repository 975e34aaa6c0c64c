/*
 * Per-ray steps for the real skew trace, plus the full-field TraceSettings for a chief ray.
 * startRay places the ray on the pupil plane and sets its direction. traceSurface fills the
 * surface's radius, transfer and indices, enters its frame and runs the sphere or asphere step.
 * rotateAfterMirror turns the frame after a tilted mirror, and traceImageStep ends on the image
 * surface. State passes between steps only through TraceRay's fields, so enterSurface must fill
 * Radius, Distance and the indices before meetSurface traces.
 */
#include "core/RealRayLoop.h"

#include "base/Errors.h"
#include "core/SkewTrace.h"
#include "core/SurfaceFrame.h"

#include <cmath>

namespace orvex::detail {

namespace {
int sign(double value) {
    return (value > 0) - (value < 0);
}
} // namespace

void startRay(TraceRay& ray, const LensSystem& lens, const TraceSettings& settings, double x, double y) {
    ray.PosX = x;
    ray.PosY = y;
    ray.PosZ = 0;
    const double E = settings.entrancePupilMm;
    // At infinity every ray shares the full-field beam direction. For a finite object, each ray
    // points from the object point (objectXMm, objectHeightMm), ObjectDistance - E in front of the
    // pupil plane, to (x, y).
    if (lens.ObjectDistance == 0) {
        ray.DirL = settings.beamL;
        ray.DirM = settings.beamM;
        ray.DirN = settings.beamN;
    } else {
        const double toPupil = lens.ObjectDistance - E;
        const double dx = x - settings.objectXMm;
        const double dy = y - settings.objectHeightMm;
        const double P = std::sqrt(dx * dx + dy * dy + toPupil * toPupil);
        if (P == 0)
            throw DivisionByZeroError("The object point lies on the entrance-pupil plane");
        ray.DirN = toPupil / P;
        ray.DirM = dy / P;
        ray.DirL = dx / P;
        ray.ObjectPath = P;
    }
    // With both indices 1 the step cannot refract, so only the transfer over E acts. With E = 0
    // the ray already lies on surface 1's vertex plane.
    if (E != 0) {
        ray.Distance = E;
        ray.IndexBefore = 1;
        ray.IndexAfter = 1;
        ray.Radius = 0;
        TraceSphere(ray, 0);
    }
}

void enterSurface(TraceRay& ray, const LensSystem& lens, int surface, double indexBefore, double indexAfter) {
    ray.Radius = lens.Radius[surface];
    // The transfer before surface 1 is 0: the ray already lies on its vertex plane.
    ray.Distance = surface == 1 ? 0.0 : lens.Thickness[surface - 1];
    ray.IndexBefore = indexBefore;
    ray.IndexAfter = indexAfter;
    EnterSurfaceFrame(ray, lens, surface);
}

void meetSurface(TraceRay& ray, const LensSystem& lens, int surface, bool screenAsAsphere) {
    ray.A4 = lens.A4[surface];
    ray.A6 = lens.A6[surface];
    ray.A8 = lens.A8[surface];
    ray.Conic = lens.Conic[surface];
    const float type = lens.SurfaceType[surface];
    const bool screen = type == surface_type::ObsScreen;
    // A screen goes through the sphere step unless screenAsAsphere is set. Types outside 1..4 get
    // no intersection step, although enterSurface has already run for them.
    if (type == surface_type::Sphere || (screen && !screenAsAsphere))
        TraceSphere(ray, surface);
    else if (type == surface_type::Conic || type == surface_type::HighOrder || screen)
        TraceAsphere(ray, surface);
}

void traceSurface(TraceRay& ray, const LensSystem& lens, int surface, double indexBefore, double indexAfter,
                  bool screenAsAsphere) {
    enterSurface(ray, lens, surface, indexBefore, indexAfter);
    meetSurface(ray, lens, surface, screenAsAsphere);
}

bool turnsAtMirror(const LensSystem& lens, int surface, double indexBefore, double indexAfter) {
    // A mirror shows as a sign change in the indices, e.g. 1.5 before and -1 after, and an index
    // of 0 differs in sign from either. The frame turns only when the mirror is tilted.
    return sign(indexBefore) != sign(indexAfter) &&
           (lens.WorkTiltA[surface] != 0 || lens.WorkTiltB[surface] != 0);
}

void rotateAfterMirror(TraceRay& ray, const LensSystem& lens, int surface, double indexBefore,
                       double indexAfter) {
    if (turnsAtMirror(lens, surface, indexBefore, indexAfter))
        RotateAfterReflection(ray, lens, surface);
}

void traceImageStep(TraceRay& ray, const LensSystem& lens, const TraceSettings& settings) {
    // Whatever array the surfaces were traced with, the image step takes its index from wavelength 1:
    // only its sign could matter to a step without refraction.
    const double index = lens.IndexWL1[lens.SurfaceCount];
    ray.Radius = settings.imageRadiusMm;
    ray.IndexBefore = index;
    ray.IndexAfter = index;
    ray.Distance = settings.imageDistanceMm;
    EnterImageFrame(ray, lens);
    // The image step is numbered SurfaceCount + 1, the image plane's element in the decentre and
    // tilt arrays.
    TraceSphere(ray, lens.SurfaceCount + 1);
}

} // namespace orvex::detail

namespace orvex {

TraceSettings FullFieldSettings(const LensSystem& lens, const ParaxialData& paraxial) {
    TraceSettings settings;
    settings.entrancePupilMm = paraxial.EntrancePupil;
    settings.beamL = paraxial.BeamL;
    settings.beamM = paraxial.BeamM;
    settings.beamN = paraxial.BeamN;
    settings.objectHeightMm = lens.ObjectHeight;
    settings.imageRadiusMm = 0;
    // The image step lies Bfl past the last surface, on the paraxial image plane. objectXMm stays
    // as TraceSettings initialises it.
    settings.imageDistanceMm = paraxial.Bfl;
    return settings;
}

TraceRay TraceChiefRay(const LensSystem& lens, const ParaxialData& paraxial) {
    TraceRay ray;
    // Pupil coordinates (0, 0) give the ray through the pupil centre at wavelength 1, the
    // full-field chief ray.
    TraceThroughSystem(ray, lens, lens.IndexWL1, FullFieldSettings(lens, paraxial), 0.0, 0.0);
    return ray;
}

} // namespace orvex
