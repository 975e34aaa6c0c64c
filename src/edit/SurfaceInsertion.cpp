/*
 * Turns the Insert dialog's entries into a SurfaceInsertion and inserts that many new flat air
 * surfaces after surface pos. InsertSurfaces copies the lens records and fills the new rows with
 * insertNewSurface. It then shifts later surfaces up with moveSurface, carries the image-plane
 * tilts to their new element, clears the slots past it and moves the stop. Meanwhile, cell texts
 * and colours are queued in a local pair of lists. Only when all of this passes without an
 * exception are ws.lens, the surface-count box and the grid changed and CmdUpdate_Click run; a
 * failure returns its message and changes nothing.
 */
#include "edit/SurfaceInsertion.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/CentralUpdate.h"
#include "core/LensSystemAccess.h"
#include "edit/LensGridCells.h"

#include <cmath>
#include <exception>
#include <memory>

namespace orvex {

namespace {

// A radius above this is a flat surface; the grid shows it as 0.
constexpr double kFlatShownAbove = 99999999;
// Slots from newCount+2 up to this element are cleared after an insertion.
constexpr int kLastClearedSlot = 100;

// One queued cell text, applied only after every record of the new design is built.
struct CellWrite {
    int row;
    int col;
    std::string text;
};

struct ColourWrite {
    int row;
    int col;
    GridModel::Color colour;
};

// Texts and colours are kept apart; InsertSurfaces applies all texts first and then all colours.
struct GridWrites {
    std::vector<CellWrite> cells;
    std::vector<ColourWrite> colours;
};

std::string numberText(double value) {
    return numtext::generalText(value, false);
}

std::string radiusText(double radius) {
    // Only a positive radius above 99999999 shows as "0"; any other value, a large negative one
    // included, is formatted.
    return radius > kFlatShownAbove ? "0" : numberText(radius);
}

// Copies the decentres, tilts, working tilts and tilt order of element o of from into element i of
// to; copySurface covers the rest.
void copyTilts(LensSystem& to, int i, const LensSystem& from, int o) {
    to.DecenterY[i] = from.DecenterY[o];
    to.DecenterX[i] = from.DecenterX[o];
    to.WorkTiltA[i] = from.WorkTiltA[o];
    to.WorkTiltB[i] = from.WorkTiltB[o];
    to.TiltA[i] = from.TiltA[o];
    to.TiltB[i] = from.TiltB[o];
    to.TiltOrder[i] = from.TiltOrder[o];
}

void clearTilts(LensSystem& lens, int i) {
    lens.DecenterY[i] = 0;
    lens.DecenterX[i] = 0;
    lens.WorkTiltA[i] = 0;
    lens.WorkTiltB[i] = 0;
    lens.TiltA[i] = 0;
    lens.TiltB[i] = 0;
    // Tilt order is reset to 1, unlike the other tilt fields, which become 0.
    lens.TiltOrder[i] = 1;
}

// Copies every record of a surface except its tilts and grid colour; moveSurface pairs it with
// copyTilts to move a whole surface.
void copySurface(LensSystem& to, int i, const LensSystem& from, int o) {
    to.Medium[i] = from.Medium[o];
    to.GlassSchott[i] = from.GlassSchott[o];
    to.GlassOhara[i] = from.GlassOhara[o];
    to.GlassCorning[i] = from.GlassCorning[o];
    to.GlassHoya[i] = from.GlassHoya[o];
    to.GlassLzos[i] = from.GlassLzos[o];
    to.GlassSpecial[i] = from.GlassSpecial[o];
    to.GlassChengdu[i] = from.GlassChengdu[o];
    for (int k = 1; k <= 6; ++k)
        indexArray(to, k)[i] = indexArray(from, k)[o];
    to.SurfaceType[i] = from.SurfaceType[o];
    to.Conic[i] = from.Conic[o];
    to.A2[i] = from.A2[o];
    to.A4[i] = from.A4[o];
    to.A6[i] = from.A6[o];
    to.A8[i] = from.A8[o];
    to.SemiDiam[i] = from.SemiDiam[o];
    to.Radius[i] = from.Radius[o];
    to.Thickness[i] = from.Thickness[o];
    to.ObsInner[i] = from.ObsInner[o];
    to.SDMargin[i] = from.SDMargin[o];
    for (int c = 0; c <= 6; ++c)
        to.DirectCoef(i, c) = from.DirectCoef(o, c);
    to.SpacerExpansion[i] = from.SpacerExpansion[o];
    to.MirrorExpansion[i] = from.MirrorExpansion[o];
}

// What a new surface and an emptied slot share: a sphere without aspheric terms, obscuration,
// DIRECT coefficients or expansion.
void clearShape(LensSystem& lens, int i) {
    lens.SurfaceType[i] = surface_type::Sphere;
    lens.Conic[i] = 0;
    lens.A2[i] = 0;
    lens.A4[i] = 0;
    lens.A6[i] = 0;
    lens.A8[i] = 0;
    lens.ObsInner[i] = 0;
    lens.SDMargin[i] = 0;
    for (int c = 0; c <= 6; ++c)
        lens.DirectCoef(i, c) = 0;
    lens.SpacerExpansion[i] = 0;
    lens.MirrorExpansion[i] = 0;
}

// Starts from clearShape, then sets the type to Cleared, so an emptied slot differs from a new
// surface, whose type stays Sphere.
void clearSlot(LensSystem& lens, int j) {
    clearShape(lens, j);
    lens.SurfaceType[j] = surface_type::Cleared;
    for (int k = 1; k <= 6; ++k)
        indexArray(lens, k)[j] = 0;
    lens.Radius[j] = 0;
    lens.Thickness[j] = 0;
    lens.SemiDiam[j] = 0;
    lens.Medium[j] = MediumCode::AirPositive;
    for (SurfaceTextArray* names : {&lens.GlassSchott, &lens.GlassOhara, &lens.GlassCorning, &lens.GlassHoya,
                                    &lens.GlassLzos, &lens.GlassSpecial, &lens.GlassChengdu})
        (*names)[j].assign(1, '0'); // not = "0": GCC 12 warns falsely of an overlapping copy there
    clearTilts(lens, j);
}

void insertNewSurface(LensSystem& after, const LensSystem& before, const SurfaceInsertion& ins, int r,
                      GridWrites& grid) {
    // The medium of the new air is chosen by the sign of the wavelength-1 index of the space after
    // pos. For example, IndexWL1[pos] = -1.52 gives AIR (Negat) with indices -1.
    const bool forwards = before.IndexWL1[ins.pos] > 0;
    after.Medium[r] = forwards ? MediumCode::AirPositive : MediumCode::AirNegative;
    for (int k = 1; k <= 6; ++k)
        indexArray(after, k)[r] = k <= before.WLCount ? (forwards ? 1.0 : -1.0) : 0.0;
    grid.cells.push_back({r, lens_grid::Medium, forwards ? "AIR (Posit)" : "AIR (Negat)"});
    grid.cells.push_back({r, lens_grid::GlassIndex, forwards ? "+ 1" : "- 1"});

    // The semi-diameter the slot held before, or that of the surface in front.
    double semi = before.SemiDiam[r];
    std::string semiText = numberText(semi);
    // With pos 0 and both semi-diameters 0, the cell is left empty rather than showing "0".
    if (semi == 0) {
        semi = before.SemiDiam[ins.pos];
        semiText = semi == 0 && ins.pos == 0 ? std::string() : numberText(semi);
    }
    after.SemiDiam[r] = semi;
    // Each new surface is flat with zero thickness, so inserting it does not change the optics
    // until it is edited.
    after.Radius[r] = kFlatRadius;
    after.Thickness[r] = 0;
    grid.cells.push_back({r, lens_grid::SemiDiameter, semiText});
    grid.cells.push_back({r, lens_grid::Radius, "0"});
    grid.cells.push_back({r, lens_grid::Thickness, "0"});
    grid.cells.push_back({r, lens_grid::Type, "SPHERE"});
    // New surfaces get the fixed semi-diameter back colour, not a colour copied from a neighbour.
    grid.colours.push_back({r, lens_grid::SemiDiameter, lens_grid::FixedSemiDiameterBack});
    clearTilts(after, r);
    // clearShape runs after the medium and semi-diameter are set and touches neither, so it only
    // sets the type to Sphere and zeroes the aspheric, DIRECT and expansion terms.
    clearShape(after, r);
}

// Copies old surface o into new element i; the cell texts come from the old records at o, and the
// semi-diameter colour comes from the old grid row o.
void moveSurface(LensSystem& after, const LensSystem& before, const GridModel& oldGrid, int i, int o,
                 GridWrites& grid) {
    copyTilts(after, i, before, o);
    copySurface(after, i, before, o);
    grid.cells.push_back({i, lens_grid::SemiDiameter, numberText(before.SemiDiam[o])});
    grid.cells.push_back({i, lens_grid::Radius, radiusText(before.Radius[o])});
    grid.cells.push_back({i, lens_grid::Thickness, numberText(before.Thickness[o])});
    // The medium cells are computed from the record just copied to i; an unknown medium leaves
    // both cells as they were.
    if (auto cells = mediumCellTexts(after, i)) {
        grid.cells.push_back({i, lens_grid::Medium, cells->first});
        grid.cells.push_back({i, lens_grid::GlassIndex, cells->second});
    }
    if (const char* word = surfaceTypeWord(after.SurfaceType[i]))
        grid.cells.push_back({i, lens_grid::Type, word});
    // The automatic semi-diameter mark belongs to the surface.
    grid.colours.push_back({i, lens_grid::SemiDiameter, oldGrid.backColor(o, lens_grid::SemiDiameter)});
}

void moveStop(LensSystem& after, const LensSystem& before, const SurfaceInsertion& ins, GridWrites& grid) {
    // Only a stop after the insertion point moves; a stop at or before pos keeps its number and
    // its grid mark.
    if (!(ins.pos < before.Stop))
        return;
    // For example, stop 4 with pos 2 and count 3 becomes stop 7.
    after.Stop = before.Stop + ins.count;
    // The whole stop column of rows 1..newCount is rewritten, which also blanks the old mark.
    for (int row = 1; row <= ins.newCount(); ++row)
        grid.cells.push_back({row, lens_grid::Stop, row == after.Stop ? "AS" : ""});
}

void validate(const Workspace& ws, const SurfaceInsertion& ins) {
    const int n = ws.lens.SurfaceCount;
    // A count of 0 passes and pos 0 means in front of surface 1; the new total may not exceed
    // lens_grid::MaxSurfaces.
    if (ins.oldCount != n || ins.pos < 0 || ins.pos > n || ins.count < 0 ||
        ins.newCount() > lens_grid::MaxSurfaces)
        throw IndexOutOfRangeError(std::string(kInvalidInsertEntry));
    if (ws.frmdati.MSFlexGrid1.rows() <= n)
        throw IndexOutOfRangeError("The lens grid has fewer rows than the design has surfaces");
}

} // namespace

std::optional<SurfaceInsertion> insertionFromDialog(std::string_view surfaceText, bool before,
                                                    std::string_view countText, int n) {
    double surface = 0;
    double count = 0;
    try {
        // The sign of the surface number is dropped, so "-3" is read as 3.
        surface = std::fabs(numtext::readNumber(surfaceText));
        count = numtext::readNumber(countText);
    } catch (const OverflowError&) {
        return std::nullopt;
    }
    // Inserting before a surface means after the one in front of it: before 4 gives pos 3, after 4
    // gives pos 4.
    const double pos = before ? surface - 1 : surface;
    if (pos < 0 || pos > n || pos != std::floor(pos))
        return std::nullopt;
    // A negative or fractional count is refused, as is one that takes the total past MaxSurfaces.
    if (count < 0 || count != std::floor(count) || n + count > lens_grid::MaxSurfaces)
        return std::nullopt;
    return SurfaceInsertion{static_cast<int>(pos), static_cast<int>(count), n};
}

InsertionResult InsertSurfaces(Workspace& ws, FrameDesignCommands& frame, const SurfaceInsertion& ins) {
    InsertionResult result;
    const LensSystem& before = ws.lens;
    // Built on a copy so that before, which still refers to ws.lens, keeps the old data until the
    // swap.
    auto after = std::make_unique<LensSystem>(ws.lens);
    GridWrites writes;
    try {
        validate(ws, ins);
        const GridModel& oldGrid = ws.frmdati.MSFlexGrid1;
        const int n = ins.oldCount;
        const int newCount = ins.newCount();
        after->SurfaceCount = static_cast<std::int16_t>(newCount);

        // The rows in front keep their surfaces but are rewritten from the records, like every
        // other row.
        for (int i = 1; i <= ins.pos; ++i) {
            writes.cells.push_back({i, lens_grid::SemiDiameter, numberText(before.SemiDiam[i])});
            writes.cells.push_back({i, lens_grid::Radius, radiusText(before.Radius[i])});
            writes.cells.push_back({i, lens_grid::Thickness, numberText(before.Thickness[i])});
        }
        for (int r = ins.pos + 1; r <= ins.pos + ins.count; ++r)
            insertNewSurface(*after, before, ins, r, writes);
        // For example, n 5, pos 2, count 3 gives newCount 8, and old surfaces 3, 4, 5 become 6, 7,
        // 8.
        for (int i = ins.pos + ins.count + 1; i <= newCount; ++i)
            moveSurface(*after, before, oldGrid, i, i - ins.count, writes);
        // The image plane, old element n+1, keeps its tilts at its new element newCount+1.
        copyTilts(*after, newCount + 1, before, n + 1);
        // Clearing starts past the image element so that it is not wiped.
        for (int j = newCount + 2; j <= kLastClearedSlot; ++j)
            clearSlot(*after, j);
        moveStop(*after, before, ins, writes);
    } catch (const std::exception& e) {
        result.messages.emplace_back(e.what());
        return result;
    }

    ws.lens = *after;
    FrmdatiModel& m = ws.frmdati;
    m.setTxtnumsup(std::to_string(ins.newCount()), ws.lens);
    // Texts go in before colours, and each list is applied in the order it was queued.
    for (const CellWrite& w : writes.cells)
        m.MSFlexGrid1.setText(w.row, w.col, w.text);
    for (const ColourWrite& w : writes.colours)
        m.MSFlexGrid1.setBackColor(w.row, w.col, w.colour);

    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    result.inserted = true;
    return result;
}

} // namespace orvex
