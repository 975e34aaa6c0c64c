#pragma once
#include <string>

// The Houghton corrector: two thin lenses of one glass in front of a mirror, as the Lurie-Houghton and
// Houghton-Cassegrain wizards design it in third order, and the lens thicknesses that make it buildable.
namespace orvex::predesign {

/// The thin-lens coefficients of a glass of index n: a = (n + 2) / (n (n - 1)²),
/// b = 2 (2n + 1) / (n - 1)², c = 2 (n + 1) / (n (n - 1)).
struct HoughtonCoefficients {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

/// Throws DivisionByZeroError for n = 0 or 1, OverflowError when a coefficient overflows.
HoughtonCoefficients houghtonCoefficients(double index);

/// The radii of a lens of focal length X·F and bending B, in lens units and rounded to 3 decimals:
/// R1 = 2 (n - 1) F X / (B + 1), R2 = 2 (n - 1) F X / (B - 1).
struct LensRadii {
    double r1 = 0.0;
    double r2 = 0.0;
};

/// A bending of exactly 1 is taken as `bendingForOne`, so that R2 stays finite. Throws
/// DivisionByZeroError for a bending of -1, OverflowError when a radius overflows.
LensRadii houghtonRadii(double index, double focalLength, double x, double bending,
                        double bendingForOne = 1.000001);

/// The sag of a corrector face of radius R at the rim of a corrector of diameter DC, signed like R, by
/// the pre-design wizards' rule DC² / (4R (1 + √(1 - (DC / (4R))²))). Throws DivisionByZeroError for a
/// flat face given as R = 0 and OrvexError for a face that does not reach the rim (|R| below DC / 2).
double rimSag(double radius, double correctorDiameter);

/// The centre thicknesses of the two lenses and the air gap between them, as grid texts.
struct HoughtonThicknesses {
    std::string lens1;
    std::string gap;
    std::string lens2;
};

/// The same as numbers: each lens's centre thickness and whether it is negative, and the gap.
struct HoughtonThicknessValues {
    double lens1 = 0;
    bool negative1 = false;
    double gap = 0;
    double lens2 = 0;
    bool negative2 = false;
};
/// Throws OrvexError for a negative thickness.
HoughtonThicknessValues houghtonThicknessValues(double s1, double s2, double s3, double s4,
                                                double positiveEdge, double negativeCentre);

/// From the rim sags s1 .. s4 of the four faces: a negative lens (its front sag below its back sag) gets
/// the centre thickness `negativeCentre`, as typed; any other lens the edge thickness `positiveEdge` plus
/// the difference of its sags, to 3 decimals; the gap is the difference of the facing sags where it is
/// positive, else 0.
HoughtonThicknesses houghtonThicknesses(double s1, double s2, double s3, double s4, double positiveEdge,
                                        double negativeCentre);

} // namespace orvex::predesign
