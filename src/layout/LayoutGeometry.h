#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

namespace orvex::layout {

/// Pi as the layouts turn degrees into radians.
inline constexpr double kLayoutPi = 3.14159265358979;

/// A point of the layout frame, or of a surface's own frame: lens units.
struct LayoutPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

/// Where every surface and the image plane sit in the layout frame: the vertex of surface 1 at the
/// origin, Z along the axis of object space, Y meridional, X sagittal. Elements 1..n+1 are used,
/// n + 1 being the image plane placed at the paraxial back focal distance behind the last surface.
struct LayoutPlacement {
    int surfaceCount = 0;
    BoundedArray<double, 0, 125> VertexX;
    BoundedArray<double, 0, 125> VertexY;
    BoundedArray<double, 0, 125> VertexZ;
    BoundedArray<double, 0, 125> AxialStep; // Z advance from vertex i to vertex i + 1
    BoundedArray<double, 0, 125> AngleA;    // rad, orientation of surface i about X
    BoundedArray<double, 0, 125> AngleB;    // rad, about Y
};

/// The vertices and orientations of surfaces 1..n+1 from the thicknesses, decentres and working tilts:
/// a refracting surface turns the axis after it by its tilt, a mirror by twice its tilt, and each
/// surface is itself turned by its tilt once. A tilt order other than 2 places the decentre first.
/// Throws IndexOutOfRangeError for a surface count beyond the records.
LayoutPlacement PlaceSurfaceVertices(const LensSystem& lens, const ParaxialData& paraxial);

/// The point turned first about X by a, then about Y by b (radians): a surface's own frame into the
/// orientation of the layout frame.
LayoutPoint RotateToSurfaceTilt(double a, double b, const LayoutPoint& p);

/// A point given in the frame of `surface` (1..n+1), in the layout frame. Throws IndexOutOfRangeError.
LayoutPoint PlaceOnSurface(const LayoutPlacement& placement, int surface, const LayoutPoint& local);

/// True when the index changes sign at the surface: a mirror. Throws IndexOutOfRangeError.
bool IsMirror(const LensSystem& lens, int surface);

/// True when the medium after the surface is a glass (index neither +1 nor -1). Throws
/// IndexOutOfRangeError.
bool GlassAfter(const LensSystem& lens, int surface);

/// Sag (lens units) of the sphere of radius `radius` at height h; a flat surface gives 0. False when the
/// height lies beyond the sphere (|h| > |radius|), the sag then being left as it was.
bool SphereSag(double radius, double h, double& sag);

} // namespace orvex::layout
