#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "edit/SurfaceData.h"

#include <cstdint>

namespace orvex {

/// A spare set of per-surface arrays, by surface number (element 0 unused), with the block that the
/// last copy took from it and the position of the last paste. It lives for the whole run and starts
/// empty (Count 0: nothing copied).
struct SurfaceBuffer {
    SurfaceArray SemiDiam;
    SurfaceArray Radius; // 0 for a flat surface
    SurfaceArray Thickness;
    SurfaceArray Medium; // the medium code
    SurfaceTextArray GlassSchott;
    SurfaceTextArray GlassOhara;
    SurfaceTextArray GlassCorning;
    SurfaceTextArray GlassHoya;
    SurfaceTextArray GlassLzos;
    SurfaceTextArray GlassSpecial;
    SurfaceTextArray GlassChengdu;
    SurfaceArray IndexWL1;
    SurfaceArray IndexWL2;
    SurfaceArray IndexWL3;
    SurfaceArray IndexWL4;
    SurfaceArray IndexWL5;
    SurfaceArray IndexWL6;
    SurfaceArray SurfaceType;
    SurfaceArray Conic;
    SurfaceArray A2; // always 0
    SurfaceArray A4;
    SurfaceArray A6;
    SurfaceArray A8;
    SurfaceArray DecenterY;
    SurfaceArray DecenterX;
    SurfaceArray TiltA;
    SurfaceArray TiltB;
    SurfaceArray TiltOrder;
    // Held as well so that a pasted surface is whole: obscuration, DIRECT law, expansion coefficients,
    // and the margin and automatic mark of the semi-diameter.
    SurfaceArray ObsInner;
    BoundedArray2D<double, 0, 102, 0, 6> DirectCoef;
    SurfaceArray SpacerExpansion;
    SurfaceArray MirrorExpansion;
    SurfaceArraySingle SDMargin;
    BoundedArray<GridModel::Color, 0, 102> SemiDiamColour;

    std::int16_t First = 0;
    std::int16_t Last = 0;
    std::int16_t Count = 0; // 0: nothing copied yet
    std::int16_t PasteAt = 0;
};

/// Fills elements 1..n of the buffer from surfaces 1..n of the design and the colours of their
/// semi-diameter cells (a flat radius held as 0, A2 as 0); the block fields stay. Throws
/// IndexOutOfRangeError for a surface count outside 0..102.
void FillSurfaceBuffer(const LensSystem& lens, const GridModel& lensGrid, SurfaceBuffer& buffer);

/// Surface j of the buffer (a radius of 0 back to the flat radius; working tilts from the tilts).
SurfaceShape bufferedShape(const SurfaceBuffer& buffer, int j);
/// The space after surface j of the buffer.
SpaceAfter bufferedSpace(const SurfaceBuffer& buffer, int j);

} // namespace orvex
