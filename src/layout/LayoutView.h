#pragma once
#include <optional>
#include <string>

namespace orvex::layout {

/// The part of the plot a picture shows, in the plot's user units with Y upwards: (left, top) is the
/// picture's top left corner, (right, bottom) its bottom right corner. The fittings make it twice as
/// wide as high.
struct LayoutView {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const;
    double height() const;
};

/// A view twice as wide as high around a section of length L from minZ to maxZ across and of height H
/// each side of the axis (lens units): 1.2 L by 0.6 L when L / 4 > H, else 4.8 H by 2.4 H, from minZ less
/// the margin, centred on the axis. The margin (0.1 L or 0.4 H) goes into `margin`.
LayoutView FitSectionView(double length, double height, double minZ, double maxZ, double& margin);

/// The zoom rectangle as the user dragged it: its corner stays at the press point and it reaches
/// right and down by the pointer's distance from there, user units.
struct ZoomRectangle {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/// The rectangle from the press point to the pointer.
ZoomRectangle DragRectangle(double pressX, double pressY, double x, double y);

/// The view a released drag zooms to: the rectangle made twice as wide as high (it keeps its height
/// when taller than 2:1, else its width), its top left corner kept; nothing when the rectangle is
/// narrower than a thirtieth of the current view's width.
std::optional<LayoutView> ZoomToRectangle(const LayoutView& view, const ZoomRectangle& drag);

/// The view moved out by a tenth on each side in turn (left, top, then right and bottom by a tenth of
/// the new width and height): 1.21 times as wide and as high.
LayoutView ZoomOut(const LayoutView& view);

/// The scale bar of a layout picture: a line of a tenth of the view's width from 5% of it, near the
/// top, and its length as text with 3 decimals beside it.
struct LayoutScaleBar {
    double x1 = 0;
    double x2 = 0;
    double y = 0;
    double textX = 0;
    double textY = 0;
    std::string text;
};

/// The scale bar of the view.
LayoutScaleBar ScaleBarOf(const LayoutView& view);

} // namespace orvex::layout
