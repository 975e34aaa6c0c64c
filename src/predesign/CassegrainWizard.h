#pragma once
#include "predesign/PredesignHandover.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Cassegrain's entry boxes as read, in lens units.
struct CassegrainInputs {
    double effectiveFocalLength = 0.0; // EFL, Text1, sign kept
    double primaryFocalLength = 0.0;   // F1, Text2; its magnitude is used
    double primaryDiameter = 0.0;      // D1, Text3
    double focalPlaneDistance = 0.0;   // E, Text4: from the primary's vertex to the focal plane behind it
    double fieldDiameter = 0.0;        // Df, Text5
};

/// Result label texts in their decimals (lengths 3 or 2, conics 4). After a failure only the labels
/// that the calculation reached before the failing step are set; the others are empty and keep their
/// old text.
struct CassegrainLabels {
    std::string primaryRadius;           // Label59: -2 F1, 3 decimals
    std::string secondaryRadius;         // Label15: 2 f2, 3 decimals
    std::string separation;              // Label16: -S, 3 decimals
    std::string secondaryDiameter;       // Label17: D2, 2 decimals
    std::string mirrorObstruction;       // Label20: D2 / D1 in %, 2 decimals
    std::string baffleObstruction;       // Label24: 2 y / D1 in %, 2 decimals
    std::string magnification;           // Label18: m, 3 decimals
    std::string backFocalLength;         // Label19: S + E, 3 decimals
    std::string apertureRatio;           // Label21: EFL / D1, 2 decimals
    std::string shieldLengthSecondary;   // Label52: Ls = S - x, 2 decimals
    std::string shieldLengthPrimary;     // Label53: Lp = |X|, 2 decimals
    std::string shieldDiameterSecondary; // Label54: Ds = 2 y, 2 decimals
    std::string shieldDiameterPrimary;   // Label55: Dp = 2 Y, 2 decimals
    std::string k2Classical;             // Label30
    std::string k1DallKirkham;           // Label31
    std::string k1RitcheyChretien;       // Label33
    std::string k2RitcheyChretien;       // Label34
    std::string k2PressmannCamichel;     // Label36
};

struct CassegrainResult {
    bool valid = false;
    std::string message; // "Data Input ERROR! " when not valid
    CassegrainLabels labels;

    // Working values.
    double effectiveFocalLength = 0.0;
    double primaryFocalLength = 0.0; // |F1|
    double primaryDiameter = 0.0;
    double focalPlaneDistance = 0.0;
    double fieldDiameter = 0.0;
    double magnification = 0.0;        // m = EFL / F1
    double separation = 0.0;           // S, rounded to 3 decimals
    double secondaryFocalLength = 0.0; // f2, rounded to 3 decimals
    double secondaryDiameter = 0.0;    // D2, rounded to 2 decimals
    double backFocalLength = 0.0;      // S + E
    double k2Classical = 0.0;
    double k1DallKirkham = 0.0;
    double k1RitcheyChretien = 0.0;
    double k2RitcheyChretien = 0.0;
    double k2PressmannCamichel = 0.0;
    double halfFieldAngle = 0.0;     // u, radians
    double marginalSlope = 0.0;      // h = D1 / (2 F1)
    double shieldEnd = 0.0;          // x: end of the secondary's light-shield, from the primary
    double shieldHalfDiameter = 0.0; // y: half diameter of the secondary's light-shield
    double tubeEnd = 0.0;            // X: end of the primary's light-shield tube
    double tubeHalfDiameter = 0.0;   // Y: half diameter of that tube
};

enum class CassegrainVariant { Classical, DallKirkham, RitcheyChretien, PressmannCamichel };

/// The Cassegrain's layout, conic constants of the four variants and light-shields; never throws: a
/// failing step (division by zero, negative square root, overflow) gives an invalid result with the
/// wizard's message.
CassegrainResult computeCassegrain(const CassegrainInputs& inputs);

/// The three-surface design of one variant of a valid result; empty for an invalid one.
std::optional<PredesignHandover> cassegrainHandover(const CassegrainResult& result,
                                                    CassegrainVariant variant);

} // namespace orvex::predesign
