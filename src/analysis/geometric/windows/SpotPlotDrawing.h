#pragma once
#include "analysis/geometric/FieldSpotTracer.h"
#include "analysis/geometric/SpotOverlay.h"

#include <vector>

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// Draws an overlay's lines, boxes, circles and texts in the picture's present scale; the picture's
/// draw width and fore colour are as they were afterwards.
void drawOverlay(platform::PictureBox& picture, const std::vector<spot_overlay::Primitive>& primitives);

/// Draws each point at the picture's present draw width in its colour.
void drawPoints(platform::PictureBox& picture, const std::vector<PlotPoint>& points);

} // namespace orvex::geometric
