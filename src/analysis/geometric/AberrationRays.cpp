/*
 * Shared guards and ray steps for the aberration analyses: they turn a zero divisor, a value that
 * is not finite or a direction cosine of magnitude 1 or more into the program's errors, and they
 * move a TraceRay onto the vertex plane of surface 1 or onto a flat image plane.
 */
#include "analysis/geometric/AberrationRays.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "core/SkewTrace.h"

#include <cmath>
#include <string>

namespace orvex {

bool wavelengthInUse(const LensSystem& lens, int k) {
    const SurfaceIndices& indices = wavelengthIndices(lens, k);
    // Wavelength 1 counts as in use whatever its indices hold; for any other wavelength, a zero
    // index after surface 1 marks it unused.
    return k == 1 || indices[1] != 0;
}

double checkedDivide(double a, double b, const char* what) {
    if (b == 0)
        throw DivisionByZeroError(std::string("Division by zero: ") + what);
    return a / b;
}

double slopeOfCosine(double v) {
    const double c = 1 - v * v;
    // Written as !(c > 0) so that a NaN v also throws.
    if (!(c > 0))
        throw RayMissError("Ray runs across the axis");
    return v / std::sqrt(c);
}

double angleOfCosine(double v) {
    return std::atan(slopeOfCosine(v));
}

void requireFinite(double value, const char* what) {
    if (!std::isfinite(value))
        throw OverflowError(std::string("Overflow: ") + what);
}

void stepToFirstVertex(TraceRay& ray, double distanceMm) {
    ray.Radius = 0;
    ray.Distance = distanceMm;
    ray.IndexBefore = 1;
    ray.IndexAfter = 1;
    TraceSphere(ray, 0);
}

void traceToImagePlane(TraceRay& ray, const LensSystem& lens, double distanceMm) {
    TraceSettings image;
    image.imageRadiusMm = 0;
    image.imageDistanceMm = distanceMm;
    detail::traceImageStep(ray, lens, image);
}

} // namespace orvex
