/*
 * Supplies the signed refractive indices on both sides of a coated surface, either read from the
 * design's per-wavelength index arrays or computed at any wavelength from each medium's code.
 * mediaIndicesAt calls mediumIndexAt twice, once for the medium before the surface (surface - 1)
 * and once for the medium after it. Every index returned passes through single() and so carries
 * float precision.
 */
#include "coating/CoatingMedia.h"

#include "core/LensSystemAccess.h"
#include "glass/DirectIndex.h"
#include "glass/GlassCatalogs.h"

namespace orvex::coating {

namespace {

// Rounds to the nearest float and widens back, so a computed index holds no more precision than a
// float does.
double single(double value) {
    return static_cast<double>(static_cast<float>(value));
}

} // namespace

MediaIndices designMediaIndices(const LensSystem& lens, int wavelength, int surface) {
    const SurfaceIndices& index = indexArray(lens, wavelength);
    // Surface 1 has object space in front, taken as air without reading the array; for surface 3,
    // before is index[2] and after is index[3].
    const double before = surface - 1 == 0 ? 1.0 : single(index[surface - 1]);
    return {before, single(index[surface])};
}

double mediumIndexAt(const LensSystem& lens, const glass::GlassRegisters& environment, int o,
                     float wavelengthUm) {
    if (o == 0)
        return 1;
    const MediumCode code = lens.Medium[o];
    // Glass and DIRECT media take the sign of the design index at its first wavelength, which
    // keeps a medium after a mirror negative at every wavelength.
    const bool positive = lens.IndexWL1[o] >= 0;
    if (code == MediumCode::AirPositive)
        return 1;
    if (code == MediumCode::AirNegative)
        return -1;
    if (code == MediumCode::Direct) {
        glass::DirectCoefficients coef;
        for (int i = 1; i <= 6; ++i)
            coef[i] = lens.DirectCoef(o, i);
        return single(glass::DirectIndexAt(coef, wavelengthUm, positive));
    }
    const glass::CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(code));
    const SurfaceTextArray* names = glassNames(lens, code);
    // A code with no catalog or no name list yields 0 instead of throwing.
    if (!catalog || !names)
        return 0;
    // Fresh registers take only the environment's temperature and pressure, plus this surface's
    // glass key and wavelength; glassIndex leaves its result in regs.Index.
    glass::GlassRegisters regs;
    regs.Temperature = environment.Temperature;
    regs.Pressure = environment.Pressure;
    regs.GlassKey = (*names)[o];
    regs.Wavelength = wavelengthUm;
    glass::glassIndex(*catalog, regs);
    return single(positive ? regs.Index : -regs.Index);
}

MediaIndices mediaIndicesAt(const LensSystem& lens, const glass::GlassRegisters& environment, int surface,
                            float wavelengthUm) {
    return {mediumIndexAt(lens, environment, surface - 1, wavelengthUm),
            mediumIndexAt(lens, environment, surface, wavelengthUm)};
}

} // namespace orvex::coating
