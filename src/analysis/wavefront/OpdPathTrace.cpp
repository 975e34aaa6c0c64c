/*
 * Supplies the single-ray parts of the OPD traces: a paraxial y-u trace for the exit pupil, and a
 * real-ray trace from the entrance-pupil plane that sums optical path surface by surface. It also
 * gives the batch settings and options that match that trace, a loader for batch results, and the
 * reference sphere with its intersections. A caller traces the chief ray with traceExitRay, passes
 * the same TraceRay to referenceSphereOfChief, then measures each other ray with tailLength. Every
 * zero divisor raises DivisionByZeroError with a reason the caller may word.
 */
#include "analysis/wavefront/OpdPathTrace.h"

#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/SkewTrace.h"
#include "core/Vignetting.h"

#include <cmath>

namespace orvex::wavefront {

namespace {

double quotient(double numerator, double denominator, const char* what) {
    // An exact zero throws instead of letting an infinity or NaN run on into the result.
    if (denominator == 0)
        throw DivisionByZeroError(what);
    return numerator / denominator;
}

} // namespace

double paraxialExitPupil(const LensSystem& lens, const SurfaceIndices& index, double y1, double u1,
                         const OpdTraceTexts& texts) {
    double y = y1;
    double u = u1;
    double yLast = y1;
    for (int k = 1; k <= lens.SurfaceCount; ++k) {
        const double before = index[k - 1];
        const double after = index[k];
        // yLast is the height at surface k before the transfer, so after the loop it is the height
        // at the last surface and u the slope leaving it.
        yLast = y;
        u = quotient(u * before, after, "Index 0 in the paraxial exit-pupil trace") -
            quotient((after - before) * y, after * lens.Radius[k], texts.paraxialRadiusZero);
        y = y + u * lens.Thickness[k];
    }
    // The pupil is where the height reaches 0: yLast = 2, u = -0.1 put it 20 mm beyond the last
    // vertex.
    return quotient(-yLast, u, texts.paraxialParallelExit);
}

bool traceExitRay(TraceRay& ray, const LensSystem& lens, const SurfaceIndices& index,
                  const OpdRayStart& start, double x, double y, bool aperture, ExitRay& out,
                  const OpdTraceTexts& texts) {
    const double O = lens.ObjectDistance;
    const double EP = start.entrancePupilMm;
    ray.PosX = x;
    ray.PosY = y;
    ray.PosZ = 0;
    const double dy = y - start.objectHeightMm;
    const double dx = x - start.objectXMm;
    if (O == 0) {
        ray.DirL = start.beamL;
        ray.DirM = start.beamM;
        ray.DirN = start.beamN;
    } else {
        // For a finite object the direction runs from the object point to the start point;
        // objectPath is first that length, then replaced below when the start plane is not the
        // vertex plane.
        const double toPupil = O - EP;
        const double g = std::sqrt(dx * dx + dy * dy + toPupil * toPupil);
        ray.DirN = quotient(toPupil, g, "The object point lies on the entrance-pupil plane");
        ray.DirM = dy / g;
        ray.DirL = dx / g;
        out.objectPath = g;
    }
    // A non-zero EP moves the ray through a plane in air from the pupil plane to surface 1's
    // vertex plane, where the path sum starts.
    if (EP != 0) {
        ray.IndexBefore = 1;
        ray.IndexAfter = 1;
        ray.Radius = 0;
        ray.Distance = EP;
        TraceSphere(ray, 0);
        if (O != 0) {
            const double dyOnVertex = ray.PosY - start.objectHeightMm;
            const double dxOnVertex = ray.PosX - start.objectXMm;
            out.objectPath = std::sqrt(dxOnVertex * dxOnVertex + dyOnVertex * dyOnVertex + O * O);
        }
    }

    double path = 0;
    for (int k = 1; k <= lens.SurfaceCount; ++k) {
        detail::enterSurface(ray, lens, k, index[k - 1], index[k]);
        const double z0 = ray.PosZ;
        const double n0 = ray.DirN;
        detail::meetSurface(ray, lens, k);
        // Each step's geometric length is its axial travel over the direction cosine: Distance 5,
        // z0 0, PosZ 0.1, n0 0.99 give 5.15, multiplied by the index before the surface.
        path += index[k - 1] * quotient(ray.Distance - z0 + ray.PosZ, n0, texts.rayParallelToVertexPlane);
        if (!start.apertureAfterMirrorTurn && aperture && IsVignetted(lens, k, ray))
            return false;
        // Mirror signs come from wavelength 1's indices, with object space taken as 1, whatever
        // `index` holds.
        detail::rotateAfterMirror(ray, lens, k, k == 1 ? 1.0 : lens.IndexWL1[k - 1], lens.IndexWL1[k]);
        if (start.apertureAfterMirrorTurn && aperture && IsVignetted(lens, k, ray))
            return false;
    }
    out.opticalPath = path;
    out.x = ray.PosX;
    out.y = ray.PosY;
    out.z = ray.PosZ;
    out.l = ray.DirL;
    out.m = ray.DirM;
    out.n = ray.DirN;
    return true;
}

TraceSettings exitRaySettings(const OpdRayStart& start) {
    TraceSettings trace;
    trace.entrancePupilMm = start.entrancePupilMm;
    trace.beamL = start.beamL;
    trace.beamM = start.beamM;
    trace.beamN = start.beamN;
    trace.objectHeightMm = start.objectHeightMm;
    trace.objectXMm = start.objectXMm;
    // The batch stops at the last surface, as traceExitRay does.
    trace.traceToImage = false;
    return trace;
}

BatchTraceOptions exitRayOptions() {
    BatchTraceOptions options;
    options.stopAtAperture = true;
    options.objectSpaceIndexFromArray = true;
    options.mirrorSignsFromWavelength1 = true;
    options.opticalPath = true;
    return options;
}

bool loadExitRay(const BatchRays& rays, std::size_t j, ExitRay& out) {
    // A stopped ray leaves `out` untouched.
    if (rays.stopped(j))
        return false;
    out.opticalPath = rays.path[j];
    out.objectPath = rays.objectPath[j];
    out.x = rays.x[j];
    out.y = rays.y[j];
    out.z = rays.z[j];
    out.l = rays.l[j];
    out.m = rays.m[j];
    out.n = rays.n[j];
    return true;
}

double ReferenceSphere::toPupilPlane(const ExitRay& r) const {
    return quotient(exitPupilMm - r.z, r.n, "A ray runs parallel to the exit-pupil plane");
}

double ReferenceSphere::tailLength(const ExitRay& r) const {
    // The ray is first moved to the pupil plane, where the sphere passes through the axial point.
    const double toPupil = toPupilPlane(r);
    const double xp = r.x + toPupil * r.l;
    const double yp = r.y + toPupil * r.m;
    const double zc = centreZ + imageDistanceMm - exitPupilMm;
    const double a = r.l * r.l + r.m * r.m + r.n * r.n;
    // Solving |P + t d - C|^2 = |C|^2 with P on the pupil plane and C the centre measured from the
    // axial pupil point cancels |C|^2, so c has no centre-squared terms.
    const double b = 2 * (r.l * (xp - centreX) + r.m * (yp - centreY) - r.n * zc);
    const double c = xp * xp + yp * yp - 2 * centreY * yp - 2 * centreX * xp;
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        throw RayMissError("A ray misses the reference sphere");
    const double root = std::sqrt(discriminant);
    // The root is the intersection nearer the pupil plane: the smaller t when the image lies
    // beyond the pupil, the larger otherwise.
    const double t = imageDistanceMm >= exitPupilMm ? (-b - root) / (2 * a) : (-b + root) / (2 * a);
    return toPupil + t;
}

ReferenceSphere referenceSphereOfChief(TraceRay& ray, const LensSystem& lens, double exitPupilMm,
                                       double imageDistanceMm, double imageRadiusMm) {
    TraceSettings image;
    image.imageRadiusMm = imageRadiusMm;
    image.imageDistanceMm = imageDistanceMm;
    detail::traceImageStep(ray, lens, image);
    const int n = lens.SurfaceCount;
    const double tiltA = lens.WorkTiltA[n + 1];
    const double tiltB = lens.WorkTiltB[n + 1];
    ReferenceSphere sphere;
    sphere.exitPupilMm = exitPupilMm;
    sphere.imageDistanceMm = imageDistanceMm;
    // The image point is projected through the image surface's working tilts A about X and B about
    // Y.
    sphere.centreX = std::cos(tiltB) * ray.PosX;
    sphere.centreY = std::cos(tiltA) * ray.PosY;
    sphere.centreZ = std::sin(tiltA) * ray.PosY + ray.PosZ;
    return sphere;
}

} // namespace orvex::wavefront
