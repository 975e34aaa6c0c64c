#pragma once
#include "predesign/MeniscusHandover.h"

#include <array>
#include <string>

// The Houghton-Cassegrain wizards: a Cassegrain pair behind a two-lens Houghton corrector of one glass
// whose second lens is the first reversed. The all-spherical one finds the corrector's distance from a
// quadratic and gives both roots (compact and non-compact); the aspheric one takes the distance as typed
// and gives a solution with a conic secondary and one with a conic primary. Neither calculation throws:
// a failing step gives an invalid result with the wizard's message and the texts of the steps reached.
namespace orvex::predesign {

/// The boxes as typed, lengths in millimetres; F1 is taken as its magnitude.
struct HoughtonCassInputs {
    double systemFocal = 0;       // EFL, Text1
    double primaryFocal = 0;      // F1, Text2
    double correctorDiameter = 0; // DC, Text3
    double backDistance = 0;      // E, Text4: primary to the focal plane behind it
    double fieldDiameter = 0;     // Df, Text5
    double index = 0;             // n, TextInd
    double correctorDistance = 0; // DP, Text9 (aspheric wizard only)
};

/// One of the two designs a calculation gives, with its texts.
struct HoughtonCassDesign {
    double correctorDistance = 0;  // DP: 3 decimals (all-spherical) or as typed (aspheric)
    std::array<double, 4> radii{}; // R1 .. R4, 3 decimals; R3 = -R1, R4 = -R2
    double primaryDiam = 0;        // D1, 2 decimals
    double secondaryDiam = 0;      // D2, 3 decimals
    int asphericSurface = 0;       // 6 (conic primary), 7 (conic secondary) or 0
    double conic = 0;              // K, 5 decimals

    std::string distanceText; // DP, plain (all-spherical)
    std::string conicText;    // K, plain (aspheric)
    std::array<std::string, 4> radiusTexts;
    std::string primaryDiamText;
    std::string secondaryDiamText;
    std::string obstructionText;
};

struct HoughtonCassResult {
    bool valid = false;
    std::string message;
    /// The common texts, set as far as the calculation reached: -2 F1, 2 f2, -S, m, S + E (3 decimals),
    /// EFL / DC (2 decimals).
    std::string primaryRadiusText;
    std::string secondaryRadiusText;
    std::string separationText;
    std::string magnificationText;
    std::string backFocalText;
    std::string apertureRatioText;

    double primaryFocal = 0;      // F1
    double correctorDiameter = 0; // DC
    double index = 0;             // n
    double secondaryDist = 0;     // S, 3 decimals
    double secondaryFocal = 0;    // f2, 3 decimals
    /// All-spherical: the compact and the non-compact design; aspheric: the conic-secondary and the
    /// conic-primary solution (the diameters common to both).
    std::array<HoughtonCassDesign, 2> designs;
};

/// Message of a corrector distance without a real root.
inline constexpr const char* kHoughtonImpossible = "ERROR:Impossible calculation- Change parameters";

/// The all-spherical Houghton-Cassegrain.
HoughtonCassResult computeHoughtonCassegrain(const HoughtonCassInputs& inputs);

/// The aspheric Houghton-Cassegrain.
HoughtonCassResult computeHoughtonCassegrainAspheric(const HoughtonCassInputs& inputs);

/// The seven-surface hand-over of design `which` (0 or 1) of a valid result: the corrector's thicknesses
/// from the rim sags, the positive lens's edge thickness and the negative lens's centre thickness,
/// written plain (`fixedDecimals` false) or with 5 decimals; the screen at the secondary, the primary and
/// the secondary, the conic mirror where the design has one. Throws what rimSag and meniscusHandover
/// throw (a flat radius or one shorter than DC / 4).
PredesignHandover houghtonCassHandover(const HoughtonCassResult& result, int which,
                                       const CorrectorGlass& glass, double positiveEdge,
                                       double negativeCentre, bool fixedDecimals);

} // namespace orvex::predesign
