#pragma once
#include "predesign/PredesignHandover.h"

#include <optional>
#include <string>

// What the Cassegrain and Gregorian wizards share: the first-order layout from the effective and the
// primary focal length, its labels, the conics of the four classic forms and their hand-over.
namespace orvex::predesign {

/// A two-mirror wizard's entry boxes as read, in lens units.
struct TwoMirrorInputs {
    double effectiveFocalLength = 0.0; // EFL, Text1, sign kept
    double primaryFocalLength = 0.0;   // F1, Text2; its magnitude is used
    double primaryDiameter = 0.0;      // D1, Text3
    double focalPlaneDistance = 0.0;   // E, Text4: from the primary's vertex to the focal plane behind it
    double fieldDiameter = 0.0;        // Df, Text5
};

/// The labels of the first-order layout, in their decimals. After a failure only the labels that the
/// calculation reached before the failing step are set; the others are empty and keep their old text.
struct TwoMirrorLabels {
    std::string primaryRadius;     // -2 F1, 3 decimals
    std::string secondaryRadius;   // 2 f2, 3 decimals
    std::string separation;        // -S, 3 decimals
    std::string secondaryDiameter; // D2, 2 decimals
    std::string magnification;     // m, 3 decimals
    std::string backFocalLength;   // S + E, 3 decimals
    std::string obstruction;       // D2 / D1 in %, 2 decimals
    std::string apertureRatio;     // EFL / D1, 2 decimals
};

/// The first-order layout's working values.
struct TwoMirrorLayout {
    double effectiveFocalLength = 0.0;
    double primaryFocalLength = 0.0; // |F1|
    double primaryDiameter = 0.0;
    double focalPlaneDistance = 0.0;
    double fieldDiameter = 0.0;
    double magnification = 0.0;        // m = ±EFL / F1
    double separation = 0.0;           // S, rounded to 3 decimals
    double secondaryFocalLength = 0.0; // f2, rounded to 3 decimals
    double secondaryDiameter = 0.0;    // D2, rounded to 2 decimals
    double backFocalLength = 0.0;      // S + E
};

/// Fills the layout's working values, m = `magnificationSign` EFL / F1 (+1 for a Cassegrain, -1 for a
/// Gregorian). Throws DivisionByZeroError or OverflowError at a failing step.
void twoMirrorFirstOrder(const TwoMirrorInputs& inputs, double magnificationSign, TwoMirrorLayout& layout);

/// The layout's labels, with the obstruction in % as the wizard computes it. Throws as quotient() does
/// for D1 = 0.
void twoMirrorLabels(const TwoMirrorLayout& layout, double obstructionPercent, TwoMirrorLabels& labels);

/// The conic constants of the four classic forms (a paraboloidal primary, a spherical secondary, the
/// aplanat, a spherical primary), full precision; the fixed -1 and 0 are not among them.
struct VariantConics {
    double secondaryForParaboloid = 0.0;
    double primaryForSphericalSecondary = 0.0;
    double aplanaticPrimary = 0.0;
    double aplanaticSecondary = 0.0;
    double secondaryForSphericalPrimary = 0.0;
};
/// Their labels, 4 decimals each.
struct VariantConicLabels {
    std::string secondaryForParaboloid;
    std::string primaryForSphericalSecondary;
    std::string aplanaticPrimary;
    std::string aplanaticSecondary;
    std::string secondaryForSphericalPrimary;
};

/// The conics from the rounded separation, as the displayed layout has it. Throws as twoMirrorTerms()
/// does; the labels keep what was reached: the paraboloid's and the spherical secondary's are written
/// before the aplanat's pair.
void variantConics(const TwoMirrorLayout& layout, VariantConics& conics, VariantConicLabels& labels);

enum class TwoMirrorForm { ParaboloidPrimary, SphericalSecondary, Aplanatic, SphericalPrimary };

/// The three-surface design of one form: the secondary's shadow as an obscuration screen of
/// `screenSemiDiameter`, `screenThickness` before the primary, then the primary and the secondary.
/// Throws OverflowError for a value that is not finite.
PredesignHandover twoMirrorFormHandover(const TwoMirrorLayout& layout, const VariantConics& conics,
                                        TwoMirrorForm form, double screenSemiDiameter,
                                        double screenThickness);

} // namespace orvex::predesign
