#pragma once
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"

#include <optional>
#include <string>
#include <vector>

namespace orvex::layout {

inline constexpr const char* kInvalidSurfaceEntry = "Error! Invalid surface entry.";
inline constexpr const char* kBackBeforeFront =
    "Error! Back surface number must be higher than Front surface.";
inline constexpr const char* kOneSurfaceSystem = "One surface system!";
inline constexpr const char* kNotConsecutive = "Error! Enter two consecutive surfaces of the design.";
inline constexpr const char* kInvalidMirrorThickness = "Error! Invalid mirror thickness value.";
inline constexpr const char* kInvalidHoleDiameter = "Error! Invalid hole diameter value.";
inline constexpr const char* kInvalidDensity = "Error! Invalid density value.";
inline constexpr const char* kNoSemiDiameter = "Error! The surface has no semi-diameter.";
inline constexpr const char* kBeyondCurve = "Error! The semi-diameter lies beyond the surface's curve.";

/// Points sampled on a drawn profile, from the upper rim through the axis to the lower rim.
inline constexpr int kElementProfilePoints = 201;

/// A profile of the section: x along the axis, y the height, in millimetres.
struct ElementProfile {
    std::vector<double> x;
    std::vector<double> y;
};

/// The radius as the sheets print it: "INFINITY" for a flat surface, else |R| with 3 decimals.
std::string radiusText(double radius);
/// True for a radius the design holds for a flat surface.
bool isFlat(double radius);

/// One row of a sag table.
struct SagRow {
    double height = 0;
    std::string heightText;
    std::string sagText;
};

/// The sag table of a CONIC (5 decimals) or HIGH-ORDER (6 decimals) surface: heights from 0 in steps of
/// a tenth of the semi-diameter up to the semi-diameter plus 1. Empty for another type. Throws
/// OrvexError for a semi-diameter of 0 or less, or a height beyond the surface's curve.
std::vector<SagRow> SagTable(const LensSystem& lens, int surface);

/// The power in fringes (at 632 nm) that the radius tolerance dR amounts to over the diameter D, with
/// 2 decimals. Throws DivisionByZeroError for a radius of 0.
std::string PowerInFringes(double diameter, double radiusTolerance, double radius);

/// One column of the lens data sheet.
struct SurfaceColumn {
    int surface = 0;
    std::string radius; // radiusText
    std::string shape;  // "CX", "CC" or "FLAT", as seen from the column's side
    std::string diameter;
};

/// The material of a lens, read from the medium after its front surface.
struct LensMaterial {
    /// "Glass:" (SCHOTT, OHARA), "Glass " (other catalogs and DIRECT), empty for air.
    std::string caption;
    /// The glass name; "USER GLASS" for DIRECT.
    std::string name;
    bool schott = false;
    std::optional<double> nd;
    std::optional<double> vd;
    /// Why Nd and Vd are missing for a catalog glass, else empty.
    std::string status;
};

/// The refused pair's message, or empty: the element must be two consecutive surfaces of the design.
std::string CheckLensPair(const LensSystem& lens, int front, int back);

/// The geometry and data of a lens element: surfaces `front` and `front` + 1.
struct LensElement {
    bool valid = false;
    std::string status; // the message of a refused or failed element
    int front = 0;
    int back = 0;
    double drawingSize = 0; // g: the picture spans -2g..2g across, 1.4g..-1.4g up
    double maxSemiDiameter = 0;
    double frontRimSag = 0;
    double backRimSag = 0;
    double edgeThickness = 0;
    double holeDiameter = 0;
    double holeSagFront = 0;
    double holeSagBack = 0;
    double axialThickness = 0;    // thickness after the front surface, signed
    bool lightLeftToRight = true; // the index inside the element is positive
    ElementProfile frontProfile;  // x = sag (front vertex at 0)
    ElementProfile backProfile;   // x = axial thickness + sag
    std::optional<SurfaceColumn> left;
    std::optional<SurfaceColumn> right;
    LensMaterial material;
    int sagTableSurface = 0; // 0: none
    std::vector<SagRow> sagTable;
};

/// Computes a lens element. Nd, Vd: index lookups at 0.58756, 0.65627 and 0.48613 um through `regs`,
/// which keep the last lookup.
LensElement ComputeLensElement(const LensSystem& lens, int front, int back, double holeDiameter,
                               glass::GlassRegisters& regs);

/// What the user enters for a mirror.
struct MirrorSettings {
    int surface = 0;
    double thickness = 0;
    double holeDiameter = 0;
    double backRadius = 0;       // 0 = flat back
    double backFlatDiameter = 0; // flat annulus on a curved back
    double density = 0;          // g/cm3; 0 weighs at 2.5
};

/// Density used when the density box is empty or 0.
inline constexpr double kDefaultMirrorDensity = 2.5;

/// The geometry, volume and weight of a mirror blank.
struct MirrorElement {
    bool valid = false;
    std::string status;
    int surface = 0;
    double drawingSize = 0;
    double semiDiameter = 0;
    double thickness = 0;       // axial, single precision
    double sagitta = 0;         // raw sag at the rim
    double orientedSagitta = 0; // positive for a hollow face as drawn on the left
    double edgeThickness = 0;   // from the face's rim to the back's rim
    double holeRadius = 0;
    double holeOrientedSagitta = 0;
    double volume = 0; // mm3
    double density = 0;
    double weight = 0;     // g
    std::string typeText;  // "SPHERE", "CONIC", "HIGH-ORDER", empty
    std::string curvature; // "CONVEX", "CONCAVE", "FLAT" or empty
    ElementProfile face;   // the reflecting face on the left, x = -oriented sag
    ElementProfile back;   // the curved back (empty for a flat back)
    double backRimX = 0;   // x of the back at the rim
    double backFlatX = 0;  // x of the flat annulus (or the flat back)
    double backFlatRadius = 0;
    int sagTableSurface = 0;
    std::vector<SagRow> sagTable;
};

/// Computes a mirror element (message texts as the window shows them): the volume is the blank's own,
/// between its face (conic and aspheric terms) and its flat or spherical back, less the hole. A thickness,
/// hole or density that is negative, a hole as wide as the mirror, or a volume or weight beyond single
/// precision is refused.
MirrorElement ComputeMirrorElement(const LensSystem& lens, const MirrorSettings& settings);

} // namespace orvex::layout
