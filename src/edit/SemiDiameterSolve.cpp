/*
 * Opens and applies the Semi-Diameter Solve dialog on a lens grid row. Whether a semi-diameter is
 * automatic is held only in the background colour of the row's semi-diameter cell, and its margin
 * in SDMargin. Opening reads both of these; applying writes both and then runs the central update.
 */
#include "edit/SemiDiameterSolve.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex {

namespace {

bool isSurfaceRow(const Workspace& ws, int row) {
    // The row must be a surface of the design and must also exist in the grid; row 0 and the image
    // row fail.
    return row >= 1 && row <= ws.lens.SurfaceCount && row < ws.frmdati.MSFlexGrid1.rows();
}

} // namespace

SemiDiameterSolveOpening semiDiameterSolveOpening(const Workspace& ws, int row) {
    SemiDiameterSolveOpening opening;
    if (!isSurfaceRow(ws, row))
        return opening;
    // The colour alone decides the mode, so a fixed row opens with margin "0" whatever SDMargin
    // holds.
    if (ws.frmdati.MSFlexGrid1.backColor(row, lens_grid::SemiDiameter) == lens_grid::AutoSemiDiameterBack) {
        opening.automatic = true;
        opening.margin = numtext::generalTextSingle(ws.lens.SDMargin[row], true);
    }
    return opening;
}

SemiDiameterSolveResult SolveSemiDiameter(Workspace& ws, FrameDesignCommands& frame, int row, bool automatic,
                                          std::string_view marginText) {
    SemiDiameterSolveResult result;
    if (!isSurfaceRow(ws, row))
        return result;
    // A fixed choice keeps the stored margin unchanged, and the margin text is not read.
    float margin = ws.lens.SDMargin[row];
    if (automatic) {
        try {
            margin = numtext::toSingle(numtext::readNumber(marginText));
        } catch (const OverflowError&) {
            // An unreadable size is turned into infinity, so that it meets the same refusal as a
            // value the float cannot hold.
            margin = HUGE_VALF;
        }
        if (!std::isfinite(margin)) {
            result.messages.emplace_back(kInvalidMarginEntry);
            return result;
        }
    }
    GridModel& grid = ws.frmdati.MSFlexGrid1;
    grid.setCurrent(row, lens_grid::SemiDiameter);
    grid.setBackColor(row, lens_grid::SemiDiameter,
                      automatic ? lens_grid::AutoSemiDiameterBack : lens_grid::FixedSemiDiameterBack);
    // The margin is stored before the update so that the update computes the automatic
    // semi-diameter with it.
    ws.lens.SDMargin[row] = margin;
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    result.applied = true;
    return result;
}

} // namespace orvex
