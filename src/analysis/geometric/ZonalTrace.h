#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <cstdint>
#include <string>

namespace orvex {

/// Message of a zonal trace that failed.
inline constexpr const char* kZonalErrorText = "ERROR !";

/// Zone indices of the zonal trace: 0 the paraxial ray, 1..20 the upper zones in 5 % steps of the beam
/// radius, 21 the paraxial ray again (centre of the lower half), 22..41 the lower zones.
inline constexpr int kParaxialZone = 0;
inline constexpr int kUpperRimZone = 20;
inline constexpr int kLowerCentreZone = 21;
inline constexpr int kLowerRimZone = 41;

using ZoneArray = BoundedArray<double, 0, 102>;

/// The zonal results of one wavelength, by zone index. Lengths in millimetres.
struct ZonalWavelength {
    ZoneArray LSA;       // from the image plane to where the zone ray crosses the wavelength's reference ray
    ZoneArray TSA;       // on the image plane, from the first wavelength's reference ray
    ZoneArray OSC;       // offence against the sine condition, upper zones 1..20 only
    ZoneArray Intercept; // from the last surface to the crossing
    ZoneArray Angle;     // final slope angle U' of the zone ray, rad (the wizards' zonal check only)
};

/// The zonal spherical aberration of every wavelength in use, for one image plane. The arrays of a
/// wavelength not in use read 0.
struct ZonalTrace {
    bool valid = false;
    std::string status; // kZonalErrorText on a failure
    std::string reason; // what failed, for logs and tests

    BoundedArray<ZonalWavelength, 1, 6> wavelengths;
    /// 1 where the zone ray passed more than 0.5 mm outside a semi-diameter or through an obscuration,
    /// for the last wavelength traced.
    BoundedArray<std::int16_t, 0, 50> ZoneObscured;
    double LastIntercept = 0; // the last paraxial ray's focus, from the image plane, mm
    double RefY = 0;          // image-plane Y of the first wavelength's reference ray, mm
    double OSCField = 0;      // object at infinity: field of the chief ray that finds the exit pupil, deg

    ZoneArray& LSAWL(int k) { return wavelengths[k].LSA; }
    const ZoneArray& LSAWL(int k) const { return wavelengths[k].LSA; }
    ZoneArray& TSAWL(int k) { return wavelengths[k].TSA; }
    const ZoneArray& TSAWL(int k) const { return wavelengths[k].TSA; }
    ZoneArray& OSCWL(int k) { return wavelengths[k].OSC; }
    const ZoneArray& OSCWL(int k) const { return wavelengths[k].OSC; }
    ZoneArray& InterceptWL(int k) { return wavelengths[k].Intercept; }
    const ZoneArray& InterceptWL(int k) const { return wavelengths[k].Intercept; }
    ZoneArray& AngleWL(int k) { return wavelengths[k].Angle; }
    const ZoneArray& AngleWL(int k) const { return wavelengths[k].Angle; }
};

/// Traces the on-axis beam zone by zone for every wavelength in use to the flat image plane
/// `actualBflMm` behind the last surface: LSA, TSA and intercept of zones 0..41 and the OSC of zones
/// 1..20, with the exit pupil from a paraxial chief ray at wavelength 1. Zone rays outside the apertures
/// are traced all the same and flagged. Never throws: a ray that fails, a division by zero (an afocal
/// image space, a telecentric exit pupil) or an overflow gives valid false and kZonalErrorText.
ZonalTrace CalcSphericalZones(const LensSystem& lens, const ParaxialData& paraxial, double actualBflMm);

/// Returns the largest |LSA| of zones 0..20 over the six wavelengths (0 when all are 0), mm.
double maxLongitudinalAberration(const ZonalTrace& trace);

/// Returns the largest |TSA| of zones 0..41 over the six wavelengths (0 when all are 0), mm.
double maxTransverseAberration(const ZonalTrace& trace);

/// Returns the half depth of focus of a beam without aberration, 2 λ N² at wavelength 1 with the working
/// f-number N, mm; 0 when either is 0 or not finite. Autoscaled longitudinal curves go no finer, so that
/// rounding noise of a perfect design is not drawn as an aberration.
double diffractionDepthOfFocusMm(const LensSystem& lens, const ParaxialData& paraxial);

/// Returns the transverse blur that goes with that depth of focus, λ N at wavelength 1, mm; 0 as above.
double diffractionBlurMm(const LensSystem& lens, const ParaxialData& paraxial);

} // namespace orvex
