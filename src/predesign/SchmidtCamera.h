#pragma once
#include "predesign/SchmidtCorrector.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Schmidt camera's entry boxes as read, in millimetres: the aperture's, then the corrector's.
struct SchmidtCameraInputs : CameraAperture {
    double correctorThickness = 1.0; // t, Text4
    double neutralZone = 0.866;      // k, Text5: 0 centre to 1 edge
    double index = 0.0;              // n, TextInd
};

/// Result label texts. After a failure only the labels that the calculation reached are set.
struct SchmidtCameraLabels {
    std::string apertureRatio;  // Label20: F / DC, 2 decimals
    std::string mirrorDiameter; // Label21: D1, 2 decimals
    std::string mirrorDistance; // Label22: 2F, 4 decimals
    std::string zoneDistance;   // Label23: k DC / 2, 2 decimals
    std::string baseRadius;     // Label24: 1 / (2 A2), 3 decimals
    std::string a4;             // Label28
    std::string a6;             // Label30
    std::string zoneSagitta;    // Label32, 6 decimals
    std::string edgeSagitta;    // Label38, 6 decimals
};

struct SchmidtCameraResult {
    bool valid = false;
    std::string message; // the wizard's message when not valid
    SchmidtCameraLabels labels;

    SchmidtCameraInputs inputs;  // with |F|
    double mirrorDiameter = 0.0; // D1 = DC + 2 Df
    ZonalProfile profile;
};

/// The Schmidt camera's mirror and corrector profile; never throws: a refused input or a failing step
/// gives an invalid result with the wizard's message.
SchmidtCameraResult computeSchmidtCamera(const SchmidtCameraInputs& inputs);

/// The three-surface design of a valid result with the corrector of `glass`; empty for an invalid one.
/// Throws what setCorrectorMedium throws.
std::optional<PredesignHandover> schmidtCameraHandover(const SchmidtCameraResult& result,
                                                       const CorrectorGlass& glass);

} // namespace orvex::predesign
