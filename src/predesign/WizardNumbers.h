#pragma once
#include <string>

// Arithmetic and number forms shared by the mirror-telescope wizards. The wizards' formulas divide by
// quantities the user typed, so every step is checked: a failed step ends the calculation with the
// wizard's message instead of carrying an infinity or NaN into the design.
namespace orvex::predesign {

/// a / b; throws DivisionByZeroError when b is 0 and OverflowError when an operand or the quotient is
/// not finite.
double quotient(double a, double b);

/// The square root of v; throws OrvexError when v is negative and OverflowError when v is not finite.
double squareRoot(double v);

/// v squared and cubed, by std::pow; a result that overflows shows in the checked step that uses it.
double square(double v);
double cube(double v);

/// v itself; throws OverflowError when v is infinite or NaN (a step of the calculation overflowed).
double finite(double v);

/// v rounded to `decimals` decimals, halves away from zero, as a working value that later steps use;
/// throws OverflowError when v is not finite.
double roundedWorking(double v, int decimals);

/// The wizards' full-precision label form: the general number text with at most 15 significant digits,
/// no sign blank and a zero before the point below 1 (-2000 -> "-2000", 0.35 -> "0.35").
std::string fullPrecisionText(double v);

/// The n-decimal label form: rounded halves away from zero, exactly `decimals` decimals, "." always.
std::string decimalsText(double v, int decimals);

} // namespace orvex::predesign
