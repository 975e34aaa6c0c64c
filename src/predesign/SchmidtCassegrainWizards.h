#pragma once
#include "predesign/SchmidtCassegrain.h"

// The three Schmidt-Cassegrains that a single calculation designs, each with a spherical primary and
// secondary and the corrector profile of the primary alone scaled by a reference power. Their results
// hand over through schmidtCassegrainHandover(result, glass, actualPower). None of them throws: a refused
// input or a failing step gives an invalid result with the wizard's message and the labels reached.
namespace orvex::predesign {

/// The compact Schmidt-Cassegrain with spherical mirrors, lengths in millimetres.
struct SphericalSchmidtCassegrainInputs {
    double efl = 0.0;                 // Text1
    double primaryFocalLength = 0.0;  // F1, Text2; its magnitude is used
    double primaryDiameter = 0.0;     // D1, Text3; also the corrector's diameter
    double primaryToFocalPlane = 0.0; // E, Text4
    double fieldDiameter = 0.0;       // Df, Text5
    double neutralZone = 0.866;       // NZ, Text6
    double correctorThickness = 0.0;  // CT, Text7
    double index = 0.0;               // n, TextInd
};

/// The layout, the corrector 1.05 S in front of the primary and its power 1 - X Y.
SchmidtCassegrainResult computeSphericalSchmidtCassegrain(const SphericalSchmidtCassegrainInputs& inputs);

/// The entry boxes of a wizard whose aperture is the corrector, lengths in millimetres.
struct CorrectorApertureInputs {
    double efl = 0.0;                 // Text1, with its sign
    double correctorDiameter = 0.0;   // DC, Text3
    double primaryToFocalPlane = 0.0; // E, Text4
    double fieldDiameter = 0.0;       // Df, Text5
    double neutralZone = 0.866;       // Text6 (the monocentric takes its magnitude)
    double correctorThickness = 0.0;  // Text7 (the monocentric takes its magnitude)
    double index = 0.0;               // n, TextInd
};

/// The flat-field Baker-Schmidt with equal mirror radii: the magnification that makes both radii
/// equal, the corrector at the third-order distance DP.
SchmidtCassegrainResult computeBakerSchmidt(const CorrectorApertureInputs& inputs);

/// The monocentric Schmidt-Cassegrain: both mirrors about one centre of curvature, F1 = (EFL - E) / 2,
/// the corrector at that centre.
SchmidtCassegrainResult computeMonocentric(const CorrectorApertureInputs& inputs);

} // namespace orvex::predesign
