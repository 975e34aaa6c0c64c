#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "glass/GlassCatalogs.h"

#include <array>

// Small designs for the aberration analyses, filled in directly.
namespace orvex::geometric_designs {

inline constexpr std::array<float, 3> kDFC = {0.5875618f, 0.4861327f, 0.6562725f};

/// The index array of wavelength k (1..6).
inline SurfaceIndices& indicesOf(LensSystem& lens, int k) {
    SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3,
                                &lens.IndexWL4, &lens.IndexWL5, &lens.IndexWL6};
    return *arrays[k - 1];
}

/// An air surface of radius R (0 = flat) followed by thickness t, semi-diameter sd; indices 1 at
/// wavelength 1 and at the other wavelengths in use.
inline void addSurface(LensSystem& lens, double R, double t, double sd, float type = surface_type::Sphere) {
    const int i = ++lens.SurfaceCount;
    lens.Radius[i] = R == 0 ? kFlatRadius : R;
    lens.Thickness[i] = t;
    lens.SemiDiam[i] = sd;
    lens.SurfaceType[i] = type;
    lens.TiltOrder[i] = 1;
    lens.TiltOrder[i + 1] = 1;
    lens.Medium[i] = MediumCode::AirPositive;
    lens.IndexWL1[i] = 1;
    for (int k = 2; k <= lens.WLCount; ++k)
        indicesOf(lens, k)[i] = 1;
}

/// Makes the medium after surface i a SCHOTT glass with its catalog indices at d, F and C.
inline void setSchott(LensSystem& lens, int i, const char* name) {
    lens.Medium[i] = MediumCode::Schott;
    lens.GlassSchott[i] = name;
    for (int k = 1; k <= 3; ++k) {
        glass::GlassRegisters regs;
        regs.GlassKey = name;
        regs.Wavelength = kDFC[static_cast<std::size_t>(k - 1)];
        glass::GlassIndexSchott(regs);
        indicesOf(lens, k)[i] = regs.Index;
    }
}

/// Wavelengths d, F, C in use, object space in air.
inline void useDFC(LensSystem& lens) {
    lens.WLCount = 3;
    for (int k = 1; k <= 3; ++k) {
        lens.WL[k] = kDFC[static_cast<std::size_t>(k - 1)];
        lens.WLWeight[k] = 1;
        indicesOf(lens, k)[0] = 1;
    }
    lens.WLColour[1] = 0x00FF00;
    lens.WLColour[2] = 0xFF0000;
    lens.WLColour[3] = 0x0000FF;
}

/// An N-BK7 equiconvex singlet of focal length about 100 mm, thickness t, beam half-diameter h, stop on
/// its front surface, object at infinity.
inline LensSystem bk7Singlet(double t = 2, double h = 5) {
    LensSystem lens;
    useDFC(lens);
    // 1/f = (n - 1)(2/R) with nd = 1.5168.
    const double R = 2 * 0.5168 * 100;
    addSurface(lens, R, t, 15);
    setSchott(lens, 1, "N-BK7");
    addSurface(lens, -R, 0, 15);
    lens.BeamHalfDiam = h;
    lens.Stop = 1;
    return lens;
}

} // namespace orvex::geometric_designs
