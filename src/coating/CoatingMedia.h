#pragma once
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"

namespace orvex::coating {

/// The signed indices of the media in front of and behind a surface, held in single precision.
struct MediaIndices {
    double before = 1;
    double after = 1;
};

/// The media of `surface` at design wavelength `wavelength` (1..6), from the design's index arrays;
/// object space is air. Throws IndexOutOfRangeError for a wavelength or surface out of range.
MediaIndices designMediaIndices(const LensSystem& lens, int wavelength, int surface);

/// The signed index of the medium after surface `o` at `wavelengthUm`: ±1 for the two airs, a
/// catalog glass at the temperature and pressure of `environment`, a DIRECT medium by its dispersion;
/// a glass or DIRECT medium takes the sign the design gives it at its first wavelength, so a glass
/// after a mirror stays negative. 1 for object space; 0 for a code without a medium. Throws
/// GlassNotFoundError and what the dispersion formulas throw.
double mediumIndexAt(const LensSystem& lens, const glass::GlassRegisters& environment, int o,
                     float wavelengthUm);

/// The media of `surface` at any wavelength, by mediumIndexAt. Throws as mediumIndexAt.
MediaIndices mediaIndicesAt(const LensSystem& lens, const glass::GlassRegisters& environment, int surface,
                            float wavelengthUm);

} // namespace orvex::coating
