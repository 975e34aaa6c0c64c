#pragma once
#include "glassplots/MapGlassLookup.h"
#include "glassplots/MapReadout.h"
#include "glassplots/PlotGrid.h"

namespace orvex::glassplots {

/// How close the cursor must come to a glass for the read-out to name it.
inline constexpr double kPfeHitVd = 0.15;
inline constexpr double kPfeHitP = 0.0001;

/// The fixed view of the relative partial dispersion map: Vd 100 to 15, P F,e 0.485 to 0.448.
PlotView pfeView();

/// The grid, the same at every scale: Vd lines 0 to 100, P F,e lines 0.45 to 0.55, plain-number labels.
PlotGrid pfeGrid();

/// The zoomed view around a pressed point: 20 in Vd and 0.0074 in P F,e.
PlotView pfeZoomView(double vd, double pfe);

/// The read-out point of a glass: Vd rounded to 2 decimals and P F,e as computed.
ReadoutPoint pfeReadoutPoint(const MapGlass& glass);

} // namespace orvex::glassplots
