#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <vector>

namespace orvex {

/// A semi-diameter the update recomputes.
struct AutoSemiDiameter {
    int surface = 0;
    double semiDiameterMm = 0;
};

/// For each surface of `automaticSurfaces`: the larger of the heights |Y| (mm, in the surface's frame)
/// at which the upper and lower marginal rays of the full-field beam (start points 0, ±BeamHalfDiam on
/// the entrance-pupil plane, wavelength 1) cross it, plus its LensSystem.SDMargin. Nothing is traced
/// when the list is empty. Throws RayMissError, TotalReflectionError, DivisionByZeroError,
/// IndexOutOfRangeError for a surface outside 1..SurfaceCount.
std::vector<AutoSemiDiameter> AutoSemiDiameters(const LensSystem& lens, const ParaxialData& paraxial,
                                                const std::vector<int>& automaticSurfaces);

} // namespace orvex
