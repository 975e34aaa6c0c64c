#pragma once
#include "predesign/SchmidtCorrector.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Wright camera's entry boxes as read, in millimetres: the aperture's, the diagonal's and the
/// corrector's.
struct WrightCameraInputs : CameraAperture {
    double axisToFocalPlane = 0.0;   // E, Text7
    double correctorDistance = 0.0;  // DP, Text8: corrector to mirror
    double correctorThickness = 1.0; // t, Text4
    double neutralZone = 0.866;      // k, Text5
    double index = 0.0;              // n, TextInd
};

/// Result texts. After a failure only the ones the calculation reached are set.
struct WrightCameraLabels {
    std::string apertureRatio;  // Label20, 2 decimals
    std::string mirrorDiameter; // Label21, 2 decimals
    std::string minorAxis;      // Label22, 2 decimals
    std::string offset;         // Label46, 2 decimals
    std::string zoneDistance;   // Label23, 2 decimals
    std::string conic;          // Label43, 4 decimals
    std::string power;          // Label38 and the Text10 box, 5 decimals
    std::string baseRadius;     // Label24, 3 decimals, for the reference power
    std::string a4;             // Label28, for the reference power
    std::string a6;             // Label30, for the reference power
    std::string zoneSagitta;    // Label32, 6 decimals, of the unscaled profile
};

struct WrightCameraResult {
    bool valid = false;
    std::string message;
    WrightCameraLabels labels;

    WrightCameraInputs inputs; // with |F|
    double mirrorDiameter = 0.0;
    double conic = 0.0;          // K, 4 decimals
    double referencePower = 0.0; // P0 = 2 / q
    ZonalProfile profile;        // unscaled
};

/// The Wright camera's mirror conic, diagonal and corrector; never throws: a refused input or a
/// failing step gives an invalid result with the wizard's message.
WrightCameraResult computeWrightCamera(const WrightCameraInputs& inputs);

/// The corrector and the conic mirror of a valid result, the corrector scaled by `actualPower` (0: the
/// reference power); empty for an invalid result. Throws what setCorrectorMedium throws and
/// OverflowError for a power that makes the corrector flat.
std::optional<PredesignHandover> wrightCameraHandover(const WrightCameraResult& result,
                                                      const CorrectorGlass& glass, double actualPower);

} // namespace orvex::predesign
