#pragma once
#include "predesign/LensWizardOptics.h"

#include <array>
#include <string>
#include <vector>

// The aplanatic air-spaced doublet: lens A (surfaces 1, 2) in front of lens B (surfaces 3, 4),
// achromatic between WL2 and WL3 and free of third-order spherical aberration and coma at WL1, from
// thin-lens theory; then made thick, checked with a real ray and tuned with four bars.
namespace orvex::predesign {

/// The messages of the doublet calculation.
inline constexpr const char* kDoubletInputError = " Data Input ERROR! ";
inline constexpr const char* kDoubletImpossible = "Error! impossible computation  ";
inline constexpr const char* kDoubletRadiiTooShort = "Error! Curvature radius are too short";
inline constexpr const char* kDoubletStepError = "ERROR!";

/// What the doublet window keeps between its commands (all 0 before the first calculation).
struct DoubletState {
    double PowerTotal = 0, PowerA = 0, PowerB = 0;
    double CurvatureA = 0, CurvatureB = 0;
    double PowerRatio = 0, RadiusRatio = 0;
    double DesignR1 = 0, DesignR2 = 0, DesignR3 = 0, DesignR4 = 0;
    double Diameter = 0, EdgeThickPositive = 0, CentreThickNegative = 0;
    double AirGap = 0;
    bool operator==(const DoubletState&) const = default;
};

/// The window's boxes as numbers: focal length F, diameter D and the two thickness rules (mm), and
/// the indices of lens A and lens B at WL1, WL2, WL3.
struct DoubletInputs {
    double focalLength = 0, diameter = 0, edgeThickPositive = 0, centreThickNegative = 0;
    std::array<double, 3> indexA{}, indexB{};
};

/// The four adjustment bars' positions.
struct DoubletBars {
    int r1 = 0;     // -32000 .. 32000: R1 offset in mm
    int airGap = 0; // 0 .. 10000: air gap offset in 1/20 mm
    int r3r2 = 0;   // -10000 .. 10000: R3/R2 offset in 1/3000
    int power = 0;  // -10000 .. 10000: lens B / lens A power ratio offset in 1/3000
};
enum class DoubletBar { R1, AirGap, R3R2, Power };

/// One complete doublet: the kept state, the thick surfaces 1 to 4, what the results area shows.
struct DoubletDesign {
    DoubletState state;
    WizardLens lens;
    std::array<LensThickness, 2> lensThickness; // lens A, lens B
    LensFocus focus;
    /// Some radius is shorter than the diameter: the design stands, with a warning.
    bool radiiTooShort = false;
};

/// The outcome of a calculation or a bar: a complete design, or the message that refused it.
struct DoubletOutcome {
    bool valid = false;
    std::string message;
    DoubletDesign design;
};

/// The thin-lens bending's two solutions (R1..R4 rounded to 3 decimals) for `inputs`; [0] is the root
/// the sign of PowerA chooses, [1] the other. Throws DivisionByZeroError, OverflowError or OrvexError
/// (discriminant below 0, message kDoubletImpossible) like the calculation.
std::array<std::array<double, 4>, 2> doubletBendings(const DoubletInputs& inputs);

/// "DOUBLET Calculation": power split, bending, rounded radii, thick lenses with the air-gap bar at
/// `airGapBar`, the focal check. Refuses any index below 1 and every arithmetic fault with
/// kDoubletInputError, a negative discriminant with kDoubletImpossible, a radius shorter than D/2 or a
/// failed ray with kDoubletStepError.
DoubletOutcome calculateDoublet(const DoubletInputs& inputs, int airGapBar);

/// The design after bar `bar` moved, the bars standing at `bars`: new radii from the calculated base
/// values, then thick lenses and the focal check. Refused with kDoubletStepError on any fault.
DoubletOutcome adjustDoublet(const DoubletDesign& current, DoubletBar bar, const DoubletBars& bars);

} // namespace orvex::predesign
