#pragma once
#include "core/BoundedArray.h"

#include <cstdint>
#include <string>

namespace orvex {

// Lengths in millimetres, wavelengths in micrometres, field angles in degrees, tilts in radians.
// Per-surface arrays: element 0 is object space, 1..SurfaceCount the surfaces; medium, index and
// thickness i describe the space after surface i. Decentre and tilt arrays run to 125, element
// SurfaceCount + 1 being the image plane. Fields that hold only numbers where a tagged value would do
// are held as the number: an empty element reads as 0 and no reader tells empty from 0.
// Glass names are text; a number stored in one is held as its text ("0"), the empty text is an empty
// element.

using SurfaceArray = BoundedArray<double, 0, 102>;
using SurfaceArraySingle = BoundedArray<float, 0, 102>;
using SurfaceTextArray = BoundedArray<std::string, 0, 102>;
using TiltArray = BoundedArray<double, 0, 125>;
using TiltArraySingle = BoundedArray<float, 0, 125>;

/// Signed index of every medium after a surface at one wavelength, element 0 being object space.
using SurfaceIndices = SurfaceArray;

/// Radius held for a surface typed as flat; the meridional steps divide by the radius.
inline constexpr double kFlatRadius = 99999999990.0;

/// Values of `LensSystem.SurfaceType`; any other value makes the trace loops skip the surface step.
namespace surface_type {
inline constexpr float Cleared = 0;
inline constexpr float Sphere = 1;
inline constexpr float Conic = 2;
inline constexpr float HighOrder = 3;
inline constexpr float ObsScreen = 4;
} // namespace surface_type

/// Medium after a surface; the sign of the indices, not the code, tells the direction of a glass.
enum class MediumCode : std::int16_t {
    AirPositive = 0,
    AirNegative = 1,
    Schott = 2,
    Ohara = 3,
    Direct = 4,
    Corning = 5,
    Hoya = 6,
    Lzos = 7,
    Special = 8,
    Chengdu = 9,
};

/// The design as entered, edited, stored and traced.
struct LensSystem {
    // Surfaces and their shape.
    std::int16_t SurfaceCount = 0;  // n, 1..100 in use; surface n+1 is the image plane
    SurfaceArray Radius;            // mm, signed, centre of curvature to the right > 0; flat = kFlatRadius
    SurfaceArray Thickness;         // mm to the next vertex, negative while light runs right to left
    SurfaceArray SemiDiam;          // mm, clear-aperture radius; outer radius of an obscuration screen
    SurfaceArraySingle SDMargin;    // mm added to the traced height of an automatic semi-diameter
    SurfaceArray ObsInner;          // mm, inner radius of an obscuration screen, compared with the height
    SurfaceArraySingle SurfaceType; // surface_type values
    SurfaceArray Conic;             // K: 0 sphere, -1 paraboloid
    SurfaceArray A2;                // coefficient of h^2, always 0, ignored by the trace
    SurfaceArray A4;                // mm^-3
    SurfaceArray A6;                // mm^-5
    SurfaceArray A8;                // mm^-7
    std::int32_t Stop = 0;          // aperture-stop surface

    // Media and indices.
    BoundedArray<MediumCode, 0, 102> Medium;
    SurfaceTextArray GlassSchott;
    SurfaceTextArray GlassOhara;
    SurfaceTextArray GlassCorning;
    SurfaceTextArray GlassHoya;
    SurfaceTextArray GlassLzos;
    SurfaceTextArray GlassSpecial;
    SurfaceTextArray GlassChengdu;
    BoundedArray2D<double, 0, 102, 0, 6> DirectCoef; // n^2 law of a DIRECT medium, coefficients 1..6
    // Signed index after surface i at wavelengths 1..6, negative after an odd number of mirrors; 0 for a
    // wavelength not in use.
    SurfaceIndices IndexWL1;
    SurfaceIndices IndexWL2;
    SurfaceIndices IndexWL3;
    SurfaceIndices IndexWL4;
    SurfaceIndices IndexWL5;
    SurfaceIndices IndexWL6;

    // Decentre and tilt, element n+1 the image plane.
    TiltArraySingle DecenterY; // mm
    TiltArraySingle DecenterX; // mm
    TiltArray TiltA;           // rad about X, as entered; never read by the trace
    TiltArray TiltB;           // rad about Y, as entered
    TiltArray WorkTiltA;       // rad, -TiltA for surfaces 1..n+1, used by the trace
    TiltArray WorkTiltB;       // rad, -TiltB
    TiltArraySingle TiltOrder; // 1 decentre then tilt (0 acts as 1), 2 tilt then decentre
    float Uncentred = 0;       // 1 = no symmetry about the Y-Z plane

    // Aperture, object and field.
    double BeamHalfDiam = 0;   // mm, radius of the entrance beam
    double ObjectDistance = 0; // mm in front of surface 1; 0 = object at infinity
    double ObjectHeight = 0;   // mm, full-field object height of a finite object
    double FieldY1 = 0;        // degrees (infinity) or object height in mm (finite object)
    double FieldX1 = 0;
    double FieldY2 = 0;
    double FieldX2 = 0;
    double FieldY3 = 0;
    double FieldX3 = 0;
    double FieldY4 = 0; // point 4 is the full field
    double FieldX4 = 0;

    // Wavelengths.
    BoundedArray<float, 1, 10> WL;              // um; WL(1) the design wavelength; 7..10 never used
    std::int16_t WLCount = 0;                   // 1..6 in use
    SurfaceArraySingle WLWeight;                // weight of wavelength k, elements 1..WLCount used
    BoundedArray<std::int32_t, 0, 10> WLColour; // RGB plot colour of wavelength k, elements 1..6 used
    std::string KeepWLColours;                  // "SI" once the wavelength window has been loaded

    // Environment and text.
    float Temperature = 0;                        // degrees C
    float Pressure = 0;                           // multiple of normal air pressure
    BoundedArray<double, 0, 100> SpacerExpansion; // per degree C, spacer of the air gap after surface i
    BoundedArray<double, 0, 100> MirrorExpansion; // per degree C, substrate of the mirror at surface i
    std::string Description;
    std::string FileTitle;
};

} // namespace orvex
