#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <cmath>

// Small designs for the layouts, filled in directly at one wavelength.
namespace orvex::layout_designs {

inline constexpr double kPi = 3.14159265358979;

/// Adds surface i: radius R (0 = flat), thickness t after it, semi-diameter sd, index after it.
inline void addSurface(LensSystem& lens, double R, double t, double sd, double index = 1,
                       float type = surface_type::Sphere) {
    const int i = ++lens.SurfaceCount;
    lens.Radius[i] = R == 0 ? kFlatRadius : R;
    lens.Thickness[i] = t;
    lens.SemiDiam[i] = sd;
    lens.SurfaceType[i] = type;
    lens.IndexWL1[i] = index;
    lens.TiltOrder[i] = 1;
    lens.TiltOrder[i + 1] = 1;
}

/// Tilts surface i about X by `degrees` as entered (the working tilt is its negative).
inline void tilt(LensSystem& lens, int i, double degrees) {
    lens.TiltA[i] = degrees * kPi / 180;
    lens.WorkTiltA[i] = -lens.TiltA[i];
}

inline LensSystem emptyDesign(double beamHalfDiam) {
    LensSystem lens;
    lens.WLCount = 1;
    lens.WL[1] = 0.5875618f;
    lens.IndexWL1[0] = 1;
    lens.BeamHalfDiam = beamHalfDiam;
    return lens;
}

/// A flat entrance surface, 100 mm on a mirror tilted 45 degrees that folds the beam towards -Y, and a
/// flat surface 50 mm after the fold; the paraxial image is set 30 mm beyond that.
inline LensSystem foldMirror(double mirrorRadius = 0) {
    LensSystem lens = emptyDesign(10);
    addSurface(lens, 0, 100, 20);
    addSurface(lens, mirrorRadius, -50, 30, -1);
    tilt(lens, 2, 45);
    addSurface(lens, 0, 0, 20, -1);
    return lens;
}

inline ParaxialData paraxialWithImageAt(double bfl, double entrancePupil = 0, float imageHeight = 0) {
    ParaxialData p;
    p.Bfl = bfl;
    p.EntrancePupil = entrancePupil;
    p.ImageHeight = imageHeight;
    return p;
}

} // namespace orvex::layout_designs
