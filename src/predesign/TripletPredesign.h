#pragma once
#include "predesign/LensWizardOptics.h"

#include <array>
#include <string>

// The apochromatic triplet: three thin lenses in contact, A in front (surfaces 1 and 2), B (3 and 4)
// and C (5 and 6), with equal power at WL1, WL2 and WL3, bent free of third-order spherical aberration
// and coma at WL1 under the condition R5 = R4, then made thick, checked with a real ray and tuned with
// seven bars.
namespace orvex::predesign {

/// The messages of the triplet calculation and its bars.
inline constexpr const char* kTripletImpossible =
    "ERROR! Third-Order computation is impossible:Check Data Input or change Glasses";
inline constexpr const char* kTripletSameGlassAC =
    "Error! Lens A and C have same Glass: third-order predesign is not possible";
inline constexpr const char* kTripletSameGlassB =
    "Error! Lens B has the same Glass as Lens A or C: third-order predesign is not possible";
inline constexpr const char* kTripletThickLensError = "ERROR !change parameters";
inline constexpr const char* kTripletBarError = "Error ! change parameters";
inline constexpr const char* kTripletBarErrorTight = "Error! change parameters"; // the R3/R2 and C/B bars

/// The triplet window's boxes as numbers: focal length F, diameter D and the two thickness rules (mm),
/// and the indices of lens A, B and C at WL1, WL2, WL3.
struct TripletInputs {
    double focalLength = 0.0;
    double diameter = 0.0;
    double edgeThickPositive = 0.0;
    double centreThickNegative = 0.0;
    std::array<double, 3> indexA{};
    std::array<double, 3> indexB{};
    std::array<double, 3> indexC{};
};

/// What the triplet window keeps between its commands (all 0 before the first calculation). The bars
/// change PowerB, PowerC, CurvatureB, CurvatureC and the air gaps, never the calculated design's
/// values, to which "Restore" returns.
struct TripletState {
    double PowerTotal = 0.0;
    double PowerA = 0.0;
    double PowerB = 0.0;
    double PowerC = 0.0;
    double CurvatureA = 0.0; // c1 - c2 of lens A, PowerA / (nA - 1)
    double CurvatureB = 0.0;
    double CurvatureC = 0.0;
    double PowerRatioBA = 0.0;
    double PowerRatioCB = 0.0;
    double RadiusRatio32 = 0.0; // of the rounded radii
    double RadiusRatio54 = 0.0; // 1, since R5 = R4
    double DesignR1 = 0.0;
    double DesignR2 = 0.0;
    double DesignR3 = 0.0;
    double DesignR4 = 0.0;
    double DesignR5 = 0.0;
    double DesignR6 = 0.0;
    double Diameter = 0.0;
    double EdgeThickPositive = 0.0;
    double CentreThickNegative = 0.0;
    double AirGap1 = 0.0; // between lens A and lens B, mm
    double AirGap2 = 0.0; // between lens B and lens C, mm

    bool operator==(const TripletState&) const = default;
};

/// The seven adjustment bars.
enum class TripletBar { R1, Air1, R3R2, Power1, Air2, R5R4, Power2 };

/// The bars' positions: R1 offset in mm (-32000..32000), air gaps in 1/20 mm (0..10000), radius ratio
/// offsets in 1/3000 and power ratio offsets in 1/2000 (-10000..10000).
struct TripletBars {
    int r1 = 0;
    int air1 = 0;
    int r3r2 = 0;
    int power1 = 0; // lens B / lens A
    int air2 = 0;
    int r5r4 = 0;
    int power2 = 0; // lens C / lens B
};

/// A thin-lens bending: the curvatures of the three lenses' front faces.
struct TripletBending {
    double c1A = 0.0;
    double c1B = 0.0;
    double c1C = 0.0;
};

/// One complete triplet: the kept state, the thick surfaces 1 to 6, what the results area shows.
struct TripletDesign {
    TripletState state;
    WizardLens lens;
    std::array<LensThickness, 3> lensThickness; // lens A, B, C
    LensFocus focus;
    TripletBending bending;        // the root the sign of PowerA chose, before the radii are rounded
    TripletBending otherBending;   // the other root of the spherical condition
    double aberrationFactor = 0.0; // h^4/u', by which the spherical condition is multiplied
};

/// The outcome of a calculation or a bar: a complete design, or the message that refused it.
struct TripletOutcome {
    bool valid = false;
    std::string message;
    TripletDesign design;
};

/// "TRIPLET Calculation": power split, bending with R5 = R4, rounded radii, thick lenses with the
/// air-gap bars at `bars`, the focal check. Refuses lens A and C of one WL1 index with
/// kTripletSameGlassAC, a lens B of the dispersion of A or C with kTripletSameGlassB, a radius shorter
/// than D/2 with kTripletThickLensError, and any index below 1, any arithmetic fault, a negative
/// discriminant or a failed ray with kTripletImpossible.
TripletOutcome calculateTriplet(const TripletInputs& inputs, const TripletBars& bars);

/// The design after bar `bar` moved, the bars standing at `bars`: the radii, powers or gaps it
/// changes, then thick lenses and the focal check. Refused with kTripletThickLensError for a radius
/// shorter than D/2, otherwise with the bar's own message.
TripletOutcome adjustTriplet(const TripletDesign& current, TripletBar bar, const TripletBars& bars);

/// The texts of the window's value labels.
struct TripletLabels {
    std::array<std::string, 3> focalLength; // lens A, B, C, 2 decimals; empty for a lens of power 0
    std::array<std::string, 6> radius;      // R1..R6
    std::array<std::string, 3> thickness;   // 4 decimals
    std::array<std::string, 2> airGap;
    std::string efl, bfl;      // 3 decimals
    std::string apertureRatio; // 2 decimals
};
TripletLabels tripletLabels(const TripletDesign& design);

} // namespace orvex::predesign
