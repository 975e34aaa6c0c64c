#pragma once
#include "core/BoundedArray.h"

#include <cstdint>
#include <string>

namespace orvex::coating {

/// The coating of every surface as the coating windows last loaded it; one for the whole run, shared
/// by every coating window, never cleared. Surfaces 1..100, layers 1..LayerCount; entries above a
/// surface's count may still hold an earlier, longer coating.
struct CoatingData {
    BoundedArray<std::string, 0, 100> CoatName;
    BoundedArray2D<std::string, 0, 100, 0, 30> LayerMaterial;
    BoundedArray<std::int16_t, 0, 100> LayerCount;
    BoundedArray2D<double, 0, 100, 0, 30> LayerThickness; // µm
};

} // namespace orvex::coating
