#pragma once
#include "predesign/PredesignHandover.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Newtonian's entry boxes as read, in lens units.
struct NewtonianInputs {
    double focalLength = 0.0;      // F, Text1; its magnitude is used
    double primaryDiameter = 0.0;  // D1, Text2
    double axisToFocalPlane = 0.0; // E, Text4: from the primary's optical axis to the focal plane
    double fieldDiameter = 0.0;    // Df, Text3: diameter of the field without vignetting
};

/// Result label texts, 2 decimals (the sagitta 4). After a failure only the labels that the
/// calculation reached before the failing step are set; the others are empty and keep their old text.
struct NewtonianLabels {
    std::string apertureRatio; // Label20: F / D1
    std::string majorAxis;     // Label21: D3 = D2 x 1.4142
    std::string minorAxis;     // Label22: D2
    std::string offset;        // Label23: Dx, the diagonal's offset
    std::string obstruction;   // Label24: D2 / D1 in %
    std::string sagitta;       // Label25: depth of the primary at its rim
};

struct NewtonianResult {
    bool valid = false;
    std::string message; // "Data Input ERROR !" when not valid
    NewtonianLabels labels;

    // Working values the hand-over uses.
    double focalLength = 0.0; // |F|
    double primaryDiameter = 0.0;
    double axisToFocalPlane = 0.0;
    double fieldDiameter = 0.0;
    double minorAxis = 0.0; // D2, full precision
};

/// The Newtonian's diagonal, obstruction and sagitta; never throws: a failing step (division by zero,
/// overflow) gives an invalid result with the wizard's message.
NewtonianResult computeNewtonian(const NewtonianInputs& inputs);

/// The three-surface design of a valid result (paraboloid, 45° flat diagonal on surface 3); empty for an
/// invalid one.
std::optional<PredesignHandover> newtonianHandover(const NewtonianResult& result);

} // namespace orvex::predesign
