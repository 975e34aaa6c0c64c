#pragma once
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"

namespace orvex::wavefront {

/// The signed indices of the media after surfaces 1..SurfaceCount at wavelengthUm, element 0 = 1: +1 and
/// -1 for the two air codes whatever the stored index; a catalog glass through its catalog at the
/// temperature and pressure of `environment`; a DIRECT medium's dispersion law rounded to 8 decimals; a
/// glass or DIRECT medium negated where LensSystem.IndexWL1 is negative. Throws GlassNotFoundError naming
/// the surface and the glass for a glass its catalog does not hold, and what the dispersion law throws
/// (a DIRECT formula without a positive index at that wavelength).
SurfaceIndices IndicesAtWavelength(const LensSystem& lens, const glass::GlassRegisters& environment,
                                   float wavelengthUm);

} // namespace orvex::wavefront
