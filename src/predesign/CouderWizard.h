#pragma once
#include "predesign/TwoMirrorTelescope.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Couder's entry boxes as read, in lens units.
struct CouderInputs {
    double effectiveFocalLength = 0.0; // EFL, Text1, sign kept
    double obstructionPercent = 0.0;   // Text2: the largest linear obstruction, in % (30 means 0.3)
    double primaryDiameter = 0.0;      // D1, Text3
};

/// Result label texts: the layout's in the Couder's own forms (S, D2 and m at full precision, the
/// others in their decimals, BFL = -B) and both conics. After a failure only the labels that the
/// calculation reached before the failing step are set; the others are empty and keep their old text.
struct CouderLabels : TwoMirrorLabels {
    std::string k1; // primary conic, full precision of the 5-decimal value
    std::string k2; // secondary conic, likewise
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
