#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <cmath>

// Small designs for the spot and focus tests, filled in directly: a concave mirror with an object at
// infinity, the beam entering on surface 1, image at the paraxial focus R / 2.
namespace orvex::test_designs {

/// The index array of wavelength k (1..6).
inline SurfaceIndices& indicesOf(LensSystem& lens, int k) {
    SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3,
                                &lens.IndexWL4, &lens.IndexWL5, &lens.IndexWL6};
    return *arrays[k - 1];
}

/// Puts wavelength k in use with the indices of wavelength 1 (no dispersion), to be changed by the test.
inline void addWavelength(LensSystem& lens, int k, float wl, std::int32_t colour, float weight = 1) {
    lens.WL[k] = wl;
    lens.WLColour[k] = colour;
    lens.WLWeight[k] = weight;
    indicesOf(lens, k) = lens.IndexWL1;
    if (k > lens.WLCount)
        lens.WLCount = static_cast<std::int16_t>(k);
}

/// A mirror of radius R (negative: concave towards the incoming light) and conic K, beam half-diameter h.
inline LensSystem mirror(double R, double K, double h) {
    LensSystem lens;
    lens.SurfaceCount = 1;
    lens.Radius[1] = R;
    lens.Thickness[1] = 0;
    lens.SurfaceType[1] = K == 0 ? surface_type::Sphere : surface_type::Conic;
    lens.Conic[1] = K;
    lens.SemiDiam[1] = h;
    lens.TiltOrder[1] = 1;
    lens.TiltOrder[2] = 1;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = -1;
    lens.BeamHalfDiam = h;
    lens.WL[1] = 0.5876f;
    lens.WLColour[1] = 0x00FF00;
    lens.WLWeight[1] = 1;
    lens.WLCount = 1;
    return lens;
}

inline ParaxialData paraxialOf(const LensSystem& lens) {
    ParaxialData paraxial;
    paraxial.Bfl = lens.Radius[1] / 2;
    paraxial.Efl = lens.Radius[1] / 2;
    paraxial.BeamN = 1;
    paraxial.AiryRadius = 1.22 * 0.5876e-3 * std::abs(paraxial.Efl) / (2 * lens.BeamHalfDiam);
    paraxial.AiryDiameter = 2 * paraxial.AiryRadius;
    return paraxial;
}

/// Where the ray at height h from infinity crosses the axis after a spherical mirror of radius R,
/// measured like Bfl from the vertex: R - R / (2 cos theta) with sin theta = h / R.
inline double sphereMirrorCrossing(double R, double h) {
    const double c = std::sqrt(1 - (h / R) * (h / R));
    return R - R / (2 * c);
}

} // namespace orvex::test_designs
