#pragma once
#include "core/BoundedArray.h"
#include "core/ChiefDirection.h"
#include "core/LensSystem.h"
#include "core/LensSystemAccess.h"

namespace orvex {

/// What an analysis has chosen for the rays it is about to trace: field, image surface, wavelength with
/// its working indices, colour and weight, and the chief-ray direction of the detailed spot. Angles in
/// radians, lengths in millimetres. Every analysis fills the fields it uses before it traces.
struct TraceSetup {
    double FieldAngleY = 0; // rad
    double FieldAngleX = 0; // rad, 0 for a field in the Y-Z plane
    double ImageRadius = 0; // mm, 0 = flat image surface
    double ActualBFL = 0;   // mm from the last surface to the image surface
    // Signed index after surface i at the traced wavelength, held in single precision so that the main
    // tracers refract with the indices the design shows; element 0 (object space) is 1.
    BoundedArray<float, 0, 102> Index;
    BoundedArray<double, 0, 102> FanIndex; // the meridional fan and zonal traces' double-precision indices
    double Wavelength = 0;                 // mm, of a wavefront or diffraction computation
    float WLColour = 0;                    // RGB value of the traced wavelength's plot colour
    float WLWeight = 0;                    // weight of the traced wavelength
    double ChiefN = 1;                     // detailed spot: chief-ray direction cosine along the axis
    double ChiefM = 0;                     // along Y
    double ChiefL = 0;                     // along X
    float FieldY = 0; // field's Y value as entered: degrees, or the object height in mm of a finite object
};

/// The pi of every degree-radian conversion of the analyses.
inline constexpr double kPi = 3.14159265358979;

/// Degrees to radians with kPi.
inline double degreesToRadians(double degrees) {
    return degrees * kPi / 180;
}

/// The chief ray of field angles angleY and angleX (rad): N = cos X cos Y / D, M = cos X sin Y / D,
/// L = sin X cos Y / D with D = sqrt(cos^2 Y + cos^2 X sin^2 Y), a unit vector. Throws DivisionByZeroError
/// when D is 0.
ChiefDirection chiefDirection(double angleY, double angleX);

/// The design's signed index array of wavelength k (1..6), as indexArray gives it. Throws
/// IndexOutOfRangeError for any other k.
inline const SurfaceIndices& wavelengthIndices(const LensSystem& lens, int k) {
    return indexArray(lens, k);
}

/// Fills index(1..SurfaceCount) from wavelength k's indices rounded to single precision and sets
/// index(0) = 1. Throws IndexOutOfRangeError for k outside 1..6.
void loadWorkingIndices(BoundedArray<float, 0, 102>& index, const LensSystem& lens, int k);

/// loadWorkingIndices into setup.Index.
inline void loadWorkingIndices(TraceSetup& setup, const LensSystem& lens, int k) {
    loadWorkingIndices(setup.Index, lens, k);
}

} // namespace orvex
