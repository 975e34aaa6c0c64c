#pragma once
#include "predesign/PredesignHandover.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Gregorian's entry boxes as read, in lens units.
struct GregorianInputs {
    double effectiveFocalLength = 0.0; // EFL, Text1, sign kept
    double primaryFocalLength = 0.0;   // F1, Text2; its magnitude is used
    double primaryDiameter = 0.0;      // D1, Text3
    double focalPlaneDistance = 0.0;   // E, Text4: from the primary to the focal plane behind it
    double fieldDiameter = 0.0;        // Df, Text5
};

/// Result label texts in their decimals (lengths 3 or 2, conics 4). After a failure only the labels
/// that the calculation reached before the failing step are set; the others are empty and keep their
/// old text.
struct GregorianLabels {
    std::string primaryRadius;        // -2 F1, 3 decimals
    std::string secondaryRadius;      // 2 f2, 3 decimals
    std::string separation;           // -S, 3 decimals
    std::string secondaryDiameter;    // D2, 2 decimals
    std::string focusDistance;        // A = S - F1, 2 decimals
    std::string magnification;        // m, 3 decimals
    std::string backFocalLength;      // E + S, 3 decimals
    std::string obstruction;          // 100 D2 / D1, 2 decimals
    std::string apertureRatio;        // EFL / D1, 2 decimals
    std::string k2Classic;            // secondary of "Gregory (classic)"
    std::string k1Aplanatic;          // primary of "Aplanatic-Gregory"
    std::string k2Aplanatic;          // secondary of "Aplanatic-Gregory"
    std::string k2SphericalPrimary;   // secondary of "Gregory (spher.Primary)"
    std::string k1SphericalSecondary; // primary of "Gregory (spher.Sec.)"
};

struct GregorianResult {
    bool valid = false;
    std::string message; // "Data Input ERROR! " when not valid
    GregorianLabels labels;

    // Working values.
    double effectiveFocalLength = 0.0;
    double primaryFocalLength = 0.0; // |F1|
    double primaryDiameter = 0.0;
    double focalPlaneDistance = 0.0;
    double fieldDiameter = 0.0;
    double magnification = 0.0;        // m = -EFL / F1
    double separation = 0.0;           // S, rounded to 3 decimals
    double secondaryFocalLength = 0.0; // f2, rounded to 3 decimals
    double focusDistance = 0.0;        // A = S - F1: from the primary's focus to the secondary
    double secondaryDiameter = 0.0;    // D2, rounded to 2 decimals
    double backFocalLength = 0.0;      // E + S
    double k2Classic = 0.0;
    double k1Aplanatic = 0.0;
    double k2Aplanatic = 0.0;
    double k2SphericalPrimary = 0.0;
    double k1SphericalSecondary = 0.0;
};

enum class GregorianVariant { Classic, Aplanatic, SphericalPrimary, SphericalSecondary };

/// The Gregorian's layout and the conic constants of its four variants; never throws: a failing step
/// (division by zero, overflow) gives an invalid result with the wizard's message.
GregorianResult computeGregorian(const GregorianInputs& inputs);

/// The three-surface design of one variant of a valid result; empty for an invalid one.
std::optional<PredesignHandover> gregorianHandover(const GregorianResult& result, GregorianVariant variant);

} // namespace orvex::predesign
