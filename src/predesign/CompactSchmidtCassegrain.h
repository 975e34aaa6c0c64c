#pragma once
#include "predesign/SchmidtCassegrain.h"

#include <array>
#include <optional>
#include <string>

// The compact Schmidt-Cassegrain with aspherical mirrors, in two steps: the Cassegrain layout, then the
// corrector with three aplanatic solutions (aspherical secondary, aspherical primary, both aspherical),
// any of which is handed over. Neither step throws: a refused input or a failing step gives an invalid
// result with the wizard's message and the labels reached.
namespace orvex::predesign {

/// The layout step's entry boxes, lengths in millimetres.
struct CompactLayoutInputs {
    double efl = 0.0;                 // Text1
    double primaryFocalLength = 0.0;  // F1, Text2; its magnitude is used
    double primaryDiameter = 0.0;     // D1, Text3
    double primaryToFocalPlane = 0.0; // E, Text4
    double fieldDiameter = 0.0;       // Df, Text5
};

/// The layout with the six coefficients of the aplanatic conditions.
struct CompactLayoutResult {
    bool valid = false;
    std::string message;
    SchmidtCassegrainLabels labels; // the layout's labels only
    CassegrainLayout layout;
    std::array<double, 6> coefficients{}; // C1 .. C6
};

CompactLayoutResult computeCompactLayout(const CompactLayoutInputs& inputs);

/// The corrector step's entry boxes.
struct CompactCorrectorInputs {
    double neutralZone = 0.866;      // NZ, Text6
    double correctorThickness = 0.0; // t, Text7
    double index = 0.0;              // n, TextInd
    double correctorDistance = 0.0;  // DP, Text8: corrector back face to primary; its magnitude is used
};

/// The three solutions, in the order their columns are filled.
enum class CompactSolution { AsphericalSecondary = 0, AsphericalPrimary = 1, BothAspherical = 2 };

struct CompactSolutionLabels {
    std::string baseRadius;     // Label30 / Label54 / Label45: 1 / (2 A2), 3 decimals
    std::string a4;             // Label33 / Label55 / Label46
    std::string a6;             // Label35 / Label57 / Label65
    std::string power;          // Label28 / Label59 / Label66, 5 decimals
    std::string powerBox;       // Text10 / Text11 / Text12: the power to 5 decimals
    std::string primaryConic;   // Label52 / Label67, 5 decimals; empty for a spherical primary
    std::string secondaryConic; // Label51 / Label68, 5 decimals; empty for a spherical secondary
};

struct CompactSolutionValues {
    double power = 0.0;                   // not rounded
    std::optional<double> primaryConic;   // 5 decimals; empty: a spherical primary
    std::optional<double> secondaryConic; // 5 decimals; empty: a spherical secondary
    ZonalProfile profile;                 // the reference profile times the power
};

struct CompactCorrectorResult {
    bool valid = false;
    std::string message;
    std::array<CompactSolutionLabels, 3> labels; // by CompactSolution
    CompactLayoutResult layout;                  // the layout the corrector was computed for
    CompactCorrectorInputs inputs;               // with |DP|
    ZonalProfile reference;                      // the corrector of power 1 for the primary alone
    std::array<CompactSolutionValues, 3> solutions;
};

/// The corrector for a valid `layout`; invalid with no message for an invalid one.
CompactCorrectorResult computeCompactCorrector(const CompactLayoutResult& layout,
                                               const CompactCorrectorInputs& inputs);

/// The five-surface design of one solution of a valid result. The radius of the profiled face is the
/// solution's own; `actualPower` other than 0 rescales only A4 and A6 from the reference profile. Empty
/// for an invalid result; throws what schmidtCassegrainHandover throws.
std::optional<PredesignHandover> compactHandover(const CompactCorrectorResult& result,
                                                 CompactSolution solution, const CorrectorGlass& glass,
                                                 double actualPower);

} // namespace orvex::predesign
