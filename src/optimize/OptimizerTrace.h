#pragma once
#include "core/ChiefDirection.h"
#include "core/LensSystem.h"
#include "optimize/OptimizerRun.h"

namespace orvex {

/// Writes the trial's shape and the working object distance into `work`, the copy of the design the
/// optimiser traces: radii 1..n + 1, thicknesses 1..n (thickness 0 becomes 0), conics and aspheric
/// coefficients (none on a CONIC surface).
void LoadTrialDesign(LensSystem& work, const TrialDesign& trial, double objectDistance);

/// Distance (mm) from the entrance-pupil plane to surface 1 of `lens`: the paraxial chief ray traced
/// backwards from the centre of the stop at wavelength 1; 0 with the stop on surface 1. Throws
/// DivisionByZeroError (a radius or index of 0, a ray leaving parallel to the axis) and
/// IndexOutOfRangeError (a stop beyond the last surface).
double OptEntrancePupil(const LensSystem& lens);

/// Indices of wavelength 1..6 of `lens` rounded to single precision, element 0 = 1.
SurfaceIndices SinglePrecisionIndices(const LensSystem& lens, int wavelength);

/// The chief-ray direction cosines of a beam whose tangents are tan(angleX) and tan(angleY) (radians).
ChiefDirection ChiefDirectionOf(double angleY, double angleX);

/// Field fraction times the full-field angle in degrees, in radians.
double FieldAngleRadians(double fraction, double fullFieldDegrees);

} // namespace orvex
