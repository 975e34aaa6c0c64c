#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"

#include <string_view>

namespace orvex::glass {

/// The index of air at `wavelengthUm`, `temperatureC` and `pressure` (multiple of normal pressure),
/// from the standard-air dispersion at 15 °C. Throws DivisionByZeroError at the formula's poles.
double AirIndex(double wavelengthUm, double temperatureC, double pressure);

/// Leaves in regs.Index the index of the glass named in regs.GlassKey at regs.Wavelength,
/// regs.Temperature and regs.Pressure, relative to the air there, rounded to 10 decimals: runs the
/// catalog's coefficient lookup (the index relative to air at the catalog's reference temperature),
/// takes it to the absolute index, adds the thermal change of the constants d0..lambdaTK and divides
/// by the air index. Throws OrvexError for a word that names no catalog, DivisionByZeroError for a
/// zero index or a wavelength at a pole, and whatever the coefficient lookup throws.
void IndexAtEnvironment(GlassRegisters& regs, std::string_view catalogWord, double d0, double d1, double d2,
                        double e0, double e1, double lambdaTK);

/// As the word form, for a catalog table given directly.
void IndexAtEnvironment(GlassRegisters& regs, const CatalogTable& catalog, double d0, double d1, double d2,
                        double e0, double e1, double lambdaTK);

} // namespace orvex::glass
