/*
 * Gives a surface's sag at a height from the conic-plus-polynomial formula that the asphere trace
 * step iterates on, choosing the terms by surface type.
 */
#include "core/SurfaceSag.h"

#include "base/Errors.h"

#include <cmath>

namespace orvex {

// Example: radius 100, conic 0, h = 10 gives c = 0.01 and root = 0.99, so the sag is 1 / 1.995 ≈
// 0.501. A radius of 0 leaves only the polynomial terms.
double ConicAsphereSag(double radius, double conic, double a4, double a6, double a8, double h) {
    const double c = radius != 0 ? 1.0 / radius : 0.0;
    const double h2 = h * h;
    const double root = 1 - c * c * (conic + 1) * h2;
    // The isfinite test also catches overflow of c^2 h^2.
    if (root < 0 || !std::isfinite(root))
        throw OrvexError("The height " + std::to_string(h) + " lies beyond the surface's curve");
    const double h4 = h2 * h2;
    return c * h2 / (1 + std::sqrt(root)) + a4 * h4 + a6 * h4 * h2 + a8 * h4 * h4;
}

double SurfaceSag(const LensSystem& lens, int surface, double h) {
    const float type = lens.SurfaceType[surface];
    // Only CONIC and HIGH-ORDER carry their conic and A terms; every other type code gets the bare
    // sphere of its radius.
    if (type == surface_type::Conic || type == surface_type::HighOrder)
        return ConicAsphereSag(lens.Radius[surface], lens.Conic[surface], lens.A4[surface], lens.A6[surface],
                               lens.A8[surface], h);
    return ConicAsphereSag(lens.Radius[surface], 0, 0, 0, 0, h);
}

} // namespace orvex
