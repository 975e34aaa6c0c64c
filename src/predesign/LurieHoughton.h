#pragma once
#include "predesign/PredesignHandover.h"
#include "predesign/SchmidtCorrector.h"

#include <optional>
#include <string>

// The Lurie-Houghton telescope: a two-lens Houghton corrector of one glass in front of a concave mirror,
// all-spherical or with a conic mirror, and a flat diagonal that is sized but not handed over. Neither
// calculation throws: a failing step gives an invalid result with the wizard's message and the labels
// reached.
namespace orvex::predesign {

/// The entry boxes as typed, lengths in millimetres; each calculation takes the magnitudes it needs.
struct LurieInputs {
    double focalLength = 0.0;       // F, Text1
    double correctorDiameter = 0.0; // DC, Text2
    double axisToFocalPlane = 0.0;  // E, Text6
    double fieldDiameter = 0.0;     // Df, Text3
    double correctorDistance = 0.0; // DP, Text4: corrector to mirror
    double index = 0.0;             // n, TextInd
};

/// Result texts; after a failure only the ones reached are set.
struct LurieLabels {
    std::string apertureRatio;  // Label20, 2 decimals
    std::string mirrorDiameter; // Label21, 2 decimals
    std::string minorAxis;      // Label27, 2 decimals
    std::string decentering;    // Label22, 2 decimals
    std::string conic;          // Label38, 4 decimals (aspheric mirror only)
    std::string matching[4];    // Label32 .. Label35: R1 .. R4, 3 decimals
    std::string different[4];   // Label46 .. Label49 (aspheric mirror only)
};

/// The four corrector radii, rounded to 3 decimals; 0 is a flat face.
struct CorrectorRadii {
    double r[4] = {0, 0, 0, 0};
    /// R3 and R4 of the matching lens are the first lens's radii reversed: their rim sags follow.
    bool reversedSecondLens = true;
};

struct LurieResult {
    bool valid = false;
    std::string message;
    LurieLabels labels;

    bool asphericMirror = false;
    double focalLength = 0.0;       // F
    double correctorDiameter = 0.0; // DC
    double fieldDiameter = 0.0;     // Df
    double correctorDistance = 0.0; // DP as used
    double index = 0.0;             // n
    double mirrorDiameter = 0.0;    // D1, 2 decimals
    double conic = 0.0;             // K, 5 decimals (aspheric mirror)
    CorrectorRadii matching;
    CorrectorRadii different; // aspheric mirror only: a flat last face
};

/// The all-spherical Lurie-Houghton: the second lens the first reversed.
LurieResult computeLurie(const LurieInputs& inputs);

/// The Lurie-Houghton with a conic mirror, with the matching and the different-curvature corrector.
LurieResult computeLurieAspheric(const LurieInputs& inputs);

enum class LurieCorrector { Matching, Different };

/// The five-surface design of a valid result with the chosen corrector, its thicknesses from the rim
/// sags, the positive lens's edge thickness and the negative lens's centre thickness; empty for an
/// invalid result. Throws what rimSag and meniscusHandover throw (a flat or too short radius).
std::optional<PredesignHandover> lurieHandover(const LurieResult& result, LurieCorrector corrector,
                                               const CorrectorGlass& glass, double positiveEdge,
                                               double negativeCentre);

} // namespace orvex::predesign
