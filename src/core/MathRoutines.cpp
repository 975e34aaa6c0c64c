/*
 * Numeric helpers that raise the program's own errors where the standard functions would give NaN
 * or infinity. ArcCos is built from atan, and Sinh and Cosh from exp.
 */
#include "core/MathRoutines.h"

#include "base/Errors.h"

#include <cmath>

namespace orvex {

namespace {

double finite(double value) {
    if (!std::isfinite(value))
        throw OverflowError("Overflow");
    return value;
}

} // namespace

double ArcCos(double x) {
    if (x == -1)
        return 4 * std::atan(1.0);
    if (x == 0)
        return 2 * std::atan(1.0);
    if (x >= 1)
        return 0;
    if (x < -1)
        throw OrvexError("Invalid procedure call: arc cosine of a number below -1");
    // For x in (-1, 1), e.g. x = 0.5: atan(-0.5 / 0.866) = -pi/6, plus pi/2 gives pi/3.
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double Sinh(double x) {
    const double e = finite(std::exp(x));
    return finite((e - 1 / e) / 2);
}

double Cosh(double x) {
    const double e = finite(std::exp(x));
    return finite((e + 1 / e) / 2);
}

} // namespace orvex
