#pragma once
#include "analysis/geometric/windows/DesignFixture.h"
#include "optimize/OptimizerRun.h"
#include "support/MirrorDesigns.h"

#include <vector>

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

/// The triplet, the triplet with a high-order and a conic surface, and the triplet with its front
/// aperture narrowed and its stop turned into an obscuration screen, so that some rays are stopped.
inline std::vector<LensSystem> tripletVariants() {
    const LensSystem lens = cookeTriplet();
    LensSystem aspheric = lens;
    aspheric.SurfaceType[2] = surface_type::HighOrder;
    aspheric.A4[2] = 2e-6;
    aspheric.A6[2] = -1e-9;
    aspheric.SurfaceType[5] = surface_type::Conic;
    aspheric.Conic[5] = -0.4;
    LensSystem stopped = lens;
    stopped.SemiDiam[1] = 0.8 * lens.SemiDiam[1];
    stopped.SurfaceType[3] = surface_type::ObsScreen;
    stopped.ObsInner[3] = 0.25 * lens.SemiDiam[3];
    return {lens, aspheric, stopped};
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
