/*
 * Moves one surface's records between a LensSystem and the SurfaceShape and SpaceAfter values that
 * editing tools carry. It also formats lens-grid number text and queues lens-grid writes so that
 * they are made only after a command has worked out every change. takeShape/putShape and
 * takeSpace/putSpace are matched pairs over the same records, and clearSurfaceSlot writes default
 * values through the same put functions. The expansion arrays end at 100, so reads there give 0
 * and writes there are skipped. GridWrites stores texts and colours in lists; checkFits may throw
 * before applyTo writes anything.
 */
#include "edit/SurfaceData.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/FrmdatiModel.h"
#include "core/LensSystemAccess.h"

#include <cmath>

namespace orvex {

namespace {

// A radius whose magnitude is above this marks a flat surface; isFlatRadius tests the absolute
// value, so both signs count.
constexpr double kFlatAbove = 99999999;

// The expansion arrays end at 100, two short of the surface arrays.
bool hasExpansion(int i) {
    // True for 0..100 only; for surfaces 101 and 102 the expansion is neither read nor written.
    return BoundedArray<double, 0, 100>::inRange(i);
}

} // namespace

std::array<SurfaceTextArray*, 7> glassNameArrays(LensSystem& lens) {
    return {&lens.GlassSchott, &lens.GlassOhara,   &lens.GlassCorning, &lens.GlassHoya,
            &lens.GlassLzos,   &lens.GlassSpecial, &lens.GlassChengdu};
}

std::array<const SurfaceTextArray*, 7> glassNameArrays(const LensSystem& lens) {
    return {&lens.GlassSchott, &lens.GlassOhara,   &lens.GlassCorning, &lens.GlassHoya,
            &lens.GlassLzos,   &lens.GlassSpecial, &lens.GlassChengdu};
}

SurfaceTilts takeTilts(const LensSystem& lens, int i) {
    return {lens.DecenterY[i], lens.DecenterX[i], lens.TiltA[i],    lens.TiltB[i],
            lens.WorkTiltA[i], lens.WorkTiltB[i], lens.TiltOrder[i]};
}

void putTilts(LensSystem& lens, int i, const SurfaceTilts& t) {
    lens.DecenterY[i] = t.decenterY;
    lens.DecenterX[i] = t.decenterX;
    lens.TiltA[i] = t.tiltA;
    lens.TiltB[i] = t.tiltB;
    lens.WorkTiltA[i] = t.workTiltA;
    lens.WorkTiltB[i] = t.workTiltB;
    lens.TiltOrder[i] = t.tiltOrder;
}

SurfaceShape takeShape(const LensSystem& lens, const GridModel& lensGrid, int i) {
    SurfaceShape s;
    s.semiDiam = lens.SemiDiam[i];
    s.radius = lens.Radius[i];
    s.type = lens.SurfaceType[i];
    s.conic = lens.Conic[i];
    s.a2 = lens.A2[i];
    s.a4 = lens.A4[i];
    s.a6 = lens.A6[i];
    s.a8 = lens.A8[i];
    s.obsInner = lens.ObsInner[i];
    s.sdMargin = lens.SDMargin[i];
    // The colour is read only when the grid has row i and a semi-diameter column. Otherwise it
    // stays DefaultColor, for example for i = 5 in a grid of 4 rows.
    if (i >= 0 && i < lensGrid.rows() && lensGrid.cols() > lens_grid::SemiDiameter)
        s.semiDiamColour = lensGrid.backColor(i, lens_grid::SemiDiameter);
    // Past element 100 the mirror expansion reads as 0 instead of indexing the shorter array.
    s.mirrorExpansion = hasExpansion(i) ? lens.MirrorExpansion[i] : 0.0;
    s.tilts = takeTilts(lens, i);
    return s;
}

void putShape(LensSystem& lens, int i, const SurfaceShape& s) {
    lens.SemiDiam[i] = s.semiDiam;
    lens.Radius[i] = s.radius;
    lens.SurfaceType[i] = s.type;
    lens.Conic[i] = s.conic;
    lens.A2[i] = s.a2;
    lens.A4[i] = s.a4;
    lens.A6[i] = s.a6;
    lens.A8[i] = s.a8;
    lens.ObsInner[i] = s.obsInner;
    lens.SDMargin[i] = s.sdMargin;
    // Past element 100 the value is dropped, so a take/put round trip on surface 101 or 102 loses
    // the expansion.
    if (hasExpansion(i))
        lens.MirrorExpansion[i] = s.mirrorExpansion;
    putTilts(lens, i, s.tilts);
}

SpaceAfter takeSpace(const LensSystem& lens, int i) {
    SpaceAfter s;
    s.thickness = lens.Thickness[i];
    s.medium = lens.Medium[i];
    const auto names = glassNameArrays(lens);
    for (std::size_t c = 0; c < names.size(); ++c)
        s.glassNames[c] = (*names[c])[i];
    // indexArray numbers wavelengths 1..6 while SpaceAfter::index starts at 0, so wavelength 1
    // goes to index[0].
    for (int k = 1; k <= 6; ++k)
        s.index[static_cast<std::size_t>(k - 1)] = indexArray(lens, k)[i];
    for (int c = 0; c <= 6; ++c)
        s.directCoef[static_cast<std::size_t>(c)] = lens.DirectCoef(i, c);
    s.spacerExpansion = hasExpansion(i) ? lens.SpacerExpansion[i] : 0.0;
    return s;
}

void putSpace(LensSystem& lens, int i, const SpaceAfter& s) {
    lens.Thickness[i] = s.thickness;
    lens.Medium[i] = s.medium;
    const auto names = glassNameArrays(lens);
    for (std::size_t c = 0; c < names.size(); ++c)
        (*names[c])[i] = s.glassNames[c];
    for (int k = 1; k <= 6; ++k)
        indexArray(lens, k)[i] = s.index[static_cast<std::size_t>(k - 1)];
    for (int c = 0; c <= 6; ++c)
        lens.DirectCoef(i, c) = s.directCoef[static_cast<std::size_t>(c)];
    // The same bound as the read: for surfaces 101 and 102 the spacer expansion is not written.
    if (hasExpansion(i))
        lens.SpacerExpansion[i] = s.spacerExpansion;
}

void clearSurfaceSlot(LensSystem& lens, int i) {
    SpaceAfter space;
    // Glass names become "0" rather than empty. Every other field takes the struct defaults: 0,
    // and the medium AirPositive.
    space.glassNames.fill("0");
    // putShape writes no colour, so clearing a slot leaves its grid cell colour as it was.
    putShape(lens, i, SurfaceShape{});
    putSpace(lens, i, space);
}

bool isFlatRadius(double radius) {
    return std::fabs(radius) > kFlatAbove;
}

std::string lengthText(double value) {
    // The test is also true for -0.0, so a negative zero is formatted as +0.0 and gets the leading
    // blank.
    return numtext::generalText(value == 0 ? 0.0 : value, true);
}

std::string radiusText(double radius) {
    // A flat radius of either sign is shown as zero.
    return lengthText(isFlatRadius(radius) ? 0.0 : radius);
}

void setSurfaceCount(FrmdatiModel& frmdati, LensSystem& lens, int n) {
    // When setTxtnumsup reports the text unchanged and the grid lacks exactly rows 0..n,
    // txtnumsup_change is called to lay the rows out. For example, the box already holds "5" but
    // the grid has 8 rows.
    if (frmdati.setTxtnumsup(std::to_string(n), lens) == SurfaceCountChange::Unchanged &&
        frmdati.MSFlexGrid1.rows() != n + 1)
        frmdati.txtnumsup_change(lens);
}

void GridWrites::surfaceRow(const LensSystem& lens, int i, GridModel::Color semiDiamColour) {
    text(i, lens_grid::SemiDiameter, lengthText(lens.SemiDiam[i]));
    text(i, lens_grid::Radius, radiusText(lens.Radius[i]));
    text(i, lens_grid::Thickness, lengthText(lens.Thickness[i]));
    // mediumCellTexts gives nothing for an unknown medium, and then both medium cells keep their
    // old text.
    if (auto cells = mediumCellTexts(lens, i)) {
        text(i, lens_grid::Medium, std::move(cells->first));
        text(i, lens_grid::GlassIndex, std::move(cells->second));
    }
    if (const char* word = surfaceTypeWord(lens.SurfaceType[i]))
        text(i, lens_grid::Type, word);
    colour(i, lens_grid::SemiDiameter, semiDiamColour);
}

void GridWrites::checkFits(int rows, int cols) const {
    // Each queued write is checked before any is applied; a row must be in 0..rows-1 and a column
    // in 0..cols-1.
    auto check = [&](int row, int col) {
        if (row < 0 || row >= rows || col < 0 || col >= cols)
            throw IndexOutOfRangeError("Cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                       ") is outside the lens grid");
    };
    for (const Text& t : m_texts)
        check(t.row, t.col);
    for (const Colour& c : m_colours)
        check(c.row, c.col);
}

void GridWrites::applyTo(GridModel& grid) const {
    // Texts are applied before colours, each in queue order, so a later text queued for the same
    // cell wins.
    for (const Text& t : m_texts)
        grid.setText(t.row, t.col, t.text);
    for (const Colour& c : m_colours)
        grid.setBackColor(c.row, c.col, c.colour);
}

} // namespace orvex
