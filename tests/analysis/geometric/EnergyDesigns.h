#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "support/MirrorDesigns.h"

// Small designs for the total-field, RMS, encircled-energy and point-spread tests, filled in directly.
namespace orvex::energy_designs {

/// An f/10 paraboloid of focal length 500 mm (beam half-diameter 25 mm), image at its focus; no
/// aberration on axis.
inline LensSystem paraboloid() {
    LensSystem lens = test_designs::mirror(-1000, -1, 25);
    lens.Medium[1] = MediumCode::AirNegative;
    return lens;
}

inline ParaxialData paraxialOf(const LensSystem& lens) {
    ParaxialData paraxial = test_designs::paraxialOf(lens);
    paraxial.FNumber = std::abs(paraxial.Efl) / (2 * lens.BeamHalfDiam);
    return paraxial;
}

/// A flat stop of semi-diameter stopRadius, 1 mm of air and a sphere of radius 8 (semi-diameter 20),
/// image plane 10 mm behind it, beam half-diameter 10: a ray above 8 mm stopped at the flat surface
/// then misses the sphere.
inline LensSystem stopThenSphere(double stopRadius) {
    LensSystem lens;
    lens.SurfaceCount = 2;
    lens.Radius[1] = kFlatRadius;
    lens.Thickness[1] = 1;
    lens.SurfaceType[1] = surface_type::Sphere;
    lens.SemiDiam[1] = stopRadius;
    lens.Radius[2] = 8;
    lens.SurfaceType[2] = surface_type::Sphere;
    lens.SemiDiam[2] = 20;
    for (int i = 0; i <= 3; ++i)
        lens.TiltOrder[i] = 1;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1;
    lens.IndexWL1[2] = 1;
    lens.BeamHalfDiam = 10;
    lens.WL[1] = 0.5876f;
    lens.WLWeight[1] = 1;
    lens.WLColour[1] = 0x00FF00;
    lens.WLCount = 1;
    return lens;
}

inline ParaxialData imagePlaneAt(double bfl) {
    ParaxialData paraxial;
    paraxial.Bfl = bfl;
    paraxial.AiryRadius = 0.003;
    paraxial.AiryDiameter = 0.006;
    return paraxial;
}

} // namespace orvex::energy_designs
