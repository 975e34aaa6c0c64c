#pragma once
#include "analysis/overview/OverviewPanes.h"
#include "core/LensSystem.h"

namespace orvex::platform {
class PictureBox;
}

// Draws what the overview's pane services return. A pane that failed is cleared and says in red what
// failed, so that no earlier picture looks current; each drawing sets its own scale first.
namespace orvex::overview {

/// "  LAYOUT": the layout in its fitted view, stretched to the picture's proportions.
void drawLayoutPane(platform::PictureBox& picture, const LayoutPane& pane);

/// The fitted layout view (twice as wide as high) widened or heightened about the origin to the
/// proportions of a picture of `widthPx` by `heightPx`, so that the layout keeps its true shape.
layout::LayoutView layoutPaneView(const layout::LayoutView& fitted, int widthPx, int heightPx);

/// The zonal longitudinal aberration of each wavelength in use, in its plot colour.
void drawLongSphericalPane(platform::PictureBox& picture, const LongSphericalPane& pane,
                           const LensSystem& lens);

/// The three spots from bottom to top with the scale bar and the field labels; the Airy circles only
/// after a complete trace. A failed trace keeps the fields traced before it and adds its note.
void drawSpotPane(platform::PictureBox& picture, const SpotPane& pane);

/// Tangential, sagittal and ideal MTF from 0 to the cutoff.
void drawMtfPane(platform::PictureBox& picture, const MtfPane& pane);

/// The tangential ("T") and sagittal ("S") focus against the field.
void drawFieldCurvaturePane(platform::PictureBox& picture, const FieldCurvaturePane& pane);

/// The distortion against the field, pincushion to the left; empty when the design has none.
void drawDistortionPane(platform::PictureBox& picture, const DistortionPane& pane);

} // namespace orvex::overview
