#pragma once
#include "core/LensSystem.h"
#include "core/TraceRay.h"

namespace orvex {

/// Moves the ray, held in the previous frame, into the frame of `surface` whose vertex lies at
/// Z = ray.Distance: its decentre and working tilts in the order of TiltOrder (0 acts as 1; an untilted
/// surface is only decentred; another order leaves a tilted surface untouched). Throws
/// IndexOutOfRangeError for a surface outside 0..125.
void EnterSurfaceFrame(TraceRay& ray, const LensSystem& lens, int surface);

/// Turns the frame of the tilted mirror `surface` just traced once more by its tilts, so that the
/// frames after it follow the reflected beam. Throws IndexOutOfRangeError for a surface outside 0..125.
void RotateAfterReflection(TraceRay& ray, const LensSystem& lens, int surface);

/// The inverse of EnterSurfaceFrame, for a ray going backwards: moves the ray, held in the frame of
/// `surface`, into the frame before it, about the vertex of `surface`; the step that follows, with
/// ray.Distance the negative of the thickness in front of `surface`, then carries it to the vertex before.
/// Throws IndexOutOfRangeError for a surface outside 0..125.
void LeaveSurfaceFrame(TraceRay& ray, const LensSystem& lens, int surface);

/// The inverse of RotateAfterReflection, for a ray that comes back to the tilted mirror `surface`: turns
/// the frame after the mirror back into the mirror's own, about the mirror's vertex at Z = ray.Distance
/// (the step that follows carries the ray there). Throws IndexOutOfRangeError for a surface outside
/// 0..125.
void UndoRotateAfterReflection(TraceRay& ray, const LensSystem& lens, int surface);

/// EnterSurfaceFrame for the image plane, element SurfaceCount + 1 of the decentre and tilt arrays.
void EnterImageFrame(TraceRay& ray, const LensSystem& lens);

} // namespace orvex
