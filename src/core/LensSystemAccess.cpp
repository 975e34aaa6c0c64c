/*
 * Maps a wavelength number or a medium code to the matching per-surface array of a LensSystem, so
 * callers can loop over wavelengths or catalogs instead of naming each field. Each const overload
 * holds the switch. The non-const overload casts its argument to const, calls that overload and
 * casts the result back, which is sound because the referenced object was non-const to begin with.
 */
#include "core/LensSystemAccess.h"

#include "base/Errors.h"

namespace orvex {

const SurfaceIndices& indexArray(const LensSystem& lens, int wavelength) {
    switch (wavelength) {
    case 1:
        return lens.IndexWL1;
    case 2:
        return lens.IndexWL2;
    case 3:
        return lens.IndexWL3;
    case 4:
        return lens.IndexWL4;
    case 5:
        return lens.IndexWL5;
    case 6:
        return lens.IndexWL6;
    default:
        // Wavelengths run 1..6 only, so 0 and 7..10, which WL can hold, land here too.
        throw IndexOutOfRangeError("Subscript out of range: wavelength " + std::to_string(wavelength) +
                                   " has no index array");
    }
}

SurfaceIndices& indexArray(LensSystem& lens, int wavelength) {
    return const_cast<SurfaceIndices&>(indexArray(static_cast<const LensSystem&>(lens), wavelength));
}

const SurfaceTextArray* glassNames(const LensSystem& lens, MediumCode medium) {
    switch (medium) {
    case MediumCode::Schott:
        return &lens.GlassSchott;
    case MediumCode::Ohara:
        return &lens.GlassOhara;
    case MediumCode::Corning:
        return &lens.GlassCorning;
    case MediumCode::Hoya:
        return &lens.GlassHoya;
    case MediumCode::Lzos:
        return &lens.GlassLzos;
    case MediumCode::Special:
        return &lens.GlassSpecial;
    case MediumCode::Chengdu:
        return &lens.GlassChengdu;
    // AirPositive, AirNegative and Direct have no name array, so every caller must test the result
    // for nullptr.
    default:
        return nullptr;
    }
}

SurfaceTextArray* glassNames(LensSystem& lens, MediumCode medium) {
    return const_cast<SurfaceTextArray*>(glassNames(static_cast<const LensSystem&>(lens), medium));
}

} // namespace orvex
