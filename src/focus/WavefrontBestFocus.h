#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"
#include "focus/FocusResult.h"

#include <cstdint>

namespace orvex {

/// Half-count of the wavefront best focus's square pupil grid (32 by 32 cells over the beam's square).
inline constexpr std::int16_t kWavefrontFocusGridHalf = 16;

/// Start of the message of a wavefront best focus that failed; the reason follows.
inline constexpr const char* kWavefrontFocusErrorText = "Wavefront best focus failed: ";

/// Finds the focus of smallest RMS wavefront error on axis at wavelength slot 1..6: traces the centres of
/// a 32 by 32 grid of cells over the entrance beam with single-precision indices, takes each ray's OPD
/// against a reference sphere about the chief ray's image at referenceBfl (mm from the last surface) and
/// fits it by a constant plus a focus term. Rays outside a semi-diameter by more than 0.1 mm or between
/// an obscuration screen's inner radius and its semi-diameter take no part. On success returns the shift
/// from referenceBfl (mm) and leaves it in focus.Shift, with focus.FieldAngleY and FieldAngleX 0. A failure
/// (a wavelength outside 1..6, a ray that fails, a fit without points or without a solution) returns
/// kWavefrontFocusErrorText with the reason and leaves focus.Shift as it was. Never throws.
FocusOutcome BestFocusWavefront(const LensSystem& lens, const ParaxialData& paraxial, int wavelength,
                                double referenceBfl, FocusResult& focus, Progress& progress);

} // namespace orvex
