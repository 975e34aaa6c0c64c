/*
 * Copies a block of surfaces into a buffer, pastes it back as new surfaces, and parses the
 * Copy/Paste dialog's fields. A copy first runs the central update. If the update succeeded, a new
 * buffer is filled from the lens and grid, stamped with the block's limits, and then replaces the
 * caller's buffer. A paste builds the new lens on a copy and collects its grid writes in a
 * GridWrites list. Only when validation and every step succeed are the lens, the surface count and
 * the grid changed, the position recorded in PasteAt and the update run.
 */
#include "edit/CopyPaste.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <exception>
#include <memory>

namespace orvex {

namespace {

// Text written into the stop column of the surface that holds the aperture stop.
constexpr std::string_view kStopMark = "AS";

// Throws IndexOutOfRangeError when the buffer is empty, when the result would exceed MaxSurfaces,
// when position is outside 1 to n + 1, or when the buffered block lies outside records 1 to 102.
void validatePaste(const Workspace& ws, const SurfaceBuffer& buffer, int position) {
    const int n = ws.lens.SurfaceCount;
    const int c = buffer.Count;
    if (c < 1 || n + c > lens_grid::MaxSurfaces || position < 1 || position > n + 1 || buffer.First < 1 ||
        buffer.First + c - 1 > 102)
        throw IndexOutOfRangeError(std::string(kInvalidCopyPasteEntry));
    // The grid must have a row for each surface 1 to n, because the moved surfaces' shapes are
    // read from it.
    if (ws.frmdati.MSFlexGrid1.rows() <= n)
        throw IndexOutOfRangeError("The lens grid has fewer rows than the design has surfaces");
}

} // namespace

std::optional<SurfaceBlock> copyBlockFromDialog(std::string_view fromText, std::string_view toText, int n) {
    try {
        const double a = numtext::readNumber(fromText);
        const double b = numtext::readNumber(toText);
        // Both numbers are range-checked before rounding: with n = 5, a "to" of 5.4 passes and
        // rounds to 5, while 5.6 is refused.
        if (a < 1 || a > n || b < 1 || b > n)
            return std::nullopt;
        const SurfaceBlock block{static_cast<int>(numtext::roundHalfEven(a)),
                                 static_cast<int>(numtext::roundHalfEven(b))};
        // From 2.6 and to 2.4 both pass the range check, but they round to 3 and 2 and are
        // refused.
        if (block.last < block.first)
            return std::nullopt;
        return block;
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

std::optional<int> pastePositionFromDialog(std::string_view positionText, bool beforeFirst, int n,
                                           int count) {
    try {
        const double v = numtext::readNumber(positionText);
        // The position is checked even when beforeFirst is set, so a position of 0 refuses the
        // paste either way.
        if (v <= 0 || v > n || count <= 0 || n + count > lens_grid::MaxSurfaces)
            return std::nullopt;
        // Pasting after surface v makes the block start at v + 1: v = 3 gives 4, and v = 2.5 gives
        // 3.5, rounded to 4.
        return beforeFirst ? 1 : static_cast<int>(numtext::roundHalfEven(v + 1));
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

CopyPasteResult CopySurfaces(Workspace& ws, FrameDesignCommands& frame, SurfaceBuffer& buffer,
                             const SurfaceBlock& block, Progress& progress) {
    CopyPasteResult result;
    // The update commits the grid first, so the buffer is filled from the design as it now stands;
    // a failed update returns its messages without touching the buffer.
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    progress.report(1);
    if (!update.succeeded)
        return result;
    const int n = ws.lens.SurfaceCount;
    // Checked after the update, against the surface count the update left.
    if (block.first < 1 || block.last > n || block.last < block.first) {
        result.messages.emplace_back(kInvalidCopyPasteEntry);
        return result;
    }
    // The buffer is filled as a copy, so an exception in FillSurfaceBuffer leaves the caller's
    // buffer untouched.
    auto filled = std::make_unique<SurfaceBuffer>(buffer);
    try {
        FillSurfaceBuffer(ws.lens, ws.frmdati.MSFlexGrid1, *filled);
    } catch (const std::exception& e) {
        result.messages.emplace_back(e.what());
        return result;
    }
    filled->First = static_cast<std::int16_t>(block.first);
    filled->Last = static_cast<std::int16_t>(block.last);
    // Block 3 to 5 gives Count 3.
    filled->Count = static_cast<std::int16_t>(block.last - block.first + 1);
    buffer = *filled;
    result.done = true;
    return result;
}

CopyPasteResult PasteSurfaces(Workspace& ws, FrameDesignCommands& frame, SurfaceBuffer& buffer, int position,
                              Progress& progress) {
    CopyPasteResult result;
    // before refers to the live lens, which stays untouched until the final assignment; all
    // changes go to after.
    const LensSystem& before = ws.lens;
    auto after = std::make_unique<LensSystem>(ws.lens);
    // Grid writes are collected rather than made, so a failure part way through leaves the grid as
    // it was.
    GridWrites writes;
    const int n = before.SurfaceCount;
    const int c = buffer.Count;
    try {
        validatePaste(ws, buffer, position);
        const GridModel& grid = ws.frmdati.MSFlexGrid1;
        const int newCount = n + c;
        after->SurfaceCount = static_cast<std::int16_t>(newCount);
        // The tail moves back first: new surface i takes old surface i - c. With n = 5, c = 2 and
        // position 3, new surfaces 5 to 7 take old surfaces 3 to 5.
        for (int i = position + c; i <= newCount; ++i) {
            const SurfaceShape shape = takeShape(before, grid, i - c);
            putShape(*after, i, shape);
            putSpace(*after, i, takeSpace(before, i - c));
            writes.surfaceRow(*after, i, shape.semiDiamColour);
        }
        // The block then fills the gap: new surfaces position to position + c - 1 take buffered
        // records First onwards.
        for (int k = 0; k < c; ++k) {
            const int i = position + k;
            const SurfaceShape shape = bufferedShape(buffer, buffer.First + k);
            putShape(*after, i, shape);
            putSpace(*after, i, bufferedSpace(buffer, buffer.First + k));
            writes.surfaceRow(*after, i, shape.semiDiamColour);
        }
        // The record after the last surface carries its tilts from n + 1 to n + c + 1.
        putTilts(*after, newCount + 1, takeTilts(before, n + 1));
        // A stop at or behind position moves with its surface: stop 4, position 3 and c = 2 give
        // stop 6. A stop in front of position stays where it is.
        if (before.Stop >= position) {
            after->Stop = before.Stop + c;
            if (before.Stop >= 1)
                writes.text(before.Stop, lens_grid::Stop, "");
            writes.text(after->Stop, lens_grid::Stop, std::string(kStopMark));
        }
        // Fails before anything is applied if the writes would fall outside a grid of newCount + 1
        // rows and the current columns.
        writes.checkFits(newCount + 1, grid.cols());
    } catch (const std::exception& e) {
        result.messages.emplace_back(e.what());
        return result;
    }

    // The commit: the lens is replaced, the count is set, and only then are the writes applied,
    // since they address rows up to n + c.
    ws.lens = *after;
    setSurfaceCount(ws.frmdati, ws.lens, n + c);
    writes.applyTo(ws.frmdati.MSFlexGrid1);
    buffer.PasteAt = static_cast<std::int16_t>(position);
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    progress.report(1);
    // Position 3, c = 2 and n = 5 give an insertion of 2 surfaces after surface 2 in a design of
    // 5.
    result.insertion = SurfaceInsertion{position - 1, c, n};
    result.done = true;
    return result;
}

} // namespace orvex
