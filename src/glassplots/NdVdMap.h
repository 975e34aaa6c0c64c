#pragma once
#include "glassplots/MapGlassLookup.h"
#include "glassplots/MapReadout.h"
#include "glassplots/PlotGrid.h"

namespace orvex::glassplots {

/// The axis limits of the Nd-Vd map: Vd at the left and right edges, nd at the top and bottom edges.
/// Limits given in reverse order mirror the axis.
struct NdVdLimits {
    double vdMax = 100;
    double vdMin = 0;
    double ndMax = 2.5;
    double ndMin = 1.15;
};

/// How close the cursor must come to a glass for the read-out to name it.
inline constexpr double kNdVdHitVd = 0.15;
inline constexpr double kNdVdHitNd = 0.001;

/// The map's view: left vdMax, top ndMax, right vdMin, bottom ndMin. Throws DivisionByZeroError when
/// the two limits of an axis are equal.
PlotView ndVdView(const NdVdLimits& limits);

/// The grey grid of eleven lines per axis over the limits, Vd labels (1 decimal) along the bottom and
/// nd labels (5 decimals) half a step inside the right edge.
PlotGrid ndVdGrid(const NdVdLimits& limits);

/// The zoomed view around a pressed point: 20 in Vd and 0.136 in nd, Vd falling to the right.
PlotView ndVdZoomView(double vd, double nd);

/// The zoom's fixed grid (Vd 0 to 100, nd 1.4 to 2.4), whatever the limits, labelled with plain numbers.
PlotGrid ndVdZoomGrid();

/// Where the zoom writes a glass's name: just right of its point, hanging below it.
PlotText ndVdZoomName(const MapGlass& glass);

/// The read-out point of a glass: Vd rounded to 2 decimals, nd rounded to 3.
ReadoutPoint ndVdReadoutPoint(const MapGlass& glass);

} // namespace orvex::glassplots
