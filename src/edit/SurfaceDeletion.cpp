/*
 * Turns the Delete dialog's entries into a SurfaceDeletion and carries it out on the workspace.
 * RemoveSurfaces builds the new design in a copy of the lens records and queues lens-grid writes
 * in a GridWrites. Only when validation, the moves, the stop placement and checkFits all pass does
 * it replace ws.lens, set the surface count, apply the writes and run CmdUpdate_Click. Any
 * exception before that point becomes the result's only message and leaves the workspace
 * untouched.
 */
#include "edit/SurfaceDeletion.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "edit/SurfaceData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace orvex {

namespace {

constexpr int kLastSlot = 102;

// A whole number read from a box, or nothing for a fraction or a number too large to read.
std::optional<int> wholeNumber(std::string_view text) {
    // An OverflowError from readNumber gives nothing. A fraction such as 2.5 is refused, and a
    // magnitude above 1e6 is refused so that the cast to int stays in range.
    try {
        const double v = numtext::readNumber(text);
        if (v != std::floor(v) || std::fabs(v) > 1e6)
            return std::nullopt;
        return static_cast<int>(v);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
}

// Example: first 3, count 2 deletes surfaces 3 and 4. Stop 2 stays 2, stop 4 goes to 2 and stop 6
// goes to 4. When first is 1, a deleted stop goes to 1.
int stopAfter(int stop, const SurfaceDeletion& del) {
    if (stop < del.first)
        return stop;
    if (del.isDeleted(stop))
        return del.first == 1 ? 1 : del.first - 1;
    return stop - del.count;
}

void validate(const Workspace& ws, const SurfaceDeletion& del) {
    const int n = ws.lens.SurfaceCount;
    // The deletion must have been made for the current count, lie inside 1..n and leave at least
    // one surface. For example, n = 5, first 4, count 3 gives last 6, which is refused.
    if (del.oldCount != n || del.first < 1 || del.count < 1 || del.last() > n || del.newCount() < 1)
        throw IndexOutOfRangeError(std::string(kInvalidDeleteEntry));
    // Rows 0..n must exist, because the moved surfaces' colours are read from the old grid rows.
    if (ws.frmdati.MSFlexGrid1.rows() <= n)
        throw IndexOutOfRangeError("The lens grid has fewer rows than the design has surfaces");
}

} // namespace

std::optional<SurfaceDeletion> deletionFromDialog(bool range, std::string_view surfaceText,
                                                  std::string_view fromText, std::string_view toText, int n) {
    const auto first = wholeNumber(range ? fromText : surfaceText);
    // The first surface must be in 1..n; an unreadable entry is refused too.
    if (!first || *first <= 0 || *first > n)
        return std::nullopt;
    int count = 1;
    if (range) {
        const auto to = wholeNumber(toText);
        if (!to)
            return std::nullopt;
        // From 2 to 4 gives count 3; a "to" below "from" gives a count of 0 or less, which is
        // refused.
        count = *to - *first + 1;
        // The removal needs the whole range inside the design, and a design keeps at least one surface.
        if (count <= 0 || *to > n || count >= n)
            return std::nullopt;
    } else if (n == 1) {
        // Deleting the only surface of a one-surface design would leave none.
        return std::nullopt;
    }
    return SurfaceDeletion{*first, count, n};
}

DeletionResult RemoveSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceDeletion& del) {
    DeletionResult result;
    const LensSystem& before = ws.lens;
    // after is a separate copy, so before, which still refers to ws.lens, keeps the old data while
    // after is rewritten.
    auto after = std::make_unique<LensSystem>(ws.lens);
    GridWrites writes;
    try {
        validate(ws, del);
        const GridModel& grid = ws.frmdati.MSFlexGrid1;
        const int n = del.oldCount;
        const int newCount = del.newCount();
        after->SurfaceCount = static_cast<std::int16_t>(newCount);

        // The rows in front are rewritten from the records too: typing since the last update is dropped
        // everywhere alike.
        for (int i = 1; i < del.first; ++i) {
            writes.text(i, lens_grid::SemiDiameter, lengthText(before.SemiDiam[i]));
            writes.text(i, lens_grid::Radius, radiusText(before.Radius[i]));
            writes.text(i, lens_grid::Thickness, lengthText(before.Thickness[i]));
        }
        // Each kept later surface j = i + count is copied down to i with the colour of its old
        // grid row. For example, n 6, first 2, count 2 gives newCount 4, and old 4, 5, 6 become 2,
        // 3, 4.
        for (int i = del.first; i <= newCount; ++i) {
            const int j = i + del.count;
            const SurfaceShape shape = takeShape(before, grid, j);
            putShape(*after, i, shape);
            putSpace(*after, i, takeSpace(before, j));
            writes.surfaceRow(*after, i, shape.semiDiamColour);
        }
        // The image plane is element n+1. Its tilts are taken before clearing because the clearing
        // loop covers newCount+1, where putTilts then puts them back.
        const SurfaceTilts image = takeTilts(before, n + 1);
        for (int k = newCount + 1; k <= kLastSlot; ++k)
            clearSurfaceSlot(*after, k);
        putTilts(*after, newCount + 1, image);

        const int stop = stopAfter(before.Stop, del);
        // The clamp keeps the stop in 1..newCount; for example, a stop of 0 becomes 1.
        after->Stop = std::clamp(stop, 1, newCount);
        // The old mark is blanked only when its row still exists after the deletion and the stop
        // has moved.
        if (before.Stop != after->Stop && before.Stop >= 1 && before.Stop <= newCount)
            writes.text(before.Stop, lens_grid::Stop, "");
        writes.text(after->Stop, lens_grid::Stop, std::string(kDeletedStopMark));
        // After setSurfaceCount the grid has newCount+1 rows, so every write is checked against
        // that size before anything changes.
        writes.checkFits(newCount + 1, grid.cols());
    } catch (const std::exception& e) {
        result.messages.emplace_back(e.what());
        return result;
    }

    ws.lens = *after;
    // The count is set before the writes are applied, so the rows 0..newCount they target exist.
    setSurfaceCount(ws.frmdati, ws.lens, del.newCount());
    writes.applyTo(ws.frmdati.MSFlexGrid1);
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    result.deleted = true;
    return result;
}

} // namespace orvex
