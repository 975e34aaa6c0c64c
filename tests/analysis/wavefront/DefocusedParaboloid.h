#pragma once
#include "analysis/geometric/AberrationDesigns.h"
#include "analysis/wavefront/DefocusPeak.h"
#include "base/NumberText.h"

#include <memory>
#include <string>

// A paraboloid of focal length 1000 mm and beam radius 100 mm, typed into the lens data window, to be
// looked at out of focus.
namespace orvex::test {

/// The paraboloid, full field `field` degrees.
inline std::unique_ptr<Workspace> defocusedParaboloid(const std::string& field = "0") {
    return concaveMirror("-2000", -1, "100", field);
}

/// The waves of defocus at the rim with the image plane `shiftMm` from the focus: the rim ray arrives
/// shiftMm (1 - cos) out of step, its angle to the axis at tan(angle / 2) = h / 2f.
inline double paraboloidRimWaves(double shiftMm, double wavelengthMm) {
    const double u = 100.0 / (2 * 1000.0);
    return std::abs(shiftMm) * 2 * u * u / (1 + u * u) / wavelengthMm;
}

/// The image-plane shift (mm) that puts `waves` of defocus at the rim.
inline double paraboloidShiftMm(double waves, double wavelengthMm) {
    return waves / paraboloidRimWaves(1, wavelengthMm);
}

/// The peak of the point spread function with the image plane `shiftMm` from the focus.
inline double paraboloidPsfPeak(double shiftMm, double wavelengthMm) {
    return defocusPsfPeak(paraboloidRimWaves(shiftMm, wavelengthMm));
}

/// An image distance `waves` of defocus beyond (`side` +1) or before (-1) the focus at `bflMm`, as the
/// four-decimal text a window takes, and the PSF peak at the distance that text reads.
struct TypedDefocus {
    std::string focus;
    double peak = 0;
};
inline TypedDefocus paraboloidTypedDefocus(double bflMm, double waves, double wavelengthMm, int side = 1) {
    TypedDefocus typed;
    typed.focus = numtext::fixedText(bflMm + side * paraboloidShiftMm(waves, wavelengthMm), 4);
    typed.peak = paraboloidPsfPeak(numtext::readNumber(typed.focus) - bflMm, wavelengthMm);
    return typed;
}

} // namespace orvex::test
