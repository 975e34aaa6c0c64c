#pragma once
#include "core/BoundedArray.h"
#include "glass/GlassRegisters.h"

#include <optional>
#include <string>

namespace orvex::glass {

// A DIRECT medium's dispersion model, with L the wavelength in millimetres (µm / 1000):
// n² = C1 + C2·L² + C3·L⁻² + C4·L⁻⁴ + C5·L⁻⁶ + C6·L⁻⁸, of which a fit through m typed indices uses
// the first m terms.

using DirectCoefficients = BoundedArray<double, 1, 6>; // C1..C6 of one surface
using DirectIndices = BoundedArray<double, 1, 6>;      // one surface's signed indices at WL(1)..WL(6)
using DesignWavelengths = BoundedArray<float, 1, 10>;  // µm

/// The message to show for typed indices that cannot be fitted (an index of 0 at one of the first
/// `count` wavelengths), or nothing when all are usable.
std::optional<std::string> directIndexProblem(const DirectIndices& typed, int count);

/// Clears regs.DirectMatrix and regs.DirectRhs and fills rows 1..count: term values of the model at
/// WL(k) in columns 1..count, the square of the typed index k on the right. Throws
/// IndexOutOfRangeError for a count above 6 and DivisionByZeroError for a wavelength of 0.
void BuildDirectIndexSystem(GlassRegisters& regs, const DesignWavelengths& wavelengths, int count,
                            const DirectIndices& typed);

/// Solves the count × count system in regs.DirectMatrix / regs.DirectRhs (both consumed) by
/// Gauss-Jordan elimination with full pivoting and writes C1..Ccount into `coef`, 0 into the rest.
/// Throws DivisionByZeroError on a zero pivot and IndexOutOfRangeError for a count above 6; `coef`
/// is then unchanged.
void SolveDirectIndexFit(GlassRegisters& regs, int count, DirectCoefficients& coef);

/// The model's index at `wavelengthUm`, positive or negative as asked, rounded to 8 decimals.
/// Throws DivisionByZeroError for a wavelength of 0 and OrvexError for a negative n².
double DirectIndexAt(const DirectCoefficients& coef, double wavelengthUm, bool positive);

/// For a count of 3 to 6, rewrites indices 1..count from the model (with the sign of indices[1])
/// and sets the rest to 0; any other count changes nothing. On a fault `indices` is unchanged.
void RecomputeDirectIndices(const DirectCoefficients& coef, const DesignWavelengths& wavelengths, int count,
                            DirectIndices& indices);

} // namespace orvex::glass
