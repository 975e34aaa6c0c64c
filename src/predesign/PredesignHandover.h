#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

// The design a pre-design wizard hands to the lens data window. It holds plain
// values and texts only, so that the wizards compute and test it without the design records. The lens
// data window applies it in this order: LensSystem.WL(1); the surface-count box (which rebuilds the grid
// to its rows); column 1 of every row emptied; "AS" and LensSystem.Stop; each row's cells and record
// values (medium, type, conic, tilt, aspheric terms, glass name and indices), surface 1 on; the
// entrance-beam box; the field option and boxes unless the wizard leaves them; every surface's ObsInner;
// ResetDecentreTilt; last the update.
namespace orvex::predesign {

/// Values of LensSystem.SurfaceType that the hand-over writes.
inline constexpr int kSurfaceSphere = 1;
inline constexpr int kSurfaceConic = 2;
inline constexpr int kSurfaceHighOrder = 3;
inline constexpr int kSurfaceObsScreen = 4;

/// Values of LensSystem.Medium that the hand-over writes: air with the light running forwards or backwards.
inline constexpr int kMediumAirPositive = 0;
inline constexpr int kMediumAirNegative = 1;

struct HandoverSurface {
    // Lens grid texts of the surface's row.
    std::string stopMark;     // column 1: "AS" on the stop surface, empty elsewhere
    std::string semiDiameter; // column 2, number text
    std::string radius;       // column 3, number text (" 0" for a flat)
    std::string thickness;    // column 4, number text ("0" on the last surface)
    std::string mediumWord;   // column 5: "AIR (Posit)" or "AIR (Negat)"
    std::string glassIndex;   // column 6: "+ 1" or "- 1"
    std::string typeWord;     // column 7: "OBS.SCREEN", "CONIC" or "SPHERE"

    // Record values written directly, not read back from the grid.
    int medium = kMediumAirPositive;  // LensSystem.Medium
    int surfaceType = kSurfaceSphere; // LensSystem.SurfaceType
    double conic = 0.0;               // LensSystem.Conic, full precision
    /// LensSystem.TiltA in radians, with LensSystem.TiltOrder 1; empty leaves the entered tilts as they are.
    std::optional<double> tiltA;
    /// LensSystem.A4 and A6 of a high-order face (A2 becomes 0); empty leaves the terms as they are.
    std::optional<double> a4;
    std::optional<double> a6;
    /// The glass name written into the name array of the surface's catalog medium; empty writes none.
    std::optional<std::string> glassName;
    /// LensSystem.IndexWL1 .. IndexWL6 of the surface, from wavelength 1 on; the rest stay as they are.
    std::vector<double> indices;
    /// LensSystem.DirectCoef C1 .. C6 of a DIRECT medium; empty leaves them as they are.
    std::optional<std::array<double, 6>> directCoef;

    /// Column 4 is written; otherwise the thickness cell keeps what it holds.
    bool writeThickness = true;

    /// The text of lens grid column 1 to 7; throws IndexOutOfRangeError for any other column.
    const std::string& cell(int column) const;

    bool operator==(const HandoverSurface&) const = default;
};

struct PredesignHandover {
    int surfaceCount = 3;
    std::string surfaceCountText = " 3"; // Frmdati.txtnumsup
    int stopSurface = 2;                 // LensSystem.Stop
    /// The stop is marked; otherwise the design keeps the stop it has.
    bool writeStop = true;
    /// Rows 1 to surfaceCount, in order.
    std::vector<HandoverSurface> surfaces = std::vector<HandoverSurface>(3);

    std::string beamHalfDiameterText; // Frmdati.Text1: half the primary diameter, 2 decimals
    bool fieldAsImageHeight = true;   // Frmdati.OptionImgHeight selected
    /// The field option and boxes are written; otherwise they stay as the lens data window has them.
    bool writeField = true;
    std::string fullFieldText;                 // Frmdati.Txtangolo
    std::array<std::string, 3> fieldPointText; // Frmdati.Txt1y, Txt2y, Txt3y; the X boxes stay as they are
    double firstWavelengthUm = 0.54607;        // LensSystem.WL(1); the count and weights stay
    std::vector<float> moreWavelengthsUm;      // LensSystem.WL(2) onwards, where the wizard chose them

    /// LensSystem.ObsInner of every surface 0 to 102 becomes 0, so no obscuration hole of an earlier
    /// design survives into the telescope.
    bool clearObsInner = true;
    /// ResetDecentreTilt runs: decentres and working tilts of surfaces 0 to 102 become 0, tilt orders 1.
    bool resetDecentreTilt = true;

    /// Surface 1 to surfaceCount; throws IndexOutOfRangeError for any other number.
    const HandoverSurface& surface(int number) const;

    bool operator==(const PredesignHandover&) const = default;
};

/// One mirror-telescope surface as numbers, in lens units.
struct MirrorSurfaceValues {
    double semiDiameter = 0.0;
    double radius = 0.0;
    double thickness = 0.0;
    int surfaceType = kSurfaceSphere;
    double conic = 0.0;
};

/// The numbers of a two-mirror layout that every wizard hands over the same way.
struct MirrorTelescopeLayout {
    MirrorSurfaceValues screen; // its type and conic are always those of an obscuration screen
    MirrorSurfaceValues primary;
    MirrorSurfaceValues secondary; // its thickness is always written as "0"
    double primaryDiameter = 0.0;
    double fieldDiameter = 0.0;
    std::optional<double> secondaryTiltA; // radians
};

/// The hand-over of a layout: texts at full precision, beam = primary diameter / 2 to 2 decimals, full
/// field = field diameter / 2 with points at 0, 0.4 and 0.7 of it. Throws OverflowError for a value
/// that is not finite.
PredesignHandover mirrorTelescopeHandover(const MirrorTelescopeLayout& layout);

} // namespace orvex::predesign
