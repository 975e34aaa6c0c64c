/*
 * Gives the aberration-free modulation of a circular aperture and the cutoff frequency it is
 * scaled by.
 */
#include "analysis/mtf/IdealMtf.h"

#include "base/Errors.h"

#include <cmath>

namespace orvex::mtf {

namespace {
constexpr double kPi = 3.14159265358979;
} // namespace

double IdealMtf(double frequency, double cutoff) {
    // The negated test also refuses a NaN cutoff.
    if (!(cutoff > 0))
        throw DivisionByZeroError("The cutoff frequency is 0");
    const double x = std::abs(frequency) / cutoff;
    if (x >= 1)
        return 0;
    const double phi = std::acos(x);
    // At half the cutoff, phi = pi/3 and the result is (1.0472 - 0.4330) x 2/pi ≈ 0.391.
    return (phi - std::cos(phi) * std::sin(phi)) * 2 / kPi;
}

double MtfCutoff(const LensSystem& lens, const ParaxialData& paraxial, double wavelengthMm) {
    const double cutoff =
        lens.ObjectDistance != 0 ? 2 * paraxial.NA / wavelengthMm : 1 / (paraxial.FNumber * wavelengthMm);
    if (!std::isfinite(cutoff) || cutoff == 0)
        throw DivisionByZeroError("The cutoff frequency has no value (F-number, aperture or wavelength 0)");
    return std::abs(cutoff);
}

} // namespace orvex::mtf
