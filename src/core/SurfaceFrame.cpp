/*
 * Moves a ray between the coordinate frames of consecutive surfaces. Entering a surface subtracts
 * its decentre and turns the frame by its working tilts, A about X and B about Y, around the
 * vertex at Z = ray.Distance, in the order TiltOrder picks. The leave and undo functions apply the
 * opposite angles in reverse order for rays going backwards. The two reflection functions turn the
 * frame once more after a tilted mirror and back again. All of them read LensSystem's per-surface
 * arrays and change only the ray's position and direction.
 */
#include "core/SurfaceFrame.h"

#include <cmath>

namespace orvex {

namespace {

// Both rotations change coordinates into a frame turned by the angle in the right-handed sense,
// about an axis through (0, 0, centre).
void rotateAboutX(TraceRay& ray, double a, double centre) {
    // Z is taken relative to centre, so the axis passes through it. Example: a = 90 degrees turns
    // direction (0, 0, 1) into M = 1, N = 0.
    const double ca = std::cos(a), sa = std::sin(a);
    const double y = ray.PosY, dz = ray.PosZ - centre, m = ray.DirM, n = ray.DirN;
    ray.PosY = y * ca + dz * sa;
    ray.PosZ = centre + dz * ca - y * sa;
    ray.DirM = m * ca + n * sa;
    ray.DirN = n * ca - m * sa;
}

void rotateAboutY(TraceRay& ray, double b, double centre) {
    const double cb = std::cos(b), sb = std::sin(b);
    const double x = ray.PosX, dz = ray.PosZ - centre, l = ray.DirL, n = ray.DirN;
    ray.PosX = x * cb - dz * sb;
    ray.PosZ = centre + dz * cb + x * sb;
    ray.DirL = l * cb - n * sb;
    ray.DirN = n * cb + l * sb;
}

enum class Order { DecentreFirst, TiltFirst, None };

// The order code is a float compared exactly: 0 and 1 mean decentre then tilt, 2 means tilt then
// decentre, and anything else means neither.
Order tiltOrder(float order) {
    if (order == 0 || order == 1)
        return Order::DecentreFirst;
    if (order == 2)
        return Order::TiltFirst;
    return Order::None;
}

void enterFrame(TraceRay& ray, const LensSystem& lens, int element) {
    const double a = lens.WorkTiltA[element];
    const double b = lens.WorkTiltB[element];
    const double decentreX = lens.DecenterX[element];
    const double decentreY = lens.DecenterY[element];
    auto decentre = [&] {
        ray.PosX -= decentreX;
        ray.PosY -= decentreY;
    };
    // An untilted surface is decentred without consulting TiltOrder, so an unknown order code
    // leaves only tilted surfaces untouched.
    if (a == 0 && b == 0) {
        decentre();
        return;
    }
    // The rotations pivot on this surface's vertex, which lies at Z = Distance in the incoming
    // frame.
    const double d = ray.Distance;
    switch (tiltOrder(lens.TiltOrder[element])) {
    case Order::DecentreFirst:
        decentre();
        if (a != 0)
            rotateAboutX(ray, a, d);
        if (b != 0)
            rotateAboutY(ray, b, d);
        break;
    // Tilt-first turns B before A, the reverse of the decentre-first order, and decentres in the
    // turned frame.
    case Order::TiltFirst:
        if (b != 0)
            rotateAboutY(ray, b, d);
        if (a != 0)
            rotateAboutX(ray, a, d);
        decentre();
        break;
    case Order::None:
        break;
    }
}

} // namespace

void EnterSurfaceFrame(TraceRay& ray, const LensSystem& lens, int surface) {
    enterFrame(ray, lens, surface);
}

// The extra turn pivots about Z = 0, the mirror's vertex in its own frame, with the angles in the
// same order as on entering.
void RotateAfterReflection(TraceRay& ray, const LensSystem& lens, int surface) {
    const double a = lens.WorkTiltA[surface];
    const double b = lens.WorkTiltB[surface];
    switch (tiltOrder(lens.TiltOrder[surface])) {
    case Order::DecentreFirst:
        if (a != 0)
            rotateAboutX(ray, a, 0);
        if (b != 0)
            rotateAboutY(ray, b, 0);
        break;
    case Order::TiltFirst:
        if (b != 0)
            rotateAboutY(ray, b, 0);
        if (a != 0)
            rotateAboutX(ray, a, 0);
        break;
    case Order::None:
        break;
    }
}

// Each branch undoes enterFrame in reverse: the angles are negated, the decentre is added back,
// and the pivot is Z = 0 because the ray is held in the surface's own frame.
void LeaveSurfaceFrame(TraceRay& ray, const LensSystem& lens, int surface) {
    const double a = lens.WorkTiltA[surface];
    const double b = lens.WorkTiltB[surface];
    const double decentreX = lens.DecenterX[surface];
    const double decentreY = lens.DecenterY[surface];
    auto decentre = [&] {
        ray.PosX += decentreX;
        ray.PosY += decentreY;
    };
    if (a == 0 && b == 0) {
        decentre();
        return;
    }
    switch (tiltOrder(lens.TiltOrder[surface])) {
    case Order::DecentreFirst:
        if (b != 0)
            rotateAboutY(ray, -b, 0);
        if (a != 0)
            rotateAboutX(ray, -a, 0);
        decentre();
        break;
    case Order::TiltFirst:
        decentre();
        if (a != 0)
            rotateAboutX(ray, -a, 0);
        if (b != 0)
            rotateAboutY(ray, -b, 0);
        break;
    case Order::None:
        break;
    }
}

// This pivots at Z = Distance, not 0, because the ray is still in the frame after the mirror, and
// the next step carries it to that vertex.
void UndoRotateAfterReflection(TraceRay& ray, const LensSystem& lens, int surface) {
    const double a = lens.WorkTiltA[surface];
    const double b = lens.WorkTiltB[surface];
    const double d = ray.Distance;
    switch (tiltOrder(lens.TiltOrder[surface])) {
    case Order::DecentreFirst:
        if (b != 0)
            rotateAboutY(ray, -b, d);
        if (a != 0)
            rotateAboutX(ray, -a, d);
        break;
    case Order::TiltFirst:
        if (a != 0)
            rotateAboutX(ray, -a, d);
        if (b != 0)
            rotateAboutY(ray, -b, d);
        break;
    case Order::None:
        break;
    }
}

// The image surface is stored one element past the last surface.
void EnterImageFrame(TraceRay& ray, const LensSystem& lens) {
    enterFrame(ray, lens, lens.SurfaceCount + 1);
}

} // namespace orvex
