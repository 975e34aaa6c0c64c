/*
 * Converts a catalog glass index to the index at the wavelength, temperature and pressure in the
 * glass registers, relative to the air there. The lookup gives an index relative to air at the
 * catalog's reference temperature. That index is made absolute and given a thermal change from
 * d0..lambdaTK, then divided by the air index at the working conditions. Both air indices scale
 * one 15 °C refractivity.
 */
#include "glass/IndexAtEnvironment.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <cmath>
#include <string>

namespace orvex::glass {
namespace {

double divide(double numerator, double denominator) {
    if (denominator == 0.0)
        throw DivisionByZeroError("Division by zero");
    return numerator / denominator;
}

// n − 1 of standard air at 15 °C and normal pressure.
double airRefractivity15(double wavelengthUm) {
    // Poles at 146·l2 = 1 and 41·l2 = 1 (about 0.083 and 0.156 µm) throw; at 0.5876 µm s ≈ 27715,
    // giving a refractivity near 2.77e-4.
    const double l2 = wavelengthUm * wavelengthUm;
    const double s =
        6432.8 + divide(2949810.0 * l2, 146.0 * l2 - 1.0) + divide(25540.0 * l2, 41.0 * l2 - 1.0);
    return (1.0 + 1e-8 * s) - 1.0;
}

double airIndexFrom(double refractivity15, double temperatureC, double pressure) {
    // Pressure scales the refractivity and temperature divides it: at 20 °C and pressure 1,
    // 2.7715e-4 becomes 2.7715e-4 / 1.0173925 ≈ 2.724e-4.
    return 1.0 + divide(refractivity15 * pressure, 1.0 + 0.0034785 * (temperatureC - 15.0));
}

} // namespace

double AirIndex(double wavelengthUm, double temperatureC, double pressure) {
    return airIndexFrom(airRefractivity15(wavelengthUm), temperatureC, pressure);
}

void IndexAtEnvironment(GlassRegisters& regs, std::string_view catalogWord, double d0, double d1, double d2,
                        double e0, double e1, double lambdaTK) {
    const CatalogTable* catalog = catalogFromWord(catalogWord);
    if (!catalog)
        throw OrvexError("Unknown glass catalog \"" + std::string(catalogWord) + "\"");
    IndexAtEnvironment(regs, *catalog, d0, d1, d2, e0, e1, lambdaTK);
}

void IndexAtEnvironment(GlassRegisters& regs, const CatalogTable& catalog, double d0, double d1, double d2,
                        double e0, double e1, double lambdaTK) {
    const double lambda = regs.Wavelength;
    const double temperature = regs.Temperature;
    const double dT = temperature - catalog.referenceTemperatureC;

    const double refractivity15 = airRefractivity15(lambda);
    const double airAtReference = airIndexFrom(refractivity15, catalog.referenceTemperatureC, 1.0);

    glassCoefficients(catalog, regs);
    const double n = regs.Index;

    const double absoluteAtReference = n * airAtReference;
    const double thermal = d0 * dT + d1 * dT * dT + d2 * dT * dT * dT +
                           divide(e0 * dT + e1 * dT * dT, lambda * lambda - lambdaTK * lambdaTK);
    // Throws for a zero index; the thermal term above throws when the wavelength equals lambdaTK.
    const double change = divide(n * n - 1.0, 2.0 * n) * thermal;
    const double air = airIndexFrom(refractivity15, temperature, regs.Pressure);

    const double result = (absoluteAtReference + change) / air;
    if (!std::isfinite(result))
        throw OverflowError("Overflow");
    // Written only after the checks, so on a throw regs.Index keeps the catalog lookup's relative
    // index.
    regs.Index = numtext::roundTo(result, 10);
}

} // namespace orvex::glass
