/*
 * Solves the thickness at which two consecutive surfaces meet at their rims and writes it into the
 * lens grid. rimSag computes each surface's sag at its semi-diameter, and edgeContactThickness
 * turns the difference into grid text. SolveEdgeContact parses and checks the two surface numbers,
 * writes the thickness cell and runs the central update. Any failure in parsing or solving ends in
 * a single error message, with nothing written.
 */
#include "edit/EdgeContact.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "core/FrmdatiModel.h"
#include "base/NumberText.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace orvex {

namespace {

// A box read as a surface number: a whole number of 16 bits, halves to even.
int surfaceNumber(std::string_view text) {
    // 3.5 reads as 4 and 2.5 as 2; 32767.5 passes the first test but rounds to 32768 and is
    // refused by the second.
    const double value = numtext::readNumber(text);
    // The negated test also refuses NaN, for which every comparison is false.
    if (!(std::fabs(value) <= std::numeric_limits<std::int16_t>::max() + 0.5))
        throw OverflowError("Surface number out of range");
    const long number = numtext::roundHalfEven(value);
    if (number < std::numeric_limits<std::int16_t>::min() ||
        number > std::numeric_limits<std::int16_t>::max())
        throw OverflowError("Surface number out of range");
    return static_cast<int>(number);
}

} // namespace

// Uses the form h²c / (1 + √(1 − c²h²)). For radius 50 and semi-diameter 10: c = 0.02, the
// radicand is 0.96, and the sag is 2 / 1.9798 ≈ 1.0102.
double rimSag(double radius, double semiDiameter) {
    if (radius == 0)
        throw DivisionByZeroError("Division by zero: radius 0");
    const double c = 1 / radius;
    const double h = semiDiameter;
    const double radicand = 1 - c * c * h * h;
    // A negative radicand means the semi-diameter is larger than the absolute radius.
    if (radicand < 0)
        throw OrvexError("The semi-diameter exceeds the radius");
    return h * h * c / (1 + std::sqrt(radicand));
}

std::string edgeContactThickness(const LensSystem& lens, int i, int j) {
    const double sagI = rimSag(lens.Radius[i], lens.SemiDiam[i]);
    const double sagJ = rimSag(lens.Radius[j], lens.SemiDiam[j]);
    // A negative difference is shown as 0; sags of 1.0102 and 0.5 give "0.5102".
    return sagI < sagJ ? "0" : numtext::fixedText(sagI - sagJ, 4);
}

EdgeContactResult SolveEdgeContact(Workspace& ws, FrameDesignCommands& frame, std::string_view firstText,
                                   std::string_view secondText) {
    EdgeContactResult result;
    // Checked before the boxes are read, so a one-surface design gets its own message whatever was
    // typed.
    const int n = ws.lens.SurfaceCount;
    if (n <= 1) {
        result.messages.emplace_back(kSingleSurfaceSystem);
        return result;
    }
    std::string thickness;
    int i = 0;
    try {
        i = surfaceNumber(firstText);
        const int j = surfaceNumber(secondText);
        // Only the pair i, i + 1 with both surfaces inside 1 to n is accepted; 3 and 5, for
        // example, are refused.
        if (!(i >= 1 && j == i + 1 && j <= n))
            throw IndexOutOfRangeError("Surfaces " + std::to_string(i) + " and " + std::to_string(j) +
                                       " are not consecutive surfaces of the design");
        // Row i must exist, because the thickness is written there.
        if (ws.frmdati.MSFlexGrid1.rows() <= i)
            throw IndexOutOfRangeError("The lens grid has no row " + std::to_string(i));
        thickness = edgeContactThickness(ws.lens, i, j);
    } catch (const std::exception&) {
        result.messages.emplace_back(kEdgeContactError);
        return result;
    }
    // The thickness goes into the grid, not the lens; the update that follows commits the grid.
    ws.frmdati.MSFlexGrid1.setText(i, lens_grid::Thickness, thickness);
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    // solved is set even when the update reports messages.
    result.solved = true;
    return result;
}

} // namespace orvex
