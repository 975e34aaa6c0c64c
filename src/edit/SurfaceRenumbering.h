#pragma once
#include "core/BoundedArray.h"

namespace orvex {

/// An insertion of `count` surfaces after surface `pos` into a design of `oldCount` surfaces: surfaces
/// 1..pos keep their numbers, pos+1..pos+count are new, and every later surface (the image plane
/// oldCount+1 included) moves up by `count`. Records kept by surface number follow it with these.
struct SurfaceInsertion {
    int pos = 0;
    int count = 0;
    int oldCount = 0;

    int newCount() const { return oldCount + count; }
    /// The number after the insertion of the surface numbered `old` before it.
    int renumbered(int old) const { return old > pos ? old + count : old; }
    bool isNew(int surface) const { return surface > pos && surface <= pos + count; }
};

/// Moves elements pos+1..last of a per-surface array up by `count` places (what would pass the array's
/// end is dropped) and puts `fill` into the new surfaces' places.
template <typename T, int Lo, int Hi>
void shiftForInsertion(BoundedArray<T, Lo, Hi>& values, const SurfaceInsertion& insertion, int last,
                       const T& fill) {
    for (int j = last; j > insertion.pos; --j)
        if (j + insertion.count <= Hi)
            values[j + insertion.count] = values[j];
    for (int j = insertion.pos + 1; j <= insertion.pos + insertion.count && j <= Hi; ++j)
        values[j] = fill;
}

} // namespace orvex
