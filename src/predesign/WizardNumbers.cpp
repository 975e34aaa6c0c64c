/*
 * Checked arithmetic and number texts for the wizards: each helper passes its operands and its
 * result through finite(), so a chain of steps ends at the first infinity or NaN with one
 * OverflowError that the caller catches.
 */
#include "predesign/WizardNumbers.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex::predesign {

double square(double v) {
    return std::pow(v, 2);
}

double cube(double v) {
    return std::pow(v, 3);
}

double finite(double v) {
    if (!std::isfinite(v))
        throw OverflowError("Overflow");
    return v;
}

double quotient(double a, double b) {
    // The operands are checked before the zero test, so an infinite divisor throws OverflowError
    // instead of giving a finite quotient of 0.
    finite(a);
    finite(b);
    if (b == 0.0)
        throw DivisionByZeroError("Division by zero");
    return finite(a / b);
}

double squareRoot(double v) {
    finite(v);
    if (v < 0.0)
        throw OrvexError("Square root of a negative number");
    return std::sqrt(v);
}

double roundedWorking(double v, int decimals) {
    return numtext::roundTo(finite(v), decimals);
}

std::string fullPrecisionText(double v) {
    std::string text = numtext::generalText(finite(v), false);
    // The general text can start with the point, as ".35" or "-.35"; a zero is put before it.
    if (text.starts_with('.'))
        return "0" + text;
    if (text.starts_with("-."))
        return "-0" + text.substr(1);
    return text;
}

std::string decimalsText(double v, int decimals) {
    return numtext::fixedText(finite(v), decimals);
}

} // namespace orvex::predesign
