#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <cmath>

// Single mirrors filled in directly, with a closed-form wavefront.
namespace orvex::wavefront_designs {

inline constexpr float kWavelengthUm = 0.55f;

/// A concave mirror of vertex radius -radius (its centre towards the incoming light), conic K, beam
/// half-diameter h, stop on the mirror, object at infinity, one wavelength of 0.55 um. The paraxial
/// focus lies radius / 2 in front of it.
inline LensSystem concaveMirror(double radius, double conic, double h) {
    LensSystem lens;
    lens.SurfaceCount = 1;
    lens.Radius[1] = -radius;
    lens.Thickness[1] = -radius / 2;
    lens.SemiDiam[1] = h * 1.2;
    lens.SurfaceType[1] = conic == 0 ? surface_type::Sphere : surface_type::Conic;
    lens.Conic[1] = conic;
    lens.TiltOrder[1] = 1;
    lens.TiltOrder[2] = 1;
    lens.Medium[1] = MediumCode::AirNegative;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = -1;
    lens.WLCount = 1;
    lens.WL[1] = kWavelengthUm;
    lens.WLColour[1] = 0x00FF00;
    lens.BeamHalfDiam = h;
    lens.Stop = 1;
    return lens;
}

/// The paraxial data of concaveMirror: pupil on the mirror, focus radius / 2 in front of it.
inline ParaxialData mirrorParaxial(double radius) {
    ParaxialData p;
    p.EntrancePupil = 0;
    p.Bfl = -radius / 2;
    p.Efl = radius / 2;
    p.BeamN = 1;
    return p;
}

/// Third-order spherical aberration of a spherical mirror at its paraxial focus, in mm at the rim:
/// twice the sag by which the sphere departs from the paraboloid of the same vertex radius.
inline double sphereW040Mm(double radius, double h) {
    return std::pow(h, 4) / (4 * std::pow(radius, 3));
}

} // namespace orvex::wavefront_designs
