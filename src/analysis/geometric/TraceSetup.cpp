#include "analysis/geometric/TraceSetup.h"

#include "core/Errors.h"

#include <cmath>
#include <string>

namespace orvex {

ChiefDirection chiefDirection(double angleY, double angleX) {
    const double cy = std::cos(angleY), sy = std::sin(angleY);
    const double cx = std::cos(angleX), sx = std::sin(angleX);
    const double D = std::sqrt(cy * cy + cx * cx * sy * sy);
    if (D == 0)
        throw DivisionByZeroError("No chief ray for field angles of 90 degrees in both directions");
    return {cx * cy / D, cx * sy / D, sx * cy / D};
}

const SurfaceIndices& wavelengthIndices(const LensSystem& lens, int k) {
    switch (k) {
    case 1:
        return lens.IndexWL1;
    case 2:
        return lens.IndexWL2;
    case 3:
        return lens.IndexWL3;
    case 4:
        return lens.IndexWL4;
    case 5:
        return lens.IndexWL5;
    case 6:
        return lens.IndexWL6;
    default:
        throw IndexOutOfRangeError("Wavelength " + std::to_string(k) + " is not one of 1..6");
    }
}

void loadWorkingIndices(TraceSetup& setup, const LensSystem& lens, int k) {
    const SurfaceIndices& indices = wavelengthIndices(lens, k);
    setup.Index[0] = 1;
    for (int i = 1; i <= lens.SurfaceCount; ++i)
        setup.Index[i] = static_cast<float>(indices[i]);
}

} // namespace orvex
