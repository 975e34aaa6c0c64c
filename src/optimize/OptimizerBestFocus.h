#pragma once
#include "core/LensSystem.h"
#include "focus/FocusResult.h"
#include "optimize/OptimizerRun.h"

#include <array>

namespace orvex {

/// Start of the message of an optimiser best focus that failed; the reason follows.
inline constexpr const char* kOptFocusErrorText = "Best focus failed: ";

/// What the spot best focus traces besides the design's shape.
struct OptFocusSpotInput {
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false}; // wavelengths 1..6
    std::array<float, 6> waveWeights = {1, 1, 1, 1, 1, 1};                       // OptimizerState.WaveWeight
    std::array<OptimizerFieldPoint, 3> fields = {{{0.0, 1}, {0.7, 0.7}, {1, 0.7}}};
    double imageDistance = 0;  // B, mm from the last surface to the image plane
    double entrancePupil = 0;  // mm in front of surface 1
    double objectDistance = 0; // 0 = object at infinity
};

/// OptBestFocusSpot: traces the points of the R / 4 square lattice inside the pupil and the chief ray
/// through `design` (no aperture test) to the plane at B, at the three field points (a finite object:
/// the first only) and the flagged wavelengths, and returns the axial shift from B (mm) that minimises
/// the weighted mean square spread of the image points about their common weighted mean (each ray weighed
/// by its field and wavelength weights, as in the optimiser's spot merit), each referred to where its field
/// point's first ray meets the shifted plane, so that refocusing from the focus found moves nothing. On
/// success the shift is also left in focus.Shift. A failure (a ray that fails, no ray,
/// weights or slopes that leave no solution) returns kOptFocusErrorText with the reason, shift 0, and
/// focus.Shift as it was. Never throws; `design` and B are not changed.
FocusOutcome OptBestFocusSpot(const LensSystem& lens, const TrialDesign& design,
                              const OptFocusSpotInput& input, FocusResult& focus);

/// OptBestFocusWavefront: traces twenty fixed pupil rays on axis at wavelength 1 through `design` to the
/// reference sphere about the chief ray's image on the plane at B, through the paraxial exit pupil, and
/// returns the axial shift from B (mm) that best evens their optical path differences (a least-squares
/// fit of OPD + shift x its rate, fitted again from the plane it lands on until it moves less than
/// 1e-9 mm, at most 12 fits, so that the focus found is a fixed point). On success the shift is also left in
/// focus.Shift; a failure returns kOptFocusErrorText with the reason, shift 0, and focus.Shift as it was.
/// Never throws.
FocusOutcome OptBestFocusWavefront(const LensSystem& lens, const TrialDesign& design, double imageDistance,
                                   double entrancePupil, double objectDistance, FocusResult& focus);

} // namespace orvex
