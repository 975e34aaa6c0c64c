#pragma once
#include "analysis/geometric/windows/DesignFixture.h"
#include "optimize/OptimizerRun.h"
#include "support/MirrorDesigns.h"

// Designs and settings shared by the optimiser's tests.
namespace orvex::test {

/// The reference Cooke triplet (stop on surface 3, half field 20 degrees, wavelengths d, F and C), as
/// the program opens it, with the image at the paraxial focus as the optimisation window starts it.
inline LensSystem cookeTriplet() {
    const auto ws = openReferenceDesign("CookeTriplet");
    LensSystem lens = ws->lens;
    lens.Thickness[lens.SurfaceCount] = ws->paraxial.Bfl;
    return lens;
}

/// A paraboloidal mirror of radius R (concave: negative) and beam radius h, stop on the mirror, image
/// distance R / 2 + defocus, full field 0.
inline LensSystem paraboloid(double R, double h, double defocus = 0) {
    LensSystem lens = test_designs::mirror(R, -1, h);
    lens.Stop = 1;
    lens.Thickness[1] = R / 2 + defocus;
    return lens;
}

/// Settings with the given error function, distribution and wavelengths 1..count ticked.
inline OptimizerSettings settingsFor(ErrorFunction function, RayDistribution distribution,
                                     int wavelengths = 1) {
    OptimizerSettings s;
    s.errorFunction = function;
    s.distribution = distribution;
    for (int k = 0; k < 6; ++k)
        s.wavelengths[static_cast<std::size_t>(k)] = k < wavelengths;
    return s;
}

} // namespace orvex::test
