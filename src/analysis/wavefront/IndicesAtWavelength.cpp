/*
 * Builds the index table of every surface at one wavelength, with element 0 (object space) fixed
 * at 1. indexAtWavelength receives a local copy of environment rather than the caller's registers.
 */
#include "analysis/wavefront/IndicesAtWavelength.h"

#include "analysis/geometric/ChromaticFocalShift.h"

namespace orvex::wavefront {

SurfaceIndices IndicesAtWavelength(const LensSystem& lens, const glass::GlassRegisters& environment,
                                   float wavelengthUm) {
    glass::GlassRegisters registers = environment;
    SurfaceIndices index;
    index[0] = 1;
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        index[s] = indexAtWavelength(lens, registers, s, wavelengthUm);
    return index;
}

} // namespace orvex::wavefront
