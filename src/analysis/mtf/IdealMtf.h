#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

// The modulation of an aberration-free circular aperture, the reference every MTF plot is drawn
// against. A function of frequency, not a table, so that no cutoff is too high for it.
namespace orvex::mtf {

/// The ideal (diffraction-limited) modulation at `frequency` for an aperture whose cutoff is `cutoff`
/// (both in cycles/mm): 2/pi (phi - cos phi sin phi), phi = arccos(f / cutoff); 1 at 0 and 0 from the
/// cutoff on. No allowance for a central obscuration. Throws DivisionByZeroError for a cutoff <= 0.
double IdealMtf(double frequency, double cutoff);

/// The diffraction cutoff in cycles/mm at wavelengthMm: 1 / (F-number x wavelength) for an object at
/// infinity, 2 NA / wavelength for a finite object. Throws DivisionByZeroError when it has no value.
double MtfCutoff(const LensSystem& lens, const ParaxialData& paraxial, double wavelengthMm);

} // namespace orvex::mtf
