#pragma once
#include "analysis/geometric/ZonalTrace.h"
#include "core/LensSystem.h"
#include "platform/PictureBox.h"

namespace orvex::analysis {

/// Half-width of the longitudinal plot, mm, when neither the curves nor the typed scale give one.
inline constexpr float kLongitudinalFallbackScale = 0.00001f;

/// Draws the longitudinal aberration of zones 0..20 of every wavelength in use against the zone height,
/// full scale `maxScale` mm (0: the largest |LSA| of the six wavelengths, but no less than `floorMm`),
/// with the frame, grid, legend and labels. Returns the largest |LSA| (ZonalTrace.MaxLSA).
double PlotLongitudinalSpherical(platform::PictureBox& picture, const ZonalTrace& trace,
                                 const LensSystem& lens, double maxScale, double floorMm = 0);

/// Draws the transverse aberration across the whole pupil, upper zones to the right of the centre and
/// lower zones to the left, scaled so that the largest value, or `floorMm` when that is larger, reaches
/// the frame; zones whose ray was flagged as vignetted are drawn in light grey.
void PlotTransverseSpherical(platform::PictureBox& picture, const ZonalTrace& trace, const LensSystem& lens,
                             double floorMm = 0);

/// Prints the negated offence against the sine condition of every tenth of the pupil for all six
/// wavelengths (0 for those not in use), the rim at the top.
void PrintOscTable(platform::PictureBox& picture, const ZonalTrace& trace);

} // namespace orvex::analysis
