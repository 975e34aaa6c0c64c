#pragma once
#include "core/BatchTrace.h"
#include "core/LensSystem.h"
#include "core/TraceRay.h"

namespace orvex::wavefront {

/// Where the rays of an OPD trace start: the entrance-pupil plane EP mm in front of surface 1, and
/// either the beam direction (object at infinity) or the object point's height (finite object at
/// LensSystem.ObjectDistance).
struct OpdRayStart {
    double entrancePupilMm = 0;
    double beamL = 0;
    double beamM = 0;
    double beamN = 1;
    double objectHeightMm = 0;
    double objectXMm = 0; // the object point's X, finite object
    // The aperture test at a tilted mirror on the coordinates after its frame has turned.
    bool apertureAfterMirrorTurn = false;
};

/// A ray as it leaves the last surface: its optical path from the vertex plane of surface 1, its path
/// from a finite object point to that plane, and its position and direction in the last surface's frame.
struct ExitRay {
    double opticalPath = 0;
    double objectPath = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    double l = 0;
    double m = 0;
    double n = 1;
};

/// The reasons the OPD traces below give for a division by zero of their own; a caller may word them as
/// it has always shown them.
struct OpdTraceTexts {
    const char* rayParallelToVertexPlane = "A ray runs parallel to a vertex plane";
    const char* paraxialRadiusZero = "Radius 0 in the paraxial exit-pupil trace";
    const char* paraxialParallelExit = "The paraxial chief ray leaves the last surface parallel to the axis";
};

/// Distance (mm) from the last surface's vertex to the paraxial exit pupil: a y-u trace of the ray of
/// height y1 and slope u1 at surface 1 with the signed indices `index` (element 0 object space), the
/// pupil being where it crosses the axis after the last surface. Throws DivisionByZeroError for an index
/// or radius of 0, or a ray that leaves parallel to the axis.
double paraxialExitPupil(const LensSystem& lens, const SurfaceIndices& index, double y1, double u1,
                         const OpdTraceTexts& texts = {});

/// Traces the ray from (x, y) on the entrance-pupil plane through every surface with the signed indices
/// `index` (element 0 is object space) and sums its optical path from the vertex plane of surface 1.
/// With `aperture`, a ray stopped by a semi-diameter (0.1 mm margin) or an obscuration screen's annulus
/// ends there and the call returns false. Throws RayMissError, TotalReflectionError, DivisionByZeroError.
bool traceExitRay(TraceRay& ray, const LensSystem& lens, const SurfaceIndices& index,
                  const OpdRayStart& start, double x, double y, bool aperture, ExitRay& out,
                  const OpdTraceTexts& texts = {});

/// The start of traceExitRay's rays as a batch trace takes it: to the last surface, no image step.
TraceSettings exitRaySettings(const OpdRayStart& start);

/// The batch options under which BatchTracer gives traceExitRay's numbers with `aperture` on.
BatchTraceOptions exitRayOptions();

/// Ray j of a batch traced with exitRayOptions() into `out`; false when an aperture stopped it. The ray
/// must not be one the batch marked failed.
bool loadExitRay(const BatchRays& rays, std::size_t j, ExitRay& out);

/// The reference sphere of an OPD: centred on the chief ray's image point and passing through the axial
/// point of the exit pupil, all in the last surface's frame.
struct ReferenceSphere {
    double exitPupilMm = 0;     // XP from the last vertex
    double imageDistanceMm = 0; // D, from the last vertex to the image surface
    double centreX = 0;
    double centreY = 0;
    double centreZ = 0; // of the chief's image point in its frame, before adding D

    /// The ray's path (in lens units along its stored direction) from the last surface to the sphere:
    /// to the exit-pupil plane, then to the nearer intersection with the sphere. Throws RayMissError when
    /// the ray misses the sphere and DivisionByZeroError when it runs parallel to the pupil plane.
    double tailLength(const ExitRay& ray) const;
    /// The ray's path from the last surface to the exit-pupil plane alone. Throws DivisionByZeroError
    /// when it runs parallel to that plane.
    double toPupilPlane(const ExitRay& ray) const;
};

/// Traces the chief ray already brought to the last surface (`ray`, leaving as `exit`) on to the image
/// surface of radius imageRadiusMm at imageDistanceMm and returns the reference sphere about its image
/// point, with the image plane's working tilts applied to that point. Throws as the kernel.
ReferenceSphere referenceSphereOfChief(TraceRay& ray, const LensSystem& lens, double exitPupilMm,
                                       double imageDistanceMm, double imageRadiusMm);

} // namespace orvex::wavefront
