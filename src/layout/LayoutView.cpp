/*
 * Fits, zooms and scales the rectangle of plot space that a layout picture shows. FitSectionView
 * gives the first view and its margin. DragRectangle and ZoomToRectangle turn a pointer drag into
 * a new view, and ZoomOut widens a view. ScaleBarOf places its bar and label inside whichever view
 * is current. Every function takes and returns views by value and keeps no state between calls.
 */
#include "layout/LayoutView.h"

#include "base/NumberText.h"

#include <cmath>

namespace orvex::layout {

double LayoutView::width() const {
    // fabs makes the size independent of which side holds the larger coordinate; height() does the
    // same.
    return std::fabs(left - right);
}

double LayoutView::height() const {
    return std::fabs(top - bottom);
}

LayoutView FitSectionView(double length, double height, double minZ, double maxZ, double& margin) {
    LayoutView view;
    // Example: length 100 and height 20 give 25 > 20, so the margin is 10, the view runs from minZ
    // - 10 to maxZ + 10 and top is 30. Height 30 instead gives a margin of 12, right = minZ + 132
    // and top = 36, a 144 by 72 view.
    if (length / 4 > height) {
        margin = 0.1 * length;
        view.left = minZ - margin;
        view.right = maxZ + margin;
        view.top = length / 4 + margin / 2;
    } else {
        margin = 0.4 * height;
        view.left = minZ - margin;
        view.right = minZ + 4 * height + margin;
        view.top = height + margin / 2;
    }
    // The view is always symmetric about the axis.
    view.bottom = -view.top;
    return view;
}

ZoomRectangle DragRectangle(double pressX, double pressY, double x, double y) {
    return {pressX, pressY, std::fabs(pressX - x), std::fabs(pressY - y)};
}

std::optional<LayoutView> ZoomToRectangle(const LayoutView& view, const ZoomRectangle& drag) {
    // Only the width is tested. In a view 300 wide, any drag narrower than 10 returns nothing,
    // however tall it is.
    if (view.width() / 30 > drag.width)
        return std::nullopt;
    // The view is the rectangle the user saw, whichever way the pointer went from the press point.
    LayoutView zoomed;
    zoomed.left = drag.left;
    zoomed.top = drag.top;
    // Example: a drag 40 wide and 30 high keeps its height, giving right = left + 60 and bottom =
    // top - 30. A drag 100 by 20 keeps its width, giving bottom = top - 50.
    if (2 * drag.height > drag.width) {
        zoomed.right = drag.left + 2 * drag.height;
        zoomed.bottom = drag.top - drag.height;
    } else {
        zoomed.right = drag.left + drag.width;
        zoomed.bottom = drag.top - drag.width / 2;
    }
    return zoomed;
}

LayoutView ZoomOut(const LayoutView& view) {
    LayoutView v = view;
    const double w = v.width();
    const double h = v.height();
    v.left -= 0.1 * w;
    v.top += 0.1 * h;
    // Right and bottom are measured from the already-moved left and top, so each grows by a tenth
    // of the widened size.
    v.right += 0.1 * std::fabs(v.left - v.right);
    v.bottom -= 0.1 * std::fabs(v.top - v.bottom);
    return v;
}

LayoutScaleBar ScaleBarOf(const LayoutView& view) {
    const double sl = view.left;
    const double st = view.top;
    const double sw = view.right - view.left;
    const double sh = view.bottom - view.top;
    LayoutScaleBar bar;
    bar.x1 = sl + 0.05 * sw;
    bar.x2 = sl + 0.15 * sw;
    // Example: a view from 0 to 200 across puts the bar from 10 to 30, a thirtieth of the height
    // below the top, with its text at 32 reading 20 to three decimals.
    bar.y = st - std::fabs(sh) / 30;
    bar.textX = sl + 0.16 * sw;
    bar.textY = st - std::fabs(sh) / 70;
    bar.text = numtext::fixedText(std::fabs(0.1 * sw), 3);
    return bar;
}

} // namespace orvex::layout
