#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

namespace orvex {

// The passes from which the update derives the paraxial data: exact meridional rays at wavelength 1
// for the focal lengths and the aperture, paraxial rays from the centre of the stop for the pupil.
// Each reads the design as given (indices LensSystem.IndexWL1, object space in air) and changes only
// the ParaxialData fields it names. A division by zero throws DivisionByZeroError instead of leaving
// an infinite or undefined value.

/// Height Q' (mm) and angle U' (rad) of a meridional ray after the last surface.
struct MeridionalExit {
    double q = 0;
    double u = 0;
};

/// Traces the meridional ray of perpendicular height q (mm) and angle u (rad) through surfaces
/// 1..SurfaceCount: types 1 and 4 as spheres, 2 and 3 as aspheres, any other type skipped. Throws
/// RayMissError, TotalReflectionError, DivisionByZeroError.
MeridionalExit MeridionalPass(const LensSystem& lens, double q, double u);

/// The ray at height 0.01 parallel to the axis: sets Bfl, Epd, Efl, FNumber (2 decimals), NA and the
/// Airy disk (mm, 4 decimals). Throws as MeridionalPass, and DivisionByZeroError for a beam of 0 or an
/// f-number that rounds to 0.
void NearAxisPass(const LensSystem& lens, ParaxialData& paraxial);

/// A finite object at LensSystem.ObjectDistance: the real marginal ray of the full beam sets NA (image
/// space) and the Airy disk, a ray at 0.001 of the distance sets Bfl; Efl and FNumber stay. Throws as
/// MeridionalPass, and DivisionByZeroError for an aperture of 0.
void FinitePasses(const LensSystem& lens, ParaxialData& paraxial);

/// The entrance pupil (mm in front of surface 1) from the paraxial chief ray traced backwards from the
/// centre of LensSystem.Stop, and the full-field chief ray's height at surface 1. Throws
/// IndexOutOfRangeError for a stop outside 1..SurfaceCount and DivisionByZeroError.
void FindEntrancePupil(const LensSystem& lens, ParaxialData& paraxial);

/// The object height (mm) whose chief ray reaches the image height imageHeightMm on the paraxial image
/// plane at ParaxialData.Bfl, for the finite object at LensSystem.ObjectDistance; also sets
/// ParaxialData.EntrancePupil. Throws as FindEntrancePupil, also for an object distance of 0.
double ObjectHeightFromImage(const LensSystem& lens, ParaxialData& paraxial, double imageHeightMm);

/// Direction cosines of the full-field beam from LensSystem.FieldY4 and FieldX4 (degrees) into BeamN,
/// BeamM, BeamL. Throws DivisionByZeroError when both are 90 degrees.
void FullFieldBeam(const LensSystem& lens, ParaxialData& paraxial);

} // namespace orvex
