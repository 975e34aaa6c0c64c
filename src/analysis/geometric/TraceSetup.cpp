/*
 * Computes the unit chief-ray direction of a pair of field angles and copies one wavelength's
 * design indices into the single-precision working array that the tracers refract with.
 */
#include "analysis/geometric/TraceSetup.h"

#include "base/Errors.h"

#include <cmath>

namespace orvex {

ChiefDirection chiefDirection(double angleY, double angleX) {
    const double cy = std::cos(angleY), sy = std::sin(angleY);
    const double cx = std::cos(angleX), sx = std::sin(angleX);
    // D normalises the direction. With both angles 0, D = 1 and the result is (1, 0, 0), along the
    // axis.
    const double D = std::sqrt(cy * cy + cx * cx * sy * sy);
    if (D == 0)
        throw DivisionByZeroError("No chief ray for field angles of 90 degrees in both directions");
    return {cx * cy / D, cx * sy / D, sx * cy / D};
}

void loadWorkingIndices(BoundedArray<float, 0, 102>& index, const LensSystem& lens, int k) {
    const SurfaceIndices& indices = indexArray(lens, k);
    index[0] = 1;
    for (int i = 1; i <= lens.SurfaceCount; ++i)
        index[i] = static_cast<float>(indices[i]);
}

} // namespace orvex
