#pragma once
#include "core/BoundedArray.h"

// Thin-lens theory, thick-lens rules and the real-ray focal check that the doublet and triplet wizards
// share: both design thin lenses in contact, give them real thicknesses from the rim sags of their
// faces, and check the thick design with one real ray.
namespace orvex::predesign {

/// The most surfaces a lens wizard designs (the triplet's three lenses).
inline constexpr int kLensWizardMaxSurfaces = 6;

/// A wizard's own copy of its surfaces 1 to `count`: element 0 of the index arrays is the object space
/// (index 1). Lengths in millimetres.
struct LensWizardSurfaces {
    int count = 0;
    BoundedArray<double, 0, kLensWizardMaxSurfaces> Radius;
    BoundedArray<double, 0, kLensWizardMaxSurfaces> Thickness;
    BoundedArray<double, 0, kLensWizardMaxSurfaces> IndexWL1;
    BoundedArray<double, 0, kLensWizardMaxSurfaces> IndexWL2;
    BoundedArray<double, 0, kLensWizardMaxSurfaces> IndexWL3;
    double SemiDiam1 = 0.0; // half the lens diameter

    bool operator==(const LensWizardSurfaces&) const = default;
};

/// The three indices of a lens's glass at the wizard's wavelengths WL1, WL2 and WL3.
struct LensIndices {
    double wl1 = 0.0;
    double wl2 = 0.0;
    double wl3 = 0.0;

    bool operator==(const LensIndices&) const = default;
};

/// The G-sums of a thin lens of index n in air, by which its third-order spherical aberration and coma
/// are written in its curvatures and object vergence.
struct ThinLensGSums {
    double G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0, G6 = 0, G7 = 0, G8 = 0;
};

/// The G-sums of index n; throws DivisionByZeroError for n = 0.
ThinLensGSums thinLensGSums(double n);

/// The sag, signed like the radius, of a sphere of radius `radiusMm` at the rim of a lens of diameter
/// `diameterMm`. Throws OrvexError when the radius is shorter than half the diameter, DivisionByZeroError
/// for a radius of 0.
double rimSag(double diameterMm, double radiusMm);

/// The axial thickness of a lens, mm to 4 decimals: a lens thinner on the axis than at the rim gets the
/// centre thickness of the negative lenses; any other (equal sags included, so that no lens ends with
/// thickness 0) the edge thickness of the positive lenses plus its sag difference.
double lensAxialThickness(double sagFront, double sagRear, double edgeThickPositiveMm,
                          double centreThickNegativeMm);

/// The axial air gap between a lens's rear face and the next lens's front face, mm: the bar's offset
/// where they part towards the rim (or run parallel), else the rim contact (the sag difference to 4
/// decimals) plus the offset.
double airGapBetween(double sagRear, double sagNextFront, double offsetMm);

/// The rear radius of a lens of total curvature c1 - c2 = `totalCurvature` behind the front radius
/// `frontRadiusMm`, rounded to 3 decimals. Throws DivisionByZeroError for a front radius of 0 or a flat
/// rear face, OverflowError when a step overflows.
double rearRadius(double frontRadiusMm, double totalCurvature);

/// Focal data of a wizard's thick design, from one real ray parallel to the axis at height 1 at WL1.
struct LensFocusCheck {
    double Bfl = 0.0;     // from the last surface, mm
    double Efl = 0.0;     // mm
    double FNumber = 0.0; // |EFL / (2 SemiDiam1)|
};

/// Traces the ray through surfaces 1 to s.count. Throws RayFailureError when it misses a surface or is
/// totally reflected, DivisionByZeroError for a radius 0, an afocal exit or a semi-diameter 0.
LensFocusCheck checkLensFocus(const LensWizardSurfaces& s);

} // namespace orvex::predesign
