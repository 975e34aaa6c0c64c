#pragma once
#include "predesign/PredesignHandover.h"
#include "predesign/SchmidtCorrector.h"

#include <optional>
#include <string>

// What the Schmidt-Cassegrain wizards share: the two-mirror layout from the effective and the primary
// focal length, the result labels, and the five surfaces they hand over (corrector front, profiled
// corrector back, the secondary's shadow as an obscuration screen, primary, secondary).
namespace orvex::predesign {

/// Result label texts of a Schmidt-Cassegrain wizard. After a failure only the labels that the
/// calculation reached are set; a label the wizard does not have stays empty.
struct SchmidtCassegrainLabels {
    std::string primaryRadius;     // Label23: -2 F1, 3 decimals
    std::string secondaryRadius;   // Label15: 2 f2, 3 decimals
    std::string separation;        // Label16: -S, 3 decimals
    std::string primaryDiameter;   // Label44 or Label45: D1
    std::string secondaryDiameter; // Label17: D2, 2 decimals
    std::string magnification;     // Label18: 3 decimals
    std::string backFocalLength;   // Label19: E + S, 3 decimals
    std::string obstruction;       // Label20: linear obstruction in %, 2 decimals
    std::string apertureRatio;     // Label21: 2 decimals
    std::string correctorDistance; // Label42: DP, 3 decimals
    std::string power;             // Label28 and the Actual box: the reference power, 5 decimals
    std::string baseRadius;        // Label30: corrector radius, 3 decimals
    std::string a4;                // Label33
    std::string a6;                // Label35
};

/// The Cassegrain layout of a primary of focal length F1 that an effective focal length EFL asks for,
/// lengths in lens units; S, f2 and D2 rounded to 3 decimals.
struct CassegrainLayout {
    double efl = 0.0;
    double primaryFocalLength = 0.0;   // F1, positive
    double primaryDiameter = 0.0;      // D1
    double primaryToFocalPlane = 0.0;  // E
    double fieldDiameter = 0.0;        // Df
    double magnification = 0.0;        // m = EFL / F1
    double separation = 0.0;           // S, primary to secondary
    double secondaryFocalLength = 0.0; // f2
    double secondaryDiameter = 0.0;    // D2
    double backFocalLength() const { return primaryToFocalPlane + separation; }
};

/// The layout and the labels it fills (all but D1, DP and the corrector's). Throws DivisionByZeroError
/// when F1 or EFL is 0 or m is ±1, OverflowError when a step overflows; `labels` keeps what was reached.
CassegrainLayout cassegrainLayout(double efl, double primaryFocalLength, double primaryDiameter,
                                  double primaryToFocalPlane, double fieldDiameter,
                                  SchmidtCassegrainLabels& labels);

/// ((m + 1) / (m - 1))² and (m - 1)³ / m³, the factors of the corrector conditions of a Cassegrain of
/// magnification m. Throw DivisionByZeroError for m = 1 or 0.
double magnificationRatioSquared(double m);
double magnificationCube(double m);

/// The five surfaces of a Schmidt-Cassegrain as the hand-over writes them, lens units.
struct SchmidtCassegrainRows {
    double correctorSemiDiameter = 0.0;
    double correctorThickness = 0.0;
    double backRadius = 0.0; // the profiled face's base radius
    double backA4 = 0.0;
    double backA6 = 0.0;
    double correctorToScreen = 0.0; // DP - S
    double separation = 0.0;        // S
    double primarySemiDiameter = 0.0;
    double primaryRadius = 0.0;
    std::optional<double> primaryConic; // a CONIC primary; empty for a sphere
    double secondarySemiDiameter = 0.0; // also the screen's
    double secondaryRadius = 0.0;
    std::optional<double> secondaryConic;
    std::string beamHalfDiameterText;
};

/// The hand-over of the five rows with the corrector of `glass`: stop on surface 1, the field left as the
/// lens data window has it. Throws what setCorrectorMedium throws, OverflowError for a value that is
/// not finite.
PredesignHandover schmidtCassegrainHandover(const SchmidtCassegrainRows& rows, const CorrectorGlass& glass);

/// The kept values of a one-step Schmidt-Cassegrain wizard (spherical compact, Baker-Schmidt,
/// monocentric).
struct SchmidtCassegrainResult {
    bool valid = false;
    std::string message; // the wizard's message when not valid
    SchmidtCassegrainLabels labels;

    double correctorDiameter = 0.0; // the corrector's and the entrance beam's diameter
    double correctorThickness = 0.0;
    double index = 0.0;
    double primaryFocalLength = 0.0;   // F1
    double separation = 0.0;           // S
    double secondaryFocalLength = 0.0; // f2; the secondary's radius is 2 f2
    double correctorDistance = 0.0;    // DP, corrector to primary
    double primaryDiameter = 0.0;      // D1
    double secondaryDiameter = 0.0;    // D2
    double backFocalLength = 0.0;      // E + S, the actual back focal length of the design
    double referencePower = 0.0;       // P, 5 decimals
    ZonalProfile profile;              // of power 1
};

/// The five-surface design of a valid one-step result, the corrector scaled by `actualPower` in its
/// radius, A4 and A6 (0: the reference power); empty for an invalid result. Throws OrvexError when the
/// power leaves the corrector flat, and what setCorrectorMedium throws.
std::optional<PredesignHandover> schmidtCassegrainHandover(const SchmidtCassegrainResult& result,
                                                           const CorrectorGlass& glass, double actualPower);

} // namespace orvex::predesign
