#pragma once
#include "core/BoundedArray.h"
#include "predesign/WizardZonalCheck.h"

#include <array>
#include <string>

// The optics the lens wizards (doublet, triplet) share: the thin-lens G-sums, the rim sag, the rules
// that turn thin lenses into thick ones, and the focal check with one real ray. Each wizard designs on
// its own copy of surfaces 1 to n (WizardLens), which only its hand-over writes into the design.
namespace orvex::predesign {

/// The lens wizards' refusals of a diameter or thickness that no lens can have.
inline constexpr const char* kLensWizardDiameterError = "Error! the diameter must be positive";
inline constexpr const char* kLensWizardThicknessError = "Error! a thickness cannot be negative";

/// The G-sums of a thin lens of index n (third-order aberration coefficients of a thin lens in air).
struct ThinLensSums {
    double G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0, G6 = 0, G7 = 0, G8 = 0;
};
/// Throws DivisionByZeroError for n = 0.
ThinLensSums thinLensSums(double n);

/// The third-order spherical aberration of a thin lens as q c1² + l c1 + k in the curvature c1 of its
/// front face, for its total curvature c and object vergence v, up to a factor common to thin lenses
/// that share one marginal ray height.
struct ThinLensSpherical {
    double q = 0, l = 0, k = 0;
};
ThinLensSpherical thinLensSpherical(const ThinLensSums& g, double c, double v);

/// A lens wizard's design: surfaces 1 to surfaceCount (at most 6), all spheres, in air.
struct WizardLens {
    int surfaceCount = 0;
    double semiDiameter = 0.0; // of surface 1, mm
    BoundedArray<double, 0, 6> radius;
    BoundedArray<double, 0, 6> thickness;
    /// The index after each surface at WL1, WL2, WL3 (element 0, the object space, is 1).
    std::array<BoundedArray<double, 0, 6>, 3> index;

    WizardLens();
    bool operator==(const WizardLens&) const = default;
};

/// The signed sag of a sphere of radius `radius` at the rim of a lens of diameter `diameter`, mm.
/// Throws DivisionByZeroError for a radius of 0 and OrvexError when the radius is shorter than D/2.
double lensRimSag(double radius, double diameter);

/// The axial thickness of one lens from the rim sags of its faces: a lens thinner on the axis (the
/// negative lens) gets the negative lens's centre thickness, any other the positive lens's edge
/// thickness plus the difference of the sags; 4 decimals, with its text.
struct LensThickness {
    double value = 0.0;
    std::string text; // 4 decimals
};
LensThickness lensThickness(double frontSag, double rearSag, double edgeThickPositive,
                            double centreThickNegative);

/// The air gap between two lenses, mm: `barOffset` where the faces part towards the rim, and the
/// rim-contact gap (sag difference to 4 decimals) plus `barOffset` where they would meet at the rim.
double lensAirGap(double rearSagBefore, double frontSagAfter, double barOffset);

/// The thick design's focal data from a real ray parallel to the axis at height 1, at WL1.
struct LensFocus {
    double bfl = 0.0;     // back focal length from the last surface, mm
    double efl = 0.0;     // effective focal length, mm
    double fNumber = 0.0; // |EFL / (2 semi-diameter)|
};
/// Throws RayFailureError when the ray misses a surface or is totally reflected, DivisionByZeroError
/// for a radius of 0 or a ray leaving parallel to the axis.
LensFocus checkLensFocus(const WizardLens& lens);

/// The zonal check of the design, its zones at tenths of the semi-diameter of surface 1. Never throws.
ZonalCheck lensZonalCheck(const WizardLens& lens);

} // namespace orvex::predesign
