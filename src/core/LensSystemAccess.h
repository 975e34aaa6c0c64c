#pragma once
#include "core/LensSystem.h"

#include <string>

namespace orvex {

/// The index array of wavelength 1..6 (IndexWL1..IndexWL6). Throws IndexOutOfRangeError for any other.
SurfaceIndices& indexArray(LensSystem& lens, int wavelength);
const SurfaceIndices& indexArray(const LensSystem& lens, int wavelength);

/// The glass-name array of a catalog medium (GlassSchott for SCHOTT, ...), or nullptr for air, DIRECT
/// and any other code.
SurfaceTextArray* glassNames(LensSystem& lens, MediumCode medium);
const SurfaceTextArray* glassNames(const LensSystem& lens, MediumCode medium);

/// True for the media "AIR (Posit)" and "AIR (Negat)".
inline bool isAir(MediumCode medium) {
    return medium == MediumCode::AirPositive || medium == MediumCode::AirNegative;
}

} // namespace orvex
