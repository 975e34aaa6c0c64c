#pragma once
#include "core/ChiefDirection.h"
#include "core/LensSystem.h"
#include "optimize/OptimizerRun.h"

#include <cstddef>
#include <vector>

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

/// Rays the batch kernel's widest vector loop takes at a time (a multiple of what each narrower one takes);
/// it traces a shorter remainder one ray at a time.
inline constexpr std::size_t kBatchRayGroup = 64;

/// Start points of one batch trace, the rays the caller sets, padded with the pupil centre to whole
/// groups of kBatchRayGroup: the optimiser's batches of a few dozen rays would otherwise run entirely in the
/// kernel's one-ray remainder, where a ray costs more than a padded one in the vector loop. The caller reads
/// only its own rays of the trace.
struct BatchStarts {
    std::vector<double> x, y;

    /// `points` rays, every one at the pupil centre until the caller sets it.
    void reset(std::size_t points) {
        const std::size_t padded = (points + kBatchRayGroup - 1) / kBatchRayGroup * kBatchRayGroup;
        x.assign(padded, 0.0);
        y.assign(padded, 0.0);
    }
};

} // namespace orvex
