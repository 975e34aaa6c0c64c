#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"
#include "focus/FocusResult.h"

#include <array>

namespace orvex {

/// Message of a geometric best focus that failed.
inline constexpr const char* kGeometricFocusErrorText = "ERROR! check data";

/// Grid steps across the pupil radius of the geometric best focus.
inline constexpr std::int16_t kGeometricFocusGridHalf = 12;

/// Returns the axial shift (mm, along the image-space axis) of a plane parallel to the image plane that
/// minimises the weighted mean squared distance of rays 1..rayCount of `focus` from their weighted
/// centroid, each ray taken as the line through (RayX, RayY) with slopes RayL / RayN and RayM / RayN and
/// weighted by RayWeight. A centred set (uncentred false) holds the half pupil x >= 0 of a symmetric
/// beam, whose X centroid and mean X slope are 0. Throws DivisionByZeroError for no rays, weights adding
/// up to 0, a ray with RayN 0 or parallel rays; OverflowError for a shift that is not finite.
double SolveFocusShift(const FocusResult& focus, int rayCount, bool uncentred);

/// Finds the focus of smallest weighted RMS spot radius on axis over the wavelengths flagged in
/// `wavelengths` (slots 1..6), tracing a square grid of 12 steps across the beam radius to the flat
/// paraxial image plane with single-precision indices and no aperture test. On success returns the
/// shift from ParaxialData.Bfl (mm) and leaves it in focus.Shift; the stored rays and the on-axis field
/// stay in `focus`. A failure (a ray that fails, no flagged wavelength, more than 4000 rays, a fit
/// without a solution) returns kGeometricFocusErrorText and leaves focus.Shift as it was. Never throws.
FocusOutcome BestFocusGeometric(const LensSystem& lens, const ParaxialData& paraxial,
                                const std::array<bool, 6>& wavelengths, FocusResult& focus,
                                Progress& progress);

} // namespace orvex
