/*
 * Copies surfaces 1..n of a design into the parallel per-surface arrays of a SurfaceBuffer, and
 * rebuilds a single surface from one buffer element as SurfaceShape and SpaceAfter values.
 * FillSurfaceBuffer reads each surface through takeShape and takeSpace, so the buffer holds what
 * those functions take, including the semi-diameter cell colour from the lens grid. bufferedShape
 * and bufferedSpace reverse the same mapping. Two values are encoded differently in the buffer: a
 * radius above 99999999 is held as 0 and read back as kFlatRadius, and A2 is 0 both ways.
 */
#include "edit/SurfaceBuffer.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex {

namespace {

// The six index arrays, wavelength 1 first, so position k lines up with SpaceAfter::index[k] in
// the fill and read loops.
std::array<SurfaceArray*, 6> indexArrays(SurfaceBuffer& b) {
    return {&b.IndexWL1, &b.IndexWL2, &b.IndexWL3, &b.IndexWL4, &b.IndexWL5, &b.IndexWL6};
}

std::array<const SurfaceArray*, 6> indexArrays(const SurfaceBuffer& b) {
    return {&b.IndexWL1, &b.IndexWL2, &b.IndexWL3, &b.IndexWL4, &b.IndexWL5, &b.IndexWL6};
}

// The seven glass-name arrays in the order of SpaceAfter::glassNames, SCHOTT first and CHENGDU
// last, so the loops copy element c to element c.
std::array<SurfaceTextArray*, 7> nameArrays(SurfaceBuffer& b) {
    return {&b.GlassSchott, &b.GlassOhara,   &b.GlassCorning, &b.GlassHoya,
            &b.GlassLzos,   &b.GlassSpecial, &b.GlassChengdu};
}

std::array<const SurfaceTextArray*, 7> nameArrays(const SurfaceBuffer& b) {
    return {&b.GlassSchott, &b.GlassOhara,   &b.GlassCorning, &b.GlassHoya,
            &b.GlassLzos,   &b.GlassSpecial, &b.GlassChengdu};
}

} // namespace

void FillSurfaceBuffer(const LensSystem& lens, const GridModel& lensGrid, SurfaceBuffer& b) {
    const int n = lens.SurfaceCount;
    // The arrays run 0..102 with element 0 unused, so 102 surfaces is the most the buffer holds. A
    // count of 0 fills nothing. The check comes before any write, so a refused count leaves the
    // buffer unchanged.
    if (n < 0 || n > 102)
        throw IndexOutOfRangeError("Surface count " + std::to_string(n) + " does not fit the surface buffer");
    for (int j = 1; j <= n; ++j) {
        const SurfaceShape shape = takeShape(lens, lensGrid, j);
        const SpaceAfter space = takeSpace(lens, j);
        b.SemiDiam[j] = shape.semiDiam;
        // Only a positive radius above 99999999 is stored as 0. For example 1e9 becomes 0 and
        // comes back as kFlatRadius, while -1e9 is stored as it is.
        b.Radius[j] = shape.radius > 99999999 ? 0.0 : shape.radius;
        b.Thickness[j] = space.thickness;
        // The medium code is stored as a double in a numeric array; bufferedSpace rounds it back
        // into a MediumCode.
        b.Medium[j] = static_cast<double>(space.medium);
        const auto names = nameArrays(b);
        for (std::size_t c = 0; c < names.size(); ++c)
            (*names[c])[j] = space.glassNames[c];
        const auto indices = indexArrays(b);
        for (std::size_t k = 0; k < indices.size(); ++k)
            (*indices[k])[j] = space.index[k];
        b.SurfaceType[j] = shape.type;
        b.Conic[j] = shape.conic;
        // A2 is stored as 0 whatever the design holds, and bufferedShape also returns 0.
        b.A2[j] = 0;
        b.A4[j] = shape.a4;
        b.A6[j] = shape.a6;
        b.A8[j] = shape.a8;
        b.DecenterY[j] = shape.tilts.decenterY;
        b.DecenterX[j] = shape.tilts.decenterX;
        b.TiltA[j] = shape.tilts.tiltA;
        b.TiltB[j] = shape.tilts.tiltB;
        b.TiltOrder[j] = shape.tilts.tiltOrder;
        b.ObsInner[j] = shape.obsInner;
        // Seven DIRECT terms, 0 to 6 inclusive, matching the length of SpaceAfter::directCoef.
        for (int c = 0; c <= 6; ++c)
            b.DirectCoef(j, c) = space.directCoef[static_cast<std::size_t>(c)];
        b.SpacerExpansion[j] = space.spacerExpansion;
        b.MirrorExpansion[j] = shape.mirrorExpansion;
        b.SDMargin[j] = shape.sdMargin;
        b.SemiDiamColour[j] = shape.semiDiamColour;
    }
}

SurfaceShape bufferedShape(const SurfaceBuffer& b, int j) {
    SurfaceShape s;
    s.semiDiam = b.SemiDiam[j];
    // A stored 0 always reads back as kFlatRadius, so any surface held with radius 0 returns flat.
    s.radius = b.Radius[j] == 0 ? kFlatRadius : b.Radius[j];
    s.type = static_cast<float>(b.SurfaceType[j]);
    s.conic = b.Conic[j];
    s.a2 = 0;
    s.a4 = b.A4[j];
    s.a6 = b.A6[j];
    s.a8 = b.A8[j];
    s.obsInner = b.ObsInner[j];
    s.sdMargin = b.SDMargin[j];
    s.semiDiamColour = b.SemiDiamColour[j];
    s.mirrorExpansion = b.MirrorExpansion[j];
    // DecenterY, DecenterX and TiltOrder are narrowed through numtext::toSingle because
    // SurfaceTilts holds them as float.
    s.tilts.decenterY = numtext::toSingle(b.DecenterY[j]);
    s.tilts.decenterX = numtext::toSingle(b.DecenterX[j]);
    s.tilts.tiltA = b.TiltA[j];
    s.tilts.tiltB = b.TiltB[j];
    // The buffer holds no working tilts; they are rebuilt as the negatives of the tilts. For
    // example, TiltA 2.5 gives workTiltA -2.5.
    s.tilts.workTiltA = -b.TiltA[j];
    s.tilts.workTiltB = -b.TiltB[j];
    s.tilts.tiltOrder = numtext::toSingle(b.TiltOrder[j]);
    return s;
}

SpaceAfter bufferedSpace(const SurfaceBuffer& b, int j) {
    SpaceAfter s;
    s.thickness = b.Thickness[j];
    // The double is rounded half to even before the cast, so a stored 2.0 gives code 2.
    s.medium = static_cast<MediumCode>(numtext::roundHalfEven(b.Medium[j]));
    const auto names = nameArrays(b);
    for (std::size_t c = 0; c < names.size(); ++c)
        s.glassNames[c] = (*names[c])[j];
    const auto indices = indexArrays(b);
    for (std::size_t k = 0; k < indices.size(); ++k)
        s.index[k] = (*indices[k])[j];
    for (int c = 0; c <= 6; ++c)
        s.directCoef[static_cast<std::size_t>(c)] = b.DirectCoef(j, c);
    s.spacerExpansion = b.SpacerExpansion[j];
    return s;
}

} // namespace orvex
