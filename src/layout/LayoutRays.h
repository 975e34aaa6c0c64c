#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "layout/LayoutGeometry.h"

#include <string>
#include <vector>

namespace orvex::layout {

/// The field of a fan of layout rays: an angle for an object at infinity, an object height for a
/// finite object (LensSystem.ObjectDistance not 0).
struct LayoutField {
    double angleRad = 0;
    double objectHeightMm = 0;
};

/// Where a layout ray ended.
enum class RayEnd {
    Image,   // on the paraxial image plane
    Stopped, // outside the clear aperture of `endSurface`, or on its obscuration ring
    Failed,  // missed `endSurface` or was totally reflected there (0: the start)
};

/// One intersection of a layout ray, in the frame of its surface (n + 1: the image plane).
struct LayoutRayPoint {
    int surface = 0;
    LayoutPoint local;
};

/// The path of one meridional ray from the vertex plane of surface 1.
struct LayoutRayPath {
    std::vector<LayoutRayPoint> points; // surfaces 1, 2, ... as far as the ray went, then the image
    RayEnd end = RayEnd::Image;
    int endSurface = 0;
};

/// True when a layout ray just traced at `surface` (in its frame) is stopped there: strictly outside
/// the semi-diameter, or on an obscuration screen between its inner radius and its semi-diameter.
/// Throws IndexOutOfRangeError.
bool LayoutRayStopped(const LensSystem& lens, int surface, double x, double y);

/// Traces the ray that starts at height startY (X = 0) on the vertex plane of surface 1 with the
/// field's direction (or from the object point) through every surface at wavelength 1 to the
/// paraxial image plane. With stopAtApertures a ray ends at the surface that stops it. A ray that
/// misses a surface or is totally reflected ends there; nothing throws for it.
LayoutRayPath TraceLayoutRay(const LensSystem& lens, const ParaxialData& paraxial, const LayoutField& field,
                             double startY, bool stopAtApertures);

/// Height (lens units) of the chief ray of the field on the vertex plane of surface 1, from the
/// entrance pupil. Throws DivisionByZeroError for a finite object on the entrance-pupil plane.
double ChiefHeightOnSurface1(const LensSystem& lens, const ParaxialData& paraxial, const LayoutField& field);

/// The 2m + 1 start heights of a fan, from centre + halfBeam down to centre - halfBeam in equal
/// steps; none when m is 0.
std::vector<double> FanStartHeights(double centre, double halfBeam, int m);

/// The note on the rays of a drawing that missed a surface or were totally reflected; empty when none did.
std::string FailedRaysNote(int failedRays);

} // namespace orvex::layout
