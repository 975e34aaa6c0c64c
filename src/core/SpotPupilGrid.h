#pragma once
#include "core/LensSystem.h"
#include "core/PupilRaySet.h"

#include <string>

namespace orvex {

/// Outcome of BuildSpotPupilGrid: on failure the set is as it was and status holds the message.
struct PupilGridStatus {
    bool valid = false;
    std::string status;
};

/// The message of a pupil grid that cannot be built.
inline constexpr const char* kPupilGridErrorText = "Error ! Check data ";

/// Fills set.PupilY, set.PupilX (mm), set.Count and set.Radius with a square grid of set.GridHalf steps
/// across the beam radius lens.BeamHalfDiam, clipped to the beam circle by the grid indices (i, j) of the
/// points, i^2 + j^2 <= GridHalf^2, so that the sample is the same at any scale: rows from the top, the half
/// x >= 0 from the centre outwards, then, when lens.Uncentred is not 0, the same samples mirrored in X.
/// Sample 0 is the chief ray at (0, 0). Fails, changing nothing, for a GridHalf or radius not above 0 and for
/// a set beyond 32000 samples.
[[nodiscard]] PupilGridStatus BuildSpotPupilGrid(const LensSystem& lens, PupilRaySet& set);

/// As BuildSpotPupilGrid, with the mirrored half added when wholePupil is true, whatever lens.Uncentred
/// holds: for analyses that trace the whole pupil for a field of their own.
[[nodiscard]] PupilGridStatus BuildSpotPupilGrid(const LensSystem& lens, bool wholePupil, PupilRaySet& set);

} // namespace orvex
