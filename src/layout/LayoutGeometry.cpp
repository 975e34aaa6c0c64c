/*
 * Places the surfaces in the layout frame and answers small geometric questions about them.
 * PlaceSurfaceVertices walks the surfaces once, carrying the axis direction as two angles, and
 * stores each vertex and orientation. PlaceOnSurface then uses those stored values, through
 * RotateToSurfaceTilt, to carry any surface-frame point into the layout frame.
 */
#include "layout/LayoutGeometry.h"

#include <cmath>

namespace orvex::layout {

namespace {

int sign(double value) {
    return (value > 0) - (value < 0);
}

} // namespace

LayoutPlacement PlaceSurfaceVertices(const LensSystem& lens, const ParaxialData& paraxial) {
    LayoutPlacement p;
    const int n = lens.SurfaceCount;
    p.surfaceCount = n;
    p.VertexX[1] = lens.DecenterX[1];
    p.VertexY[1] = lens.DecenterY[1];
    // a and b carry the axis direction after each surface. Each surface faces the incoming axis
    // turned by its own tilt once, and the outgoing axis turns once more for a refracting surface
    // and twice for a mirror. For example, a mirror tilted 0.1 rad turns the axis by -0.2.
    double a = 0, b = 0;
    for (int i = 1; i <= n; ++i) {
        const double tiltA = lens.WorkTiltA[i];
        const double tiltB = lens.WorkTiltB[i];
        const double turns = IsMirror(lens, i) ? 2.0 : 1.0;
        p.AngleA[i] = a - tiltA;
        p.AngleB[i] = b - tiltB;
        a -= turns * tiltA;
        b -= turns * tiltB;

        // The image plane lies at the paraxial back focus; the design's last thickness stays 0.
        const double t = i == n ? paraxial.Bfl : lens.Thickness[i];
        const double dy = lens.DecenterY[i + 1];
        const double dx = lens.DecenterX[i + 1];
        double aY = a, aX = b;
        // With tilt order 2, the next surface's decentre runs along that surface's own tilted
        // axes. Otherwise it runs along the untilted axis after surface i.
        if (lens.TiltOrder[i + 1] == 2) {
            aY = a - lens.WorkTiltA[i + 1];
            aX = b - lens.WorkTiltB[i + 1];
        }
        // The thickness runs along the turned axis, and the decentre is added across it. With no
        // tilts, a thickness of 5 gives an axial step of 5.
        p.VertexY[i + 1] = p.VertexY[i] + t * std::sin(a) + dy * std::cos(aY);
        const double s = t * std::cos(a) - dy * std::sin(aY);
        p.VertexX[i + 1] = p.VertexX[i] + s * std::sin(b) + dx * std::cos(aX);
        p.AxialStep[i] = s * std::cos(b) + dx * std::sin(aX);
    }
    p.AngleA[n + 1] = a - lens.WorkTiltA[n + 1];
    p.AngleB[n + 1] = b - lens.WorkTiltB[n + 1];
    p.VertexZ[1] = 0;
    // Z is summed only after all steps are known, starting from vertex 1 at 0.
    for (int i = 1; i <= n; ++i)
        p.VertexZ[i + 1] = p.VertexZ[i] + p.AxialStep[i];
    return p;
}

LayoutPoint RotateToSurfaceTilt(double a, double b, const LayoutPoint& p) {
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    LayoutPoint r;
    // Turns by a about X first, then by b about Y, the order PlaceOnSurface relies on.
    r.y = ca * p.y + sa * p.z;
    const double t = ca * p.z - sa * p.y;
    r.x = cb * p.x - sb * t;
    r.z = cb * t + sb * p.x;
    return r;
}

LayoutPoint PlaceOnSurface(const LayoutPlacement& placement, int surface, const LayoutPoint& local) {
    LayoutPoint r = RotateToSurfaceTilt(placement.AngleA[surface], placement.AngleB[surface], local);
    r.x += placement.VertexX[surface];
    r.y += placement.VertexY[surface];
    r.z += placement.VertexZ[surface];
    return r;
}

bool IsMirror(const LensSystem& lens, int surface) {
    // Reads index surface - 1, so surface must be at least 1. After a mirror the indices are
    // negative.
    return sign(lens.IndexWL1[surface - 1]) != sign(lens.IndexWL1[surface]);
}

bool GlassAfter(const LensSystem& lens, int surface) {
    const double index = lens.IndexWL1[surface];
    // A negative glass index such as -1.5, after a mirror, also counts as glass.
    return index != 1 && index != -1;
}

bool SphereSag(double radius, double h, double& sag) {
    const double d = radius * radius - h * h;
    if (d < 0)
        return false;
    // R = 10 and h = 6 give d = 64 and a sag of 2; R = -10 gives -2. h = |R| gives a sag of R, a
    // hemisphere.
    if (radius > 0)
        sag = radius - std::sqrt(d);
    else if (radius < 0)
        sag = radius + std::sqrt(d);
    else
        sag = 0;
    return true;
}

} // namespace orvex::layout
