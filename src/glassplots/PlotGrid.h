#pragma once
#include <string>
#include <vector>

namespace orvex::glassplots {

/// A straight line in a plot's user coordinates.
struct PlotSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// A text whose top-left corner stands at (x, y) in a plot's user coordinates.
struct PlotText {
    double x = 0, y = 0;
    std::string text;
};

/// One step of a glass plot's grid, drawn in this order: the horizontal line, the vertical line, the
/// label of the horizontal axis, the label of the vertical axis.
struct GridStep {
    PlotSegment horizontal;
    PlotSegment vertical;
    PlotText xLabel;
    PlotText yLabel;
};

/// The eleven steps of a grid (0 to 10).
using PlotGrid = std::vector<GridStep>;

/// The user coordinates of a picture's edges.
struct PlotView {
    double left = 0, top = 0, right = 0, bottom = 0;
};

/// The view with these edges. Throws DivisionByZeroError when an axis has no span (left = right or
/// top = bottom) or an edge is not a finite number.
PlotView checkedView(double left, double top, double right, double bottom);

/// A number as a picture prints it: a blank (or the minus sign), the general text of up to 15
/// significant digits without a zero before the point, then a blank (25 -> " 25 ", 0.5 -> " .5 ").
std::string printedNumber(double value);

} // namespace orvex::glassplots
