#pragma once

namespace orvex {

/// The arc cosine of x in radians: 0 from x = 1 up, pi at -1. Throws OrvexError below -1.
double ArcCos(double x);

/// The hyperbolic sine. Throws OverflowError when exp(x) or exp(-x) overflows (|x| above about 709.78).
double Sinh(double x);

/// The hyperbolic cosine. Throws OverflowError as Sinh.
double Cosh(double x);

} // namespace orvex
