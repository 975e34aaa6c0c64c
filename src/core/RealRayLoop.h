#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/TraceRay.h"

namespace orvex {

/// What a user of TraceThroughSystem chooses for its rays besides the index array and the start point.
struct TraceSettings {
    /// Entrance-pupil plane, in front of surface 1 (negative: behind it); the rays start there.
    double entrancePupilMm = 0;
    /// Object at infinity (LensSystem.ObjectDistance 0): the direction cosines of the beam.
    double beamL = 0;
    double beamM = 0;
    double beamN = 1;
    /// Finite object: the height of the object point on the Y axis.
    double objectHeightMm = 0;
    /// Finite object: the X of the object point, for a field off the Y-Z plane.
    double objectXMm = 0;
    /// False ends the ray after its step at the last surface.
    bool traceToImage = true;
    double imageRadiusMm = 0;   // 0 = plane
    double imageDistanceMm = 0; // from the last surface
};

namespace detail {
void startRay(TraceRay& ray, const LensSystem& lens, const TraceSettings& settings, double x, double y);
/// The step's radius, transfer and indices, and the ray brought into the frame of `surface`.
void enterSurface(TraceRay& ray, const LensSystem& lens, int surface, double indexBefore, double indexAfter);
/// The ray, in the frame of `surface`, intersected with it and refracted: spheres and obscuration screens
/// by the spherical step (screens by the aspheric one with screenAsAsphere, so that a screen carrying a
/// conic constant has that shape), conics and high-order surfaces by the aspheric one; any other type is
/// passed over.
void meetSurface(TraceRay& ray, const LensSystem& lens, int surface, bool screenAsAsphere = false);
void traceSurface(TraceRay& ray, const LensSystem& lens, int surface, double indexBefore, double indexAfter,
                  bool screenAsAsphere = false);
/// Whether `surface` is a tilted mirror, whose frame turns after it: the index changes sign there.
bool turnsAtMirror(const LensSystem& lens, int surface, double indexBefore, double indexAfter);
void rotateAfterMirror(TraceRay& ray, const LensSystem& lens, int surface, double indexBefore,
                       double indexAfter);
void traceImageStep(TraceRay& ray, const LensSystem& lens, const TraceSettings& settings);
} // namespace detail

/// Traces one real ray from (startX, startY) mm on the entrance-pupil plane through surfaces
/// 1..SurfaceCount with the signed indices `index` (any array indexed by surface; element 0 is not read,
/// object space being air), calling perSurface(surface, const TraceRay&) right after each surface step,
/// then, if settings.traceToImage, to the image surface, where `ray` holds the image point in the image
/// frame. With screenAsAsphere obscuration screens are met as aspheres (see detail::meetSurface). The design
/// is not changed. Throws RayMissError, TotalReflectionError (with the surface number; the image surface is
/// SurfaceCount + 1, the pupil-plane step 0), DivisionByZeroError, IndexOutOfRangeError.
template <typename Indices, typename PerSurface>
void TraceThroughSystem(TraceRay& ray, const LensSystem& lens, const Indices& index,
                        const TraceSettings& settings, double startX, double startY, PerSurface&& perSurface,
                        bool screenAsAsphere = false) {
    detail::startRay(ray, lens, settings, startX, startY);
    double before = 1.0;
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        const double after = index[i];
        detail::traceSurface(ray, lens, i, before, after, screenAsAsphere);
        perSurface(i, static_cast<const TraceRay&>(ray));
        detail::rotateAfterMirror(ray, lens, i, before, after);
        before = after;
    }
    if (settings.traceToImage)
        detail::traceImageStep(ray, lens, settings);
}

/// TraceThroughSystem with no per-surface work.
template <typename Indices>
void TraceThroughSystem(TraceRay& ray, const LensSystem& lens, const Indices& index,
                        const TraceSettings& settings, double startX, double startY) {
    TraceThroughSystem(ray, lens, index, settings, startX, startY, [](int, const TraceRay&) {});
}

/// The settings of the lens data update's rays: entrance pupil and full-field beam from `paraxial`,
/// object height LensSystem.ObjectHeight, image plane at ParaxialData.Bfl.
TraceSettings FullFieldSettings(const LensSystem& lens, const ParaxialData& paraxial);

/// The full-field chief ray from the centre of the entrance pupil to the paraxial image plane, traced with
/// LensSystem.IndexWL1; the image point is PosX, PosY (mm) of the returned ray. Throws as
/// TraceThroughSystem.
TraceRay TraceChiefRay(const LensSystem& lens, const ParaxialData& paraxial);

} // namespace orvex
