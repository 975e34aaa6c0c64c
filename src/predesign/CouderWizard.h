#pragma once
#include "predesign/PredesignHandover.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Couder's entry boxes as read, in lens units.
struct CouderInputs {
    double effectiveFocalLength = 0.0; // EFL, Text1, sign kept
    double obstructionPercent = 0.0;   // Text2: the largest linear obstruction, in % (30 means 0.3)
    double primaryDiameter = 0.0;      // D1, Text3
};

/// Result label texts. After a failure only the labels that the calculation reached before the
/// failing step are set; the others are empty and keep their old text.
struct CouderLabels {
    std::string primaryRadius;     // -2 F1, 3 decimals
    std::string secondaryRadius;   // -2 f2, 3 decimals
    std::string separation;        // -S, full precision ("-2000")
    std::string secondaryDiameter; // D2, full precision ("60")
    std::string magnification;     // m, full precision ("0.35")
    std::string backFocalLength;   // -B, 3 decimals
    std::string obstruction;       // 100 D2 / D1, 2 decimals
    std::string apertureRatio;     // EFL / D1, 2 decimals
    std::string k1;                // primary conic, full precision of the 5-decimal value
    std::string k2;                // secondary conic, likewise
};

struct CouderResult {
    bool valid = false;
    std::string message; // "Data Input ERROR! " when not valid
    CouderLabels labels;

    // Working values.
    double effectiveFocalLength = 0.0;
    double obstruction = 0.0; // epsilon = the entered percentage / 100
    double primaryDiameter = 0.0;
    double magnification = 0.0;        // m = (1 - epsilon) / 2
    double primaryFocalLength = 0.0;   // F1, rounded to 3 decimals
    double separation = 0.0;           // S, rounded to 3 decimals
    double secondaryDiameter = 0.0;    // D2, rounded to 2 decimals
    double secondaryFocalLength = 0.0; // f2, rounded to 3 decimals
    double imageDistance = 0.0;        // B: signed, from the secondary to the image
    double k1 = 0.0;                   // rounded to 5 decimals
    double k2 = 0.0;                   // rounded to 5 decimals
};

/// The Couder-Schwarzschild anastigmat's layout and conic constants; never throws: a failing step
/// (division by zero, overflow) gives an invalid result with the wizard's message.
CouderResult computeCouder(const CouderInputs& inputs);

/// The three-surface design of a valid result, on axis only (every field box 0); empty for an invalid one.
std::optional<PredesignHandover> couderHandover(const CouderResult& result);

} // namespace orvex::predesign
