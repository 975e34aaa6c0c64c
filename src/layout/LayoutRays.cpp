/*
 * Traces the real rays of a layout fan and prepares their inputs and notes. TraceLayoutRay drives
 * the real-ray steps surface by surface and records each intersection in that surface's own frame.
 * It ends the path at the image plane, at an aperture when asked, or at the surface where tracing
 * throws. ChiefHeightOnSurface1 and FanStartHeights give start heights on the vertex plane of
 * surface 1.
 */
#include "layout/LayoutRays.h"

#include "base/Errors.h"
#include "core/RealRayLoop.h"

#include <cmath>

namespace orvex::layout {

bool LayoutRayStopped(const LensSystem& lens, int surface, double x, double y) {
    const double r2 = x * x + y * y;
    const double sd = lens.SemiDiam[surface];
    // A screen stops rays strictly between its inner radius and its semi-diameter. With SD 10 and
    // inner 3, r = 5 stops, while r = 2 and r = 12 pass.
    if (lens.SurfaceType[surface] == surface_type::ObsScreen)
        return lens.ObsInner[surface] < std::sqrt(r2) && r2 < sd * sd;
    return r2 > sd * sd;
}

LayoutRayPath TraceLayoutRay(const LensSystem& lens, const ParaxialData& paraxial, const LayoutField& field,
                             double startY, bool stopAtApertures) {
    LayoutRayPath path;
    const int n = lens.SurfaceCount;
    path.points.reserve(static_cast<std::size_t>(n) + 1);
    TraceSettings settings;
    settings.entrancePupilMm = 0; // the rays start on the vertex plane of surface 1
    settings.beamL = 0;
    // Direction cosines in the Y-Z plane only. Angle 0 gives (0, 0, 1), along the axis.
    settings.beamM = std::sin(field.angleRad);
    settings.beamN = std::cos(field.angleRad);
    settings.objectHeightMm = field.objectHeightMm;
    settings.imageRadiusMm = 0;
    settings.imageDistanceMm = paraxial.Bfl;
    TraceRay ray;
    int surface = 0;
    try {
        detail::startRay(ray, lens, settings, 0.0, startY);
        double before = 1.0;
        for (surface = 1; surface <= n; ++surface) {
            const double after = lens.IndexWL1[surface];
            detail::traceSurface(ray, lens, surface, before, after);
            // The point is recorded before the aperture test, so a stopped ray is still drawn up
            // to the surface that stops it.
            path.points.push_back({surface, {ray.PosX, ray.PosY, ray.PosZ}});
            if (stopAtApertures && LayoutRayStopped(lens, surface, ray.PosX, ray.PosY)) {
                path.end = RayEnd::Stopped;
                path.endSurface = surface;
                return path;
            }
            // Runs after the recording and the test, so only the continuing ray's direction
            // changes at a mirror.
            detail::rotateAfterMirror(ray, lens, surface, before, after);
            before = after;
        }
        detail::traceImageStep(ray, lens, settings);
        path.points.push_back({n + 1, {ray.PosX, ray.PosY, ray.PosZ}});
        path.end = RayEnd::Image;
        path.endSurface = n + 1;
    } catch (const RayFailureError&) {
        path.end = RayEnd::Failed;
        path.endSurface = surface;
    } catch (const DivisionByZeroError&) {
        path.end = RayEnd::Failed;
        path.endSurface = surface;
    }
    return path;
}

double ChiefHeightOnSurface1(const LensSystem& lens, const ParaxialData& paraxial, const LayoutField& field) {
    const double e = paraxial.EntrancePupil;
    // At infinity the chief height is e·tan(angle). Otherwise similar triangles give it: e = 10,
    // object distance -90 and height 5 give 10·5/100 = 0.5.
    if (lens.ObjectDistance == 0)
        return e * std::tan(field.angleRad);
    const double toObject = e - lens.ObjectDistance;
    if (toObject == 0)
        throw DivisionByZeroError("The object lies on the entrance-pupil plane");
    return e * field.objectHeightMm / toObject;
}

std::vector<double> FanStartHeights(double centre, double halfBeam, int m) {
    std::vector<double> heights;
    if (m <= 0)
        return heights;
    heights.reserve(static_cast<std::size_t>(2 * m + 1));
    // From centre + halfBeam down to centre - halfBeam. Centre 2, halfBeam 5 and m = 1 give 7, 2
    // and -3.
    const double step = halfBeam / m;
    for (int k = 0; k <= 2 * m; ++k)
        heights.push_back(centre + halfBeam - k * step);
    return heights;
}

std::string FailedRaysNote(int failedRays) {
    // A count of zero or less gives an empty note, which callers skip.
    if (failedRays <= 0)
        return {};
    return std::to_string(failedRays) +
           (failedRays == 1 ? " ray misses a surface or is totally reflected: drawn up to there"
                            : " rays miss a surface or are totally reflected: drawn up to there");
}

} // namespace orvex::layout
