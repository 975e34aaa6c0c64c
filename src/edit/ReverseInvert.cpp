/*
 * Implements the REVERSE and INVERT commands on a block of lens surfaces, together with the
 * dialog's help text and block reading. Each command builds a copy of the lens and a list of grid
 * writes inside a try block. Any exception there returns its message, with the workspace
 * untouched. Only after the whole block succeeds does finish commit the copy, apply the writes,
 * report progress and run the central update.
 */
#include "edit/ReverseInvert.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"

#include <exception>
#include <memory>

namespace orvex {

namespace {

void validate(const Workspace& ws, const SurfaceBlock& block) {
    const int n = ws.lens.SurfaceCount;
    // An empty block (first after last) skips the range check and later runs no loop pass, yet it
    // still reaches the update.
    if (block.first <= block.last && (block.first < 1 || block.last > n))
        throw IndexOutOfRangeError(std::string(kInvalidReverseEntry));
    // Rows 1..n of the lens grid are written, so the grid must have a row for each surface.
    if (ws.frmdati.MSFlexGrid1.rows() <= n)
        throw IndexOutOfRangeError("The lens grid has fewer rows than the design has surfaces");
}

double negatedRadius(double radius) {
    // A flat radius is kept as the flat value instead of being negated.
    return isFlatRadius(radius) ? kFlatRadius : -radius;
}

// Commits the rewritten records and cells, lets events through and runs the update.
ReverseResult finish(Workspace& ws, FrameDesignCommands& frame, const LensSystem& after,
                     const GridWrites& writes, Progress& progress) {
    // The lens is committed before the update, which works on the workspace.
    ws.lens = after;
    writes.applyTo(ws.frmdati.MSFlexGrid1);
    progress.report(1);
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    ReverseResult result;
    result.messages = std::move(update.messages);
    result.done = true;
    return result;
}

} // namespace

std::string reverseInvertHelpText() {
    static constexpr const char* kPieces[] = {
        "-REVERSE:-This feature reverses the order of the selected spreadsheet rows. ",
        "In the Surface Data spreadsheet, the signs of the surface curvatures are also reversed; ",
        "(no medium and thicknesses signs) .This is typically used to flip a single element around .",
        " ",
        "-INVERT:- This feature Reverses the signs ,of the surface curvatures ,thicknesses",
        "and medium of the selected rows in the Surface Data spreadsheet. ",
        "This command is typically used to reverse lens surfaces after insertion of a mirror",
        "to compensate for the reversal of the optical axis. ",
    };
    // The text starts with a newline, and the pieces are joined by newlines with none after the
    // last.
    std::string text = "\n";
    for (std::size_t k = 0; k < std::size(kPieces); ++k) {
        text += kPieces[k];
        if (k + 1 < std::size(kPieces))
            text += '\n';
    }
    return text;
}

std::optional<SurfaceBlock> reverseBlockFromDialog(std::string_view fromText, std::string_view toText,
                                                   int n) {
    try {
        const double a = numtext::readNumber(fromText);
        const double b = numtext::readNumber(toText);
        // The range is checked before rounding: 0.6 is refused though it would round to 1, and 2.5
        // is taken and rounds to 2.
        if (a < 1 || a > n || b < 1 || b > n)
            return std::nullopt;
        return SurfaceBlock{static_cast<int>(numtext::roundHalfEven(a)),
                            static_cast<int>(numtext::roundHalfEven(b))};
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

ReverseResult ReverseSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceBlock& block,
                              Progress& progress) {
    // `before` reads the live lens while all changes go to the separate copy. Reading a source
    // surface is therefore never disturbed by a surface already rewritten in this loop.
    const LensSystem& before = ws.lens;
    auto after = std::make_unique<LensSystem>(ws.lens);
    GridWrites writes;
    try {
        validate(ws, block);
        const GridModel& grid = ws.frmdati.MSFlexGrid1;
        for (int i = block.first; i <= block.last; ++i) {
            const int k = i - block.first;
            const int s = block.last - k;
            // For block 3..5: surface 3 takes shape 5 and space 4, surface 4 takes shape 4 and
            // space 3, and surface 5 takes shape 3 with space 5. Each inner space thus stays
            // between the same two surfaces, and the space after the block stays after it.
            const int p = i < block.last ? block.last - 1 - k : block.last;
            SurfaceShape shape = takeShape(before, grid, s);
            shape.radius = negatedRadius(shape.radius);
            shape.a2 = 0;
            putShape(*after, i, shape);
            putSpace(*after, i, takeSpace(before, p));
            writes.surfaceRow(*after, i, shape.semiDiamColour);
        }
        // This runs inside the try, so any exception it throws refuses the command before anything
        // is committed.
        writes.checkFits(grid.rows(), grid.cols());
    } catch (const std::exception& e) {
        return {false, {e.what()}};
    }
    return finish(ws, frame, *after, writes, progress);
}

ReverseResult InvertSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceBlock& block,
                             Progress& progress) {
    auto after = std::make_unique<LensSystem>(ws.lens);
    GridWrites writes;
    try {
        validate(ws, block);
        for (int i = block.first; i <= block.last; ++i) {
            // Each surface only reads and writes its own entries, so the copy can be changed in
            // place.
            after->Radius[i] = negatedRadius(after->Radius[i]);
            after->Thickness[i] = -after->Thickness[i];
            for (int k = 1; k <= 6; ++k)
                indexArray(*after, k)[i] = -indexArray(*after, k)[i];
            if (after->Medium[i] == MediumCode::AirPositive)
                after->Medium[i] = MediumCode::AirNegative;
            else if (after->Medium[i] == MediumCode::AirNegative)
                after->Medium[i] = MediumCode::AirPositive;
            writes.text(i, lens_grid::Radius, radiusText(after->Radius[i]));
            writes.text(i, lens_grid::Thickness, lengthText(after->Thickness[i]));
            // The medium cells are rewritten only when texts are given for this surface's medium;
            // otherwise they are left as they were.
            if (auto cells = mediumCellTexts(*after, i)) {
                writes.text(i, lens_grid::Medium, cells->first);
                writes.text(i, lens_grid::GlassIndex, cells->second);
            }
        }
        writes.checkFits(ws.frmdati.MSFlexGrid1.rows(), ws.frmdati.MSFlexGrid1.cols());
    } catch (const std::exception& e) {
        return {false, {e.what()}};
    }
    return finish(ws, frame, *after, writes, progress);
}

} // namespace orvex
