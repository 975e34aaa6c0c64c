#pragma once
#include "core/LensSystem.h"
#include "core/RealRayLoop.h"
#include "core/TraceRay.h"

namespace orvex {

/// True for wavelength 1, and for a wavelength k of 2..6 whose index after surface 1 is not 0. Throws
/// IndexOutOfRangeError for k outside 1..6.
bool wavelengthInUse(const LensSystem& lens, int k);

/// Returns a / b; throws DivisionByZeroError when b is 0, naming `what`.
double checkedDivide(double a, double b, const char* what);

/// Returns tan(arcsin v) = v / sqrt(1 - v^2), the slope of a ray whose direction cosine is v. Throws
/// RayMissError when |v| >= 1 (the ray runs across the axis).
double slopeOfCosine(double v);

/// Returns arcsin v as atan(v / sqrt(1 - v^2)), radians. Throws RayMissError when |v| >= 1.
double angleOfCosine(double v);

/// Throws OverflowError naming `what` when the value is not finite.
void requireFinite(double value, const char* what);

/// Puts the ray at (x, y) on the plane where it starts, with direction cosines (L, M, N).
inline void startRayAt(TraceRay& ray, double x, double y, double L, double M, double N) {
    ray.PosX = x;
    ray.PosY = y;
    ray.PosZ = 0;
    ray.DirL = L;
    ray.DirM = M;
    ray.DirN = N;
}

/// Carries the ray from the entrance-pupil plane over `distanceMm` to the vertex plane of surface 1, in
/// air. Throws as TraceSphere.
void stepToFirstVertex(TraceRay& ray, double distanceMm);

/// Traces a ray that stands on the vertex plane of surface 1 through surfaces 1..SurfaceCount with the
/// signed indices `index` (element 0 not read: object space is air), calling perSurface(surface, ray)
/// right after each surface step. A tilted mirror turns the following frames when wavelength 1's indices
/// change sign there, whichever wavelength is traced. Throws as TraceThroughSystem.
template <typename PerSurface>
void traceSurfaces(TraceRay& ray, const LensSystem& lens, const SurfaceIndices& index,
                   PerSurface&& perSurface) {
    double before = 1.0;
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        const double after = index[i];
        detail::traceSurface(ray, lens, i, before, after);
        perSurface(i, static_cast<const TraceRay&>(ray));
        detail::rotateAfterMirror(ray, lens, i, i == 1 ? 1.0 : lens.IndexWL1[i - 1], lens.IndexWL1[i]);
        before = after;
    }
}

/// traceSurfaces with no per-surface work.
inline void traceSurfaces(TraceRay& ray, const LensSystem& lens, const SurfaceIndices& index) {
    traceSurfaces(ray, lens, index, [](int, const TraceRay&) {});
}

/// Carries the ray from the last surface to the flat image plane `distanceMm` behind it, in the image
/// plane's frame; the image point is then (PosX, PosY). Throws as TraceSphere.
void traceToImagePlane(TraceRay& ray, const LensSystem& lens, double distanceMm);

} // namespace orvex
