/*
 * Checks a plot's edges before use and formats the plain-number labels of the fixed grids.
 */
#include "glassplots/PlotGrid.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex::glassplots {

PlotView checkedView(double left, double top, double right, double bottom) {
    // Finiteness is tested first because a NaN edge would pass both equality tests below.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        throw DivisionByZeroError("The plot's limits are not numbers");
    if (left == right)
        throw DivisionByZeroError("The horizontal axis has no span: its limits are equal");
    if (top == bottom)
        throw DivisionByZeroError("The vertical axis has no span: its limits are equal");
    return {left, top, right, bottom};
}

std::string printedNumber(double value) {
    // The general text supplies the leading blank or sign; only the trailing blank is appended
    // here.
    return numtext::generalText(value, true) + " ";
}

} // namespace orvex::glassplots
