#pragma once
#include "core/Errors.h"
#include "predesign/LensWizardMath.h"

#include <string>

// The apochromatic triplet: three thin lenses in contact, A in front (surfaces 1 and 2), B (3 and 4)
// and C (5 and 6), with equal power at WL1, WL2 and WL3, bent free of third-order spherical aberration
// and coma at WL1 under the condition R5 = R4, then made thick and checked with a real ray.
namespace orvex::predesign {

inline constexpr const char* kTripletImpossibleText =
    "ERROR! Third-Order computation is impossible:Check Data Input or change Glasses";
inline constexpr const char* kTripletSameGlassACText =
    "Error! Lens A and C have same Glass: third-order predesign is not possible";
inline constexpr const char* kTripletSameGlassBText =
    "Error! Lens B has the same Glass as Lens A or C: third-order predesign is not possible";

/// A glass choice for which no apochromatic split exists; what() is the message to show.
class TripletGlassError : public OrvexError {
  public:
    using OrvexError::OrvexError;
};

/// The triplet wizard's entry boxes as read, and the glasses' indices.
struct TripletInputs {
    double focalLength = 0.0;         // F, Text13, mm
    double diameter = 0.0;            // D, Text14, mm
    double edgeThickPositive = 0.0;   // Text15, mm
    double centreThickNegative = 0.0; // Text16, mm
    LensIndices lensA;                // Text1..Text3
    LensIndices lensB;                // text7..Text9
    LensIndices lensC;                // Text17..Text19
};

/// What the wizard keeps between its commands. The bars change the radii, PowerB, PowerC, CurvatureB,
/// CurvatureC and the air gaps, never the values of the calculated design, to which Restore returns.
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

/// The seven adjustment bars, in the order of the window.
enum class TripletBar { R1, Air1, R3R2, Power1, Air2, R5R4, Power2 };

/// The bars' positions (scroll units; the offsets are Value, Value/20, Value/3000 and Value/2000).
struct TripletBarPositions {
    int R1 = 0;     // -32000..32000, mm added to DesignR1
    int Air1 = 0;   // 0..10000
    int R3R2 = 0;   // -10000..10000
    int Power1 = 0; // -10000..10000, B/A
    int Air2 = 0;   // 0..10000
    int R5R4 = 0;   // -10000..10000
    int Power2 = 0; // -10000..10000, C/B
};

/// A thin-lens bending: the curvatures of the three front faces.
struct TripletBending {
    double c1A = 0.0;
    double c1B = 0.0;
    double c1C = 0.0;
};

/// The design of the wizard's window: its copy of surfaces 1 to 6, its kept state and the focal data.
struct TripletDesign {
    LensWizardSurfaces surfaces;
    TripletState state;
    LensFocusCheck focus;
    TripletBending bending;        // the chosen root, before the radii are rounded
    TripletBending otherBending;   // the other root of the spherical condition
    int rootSign = 0;              // -1 the minus root of the quadratic times h^4/u', +1 the plus root
    double aberrationFactor = 0.0; // h^4/u'
};

/// The whole calculation with the air-gap bars at the given positions. Throws TripletGlassError for
/// lens A and C of equal WL1 index or lens B of the dispersion of A or C, OrvexError for every other
/// failure (an index below 1, F or D 0, no real root, a ray that fails).
TripletDesign calculateTriplet(const TripletInputs& inputs, const TripletBarPositions& bars);

/// What moving `bar` to its position in `bars` does to the design: the radii, powers or gaps it changes,
/// then the thick lenses and the focal check. Throws OrvexError, the design being then partly changed.
void adjustTriplet(TripletBar bar, const TripletBarPositions& bars, TripletDesign& design);

/// Lens thicknesses and air gaps of surfaces 1 to 6 from the radii, the thickness rules of the state
/// and the air-gap bars. Throws OrvexError for a radius shorter than half the diameter.
void convertTripletToThickLens(const TripletBarPositions& bars, TripletDesign& design);

/// The texts of the window's value labels.
struct TripletLabels {
    std::string focalA, focalB, focalC; // 2 decimals
    BoundedArray<std::string, 1, 6> radius;
    std::string thickA, thickB, thickC; // 4 decimals
    std::string airGap1, airGap2;
    std::string efl, bfl;      // 3 decimals
    std::string apertureRatio; // 2 decimals
};

/// The label texts of a design; the lens focal lengths are those of the calculation (PowerA and the
/// powers that the bars left).
TripletLabels tripletLabels(const TripletDesign& design);

} // namespace orvex::predesign
