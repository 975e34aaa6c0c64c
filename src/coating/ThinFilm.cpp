/*
 * Computes the reflectance and transmittance of a coated or bare surface. multilayerRT builds one
 * characteristic matrix per layer from the layer's complex cosine, tilted admittance and phase
 * thickness. It multiplies these in the order light meets the layers and combines the product with
 * the incidence and exit admittances into R and T. surfaceRT calls it once for s and once for p,
 * flips the layer order when reversedStack says so, and averages the two. With no layers it falls
 * back to bareSurfaceRT's Fresnel formulas.
 */
#include "coating/ThinFilm.h"

#include "base/Errors.h"
#include "core/MathRoutines.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace orvex::coating {

namespace {

using Complex = std::complex<double>;

// The phase factor's constant as the program has always used it, a little short of 2π.
constexpr double kTwoPi = 6.28318530717958;

// cos θ in a medium n + i·k for the invariant σ = n0·sin θ0: the root of 1 - σ²/N² whose real and
// imaginary parts are both non-negative, so waves decay in absorbing and evanescent layers.
Complex complexCosine(double n, double k, double sigma) {
    const double modulus2 = n * n + k * k;
    if (modulus2 == 0)
        throw DivisionByZeroError("Division by zero: a coating layer has index 0");
    // v is σ²/|N|⁴, so σ²/N² = v·(n²−k²) − i·2nk·v. x is therefore the real part of 1 − σ²/N², and
    // 2nkv is its imaginary part.
    const double v = (sigma / modulus2) * (sigma / modulus2);
    const double x = 1 - v * (n * n - k * k);
    const double m = std::sqrt(x * x + (2 * n * k * v) * (2 * n * k * v));
    // Half-angle square root of x + i·2nkv, with m its modulus. The max(0, …) keeps rounding from
    // handing sqrt a tiny negative. For example, n = 1.5, k = 0, σ = 0 gives v = 0, x = 1, m = 1
    // and the cosine (1, 0).
    return {std::sqrt(std::max(0.0, (m + x) / 2)), std::sqrt(std::max(0.0, (m - x) / 2))};
}

// The s admittance is N·cosθ and the p admittance is N/cosθ.
Complex admittance(Complex index, Complex cosine, Polarization polarization) {
    if (polarization == Polarization::S)
        return index * cosine;
    if (std::norm(cosine) == 0)
        throw DivisionByZeroError("Division by zero: p admittance at a critical angle");
    return index / cosine;
}

// A 2×2 complex matrix; operator* is the ordinary row-by-column product.
struct Matrix {
    Complex m11, m12, m21, m22;
    Matrix operator*(const Matrix& o) const {
        return {m11 * o.m11 + m12 * o.m21, m11 * o.m12 + m12 * o.m22, m21 * o.m11 + m22 * o.m21,
                m21 * o.m12 + m22 * o.m22};
    }
};

const Complex kI(0, 1);

Matrix layerMatrix(const FilmLayer& layer, double sigma, float wavelengthUm, Polarization polarization) {
    const Complex index(layer.n, layer.k);
    const Complex cosine = complexCosine(layer.n, layer.k, sigma);
    const Complex eta = admittance(index, cosine, polarization);
    const float u = static_cast<float>(kTwoPi * layer.thicknessUm / wavelengthUm);
    // δ is the complex phase thickness u·N·cosθ of the layer.
    const Complex delta = double(u) * index * cosine;
    const double ch = Cosh(delta.imag());
    const double sh = Sinh(delta.imag());
    // These are cos(a+ib) = cos a·cosh b − i·sin a·sinh b and sin(a+ib) = sin a·cosh b + i·cos
    // a·sinh b, with a and b the parts of δ.
    const Complex cosDelta(std::cos(delta.real()) * ch, -std::sin(delta.real()) * sh);
    const Complex sinDelta(std::sin(delta.real()) * ch, std::cos(delta.real()) * sh);
    // Here conj(η)/|η|² is 1/η, which needs a non-zero η. For p, admittance has already thrown on
    // a zero cosine, so this catches the s case.
    if (std::norm(eta) == 0)
        throw DivisionByZeroError("Division by zero: s admittance at a critical angle");
    return {cosDelta, -kI * sinDelta * std::conj(eta) / std::norm(eta), -kI * eta * sinDelta, cosDelta};
}

} // namespace

FilmRT multilayerRT(std::span<const FilmLayer> layers, double indexBefore, double indexAfter,
                    double cosIncidence, float wavelengthUm, bool reverse, Polarization polarization) {
    if (layers.empty())
        throw DivisionByZeroError("Division by zero: a coating without layers");
    if (wavelengthUm == 0)
        throw DivisionByZeroError("Division by zero: wavelength 0");
    const double n0 = std::abs(indexBefore);
    const double ne = std::abs(indexAfter);
    if (ne == 0)
        throw DivisionByZeroError("Division by zero: exit medium of index 0");
    // The angle is rebuilt from its arccosine, so a cosine of 1 or more becomes normal incidence.
    // σ = n0·sinθ0 is the Snell invariant carried into every layer and the exit medium.
    const double theta0 = ArcCos(cosIncidence);
    const double cos0 = std::cos(theta0);
    const double sigma = n0 * std::sin(theta0);
    const Complex eta0 = polarization == Polarization::S ? Complex(n0 * cos0) : Complex(n0 / cos0);

    // The stack is copied so that reversing it leaves the caller's span untouched.
    std::vector<FilmLayer> stack(layers.begin(), layers.end());
    if (reverse)
        std::reverse(stack.begin(), stack.end());
    Matrix product = layerMatrix(stack.front(), sigma, wavelengthUm, polarization);
    for (std::size_t p = 1; p < stack.size(); ++p)
        product = product * layerMatrix(stack[p], sigma, wavelengthUm, polarization);

    // The exit cosine is real below the critical angle and purely imaginary past it. For example,
    // σ = 1.2 and ne = 1 give x = −0.44 and cosExit = 0.663i, which makes etaExit imaginary for s.
    const double x = 1 - (sigma / ne) * (sigma / ne);
    const Complex cosExit = x >= 0 ? Complex(std::sqrt(x), 0) : Complex(0, std::sqrt(-x));
    const Complex etaExit = admittance(Complex(ne), cosExit, polarization);
    // [B, C] is the product matrix applied to [1, ηexit].
    const Complex b = product.m11 + product.m12 * etaExit;
    const Complex c = product.m21 + product.m22 * etaExit;
    const double d = std::norm(eta0 * b + c);
    if (d == 0)
        throw DivisionByZeroError("Division by zero in the coating stack");
    // A thick absorbing layer grows the matrix past the range of a double before the hyperbolic
    // functions do: the quotients would be inf / inf.
    const FilmRT rt{std::norm(eta0 * b - c) / d, 4 * eta0.real() * etaExit.real() / d};
    if (!std::isfinite(d) || !std::isfinite(rt.R) || !std::isfinite(rt.T))
        throw OverflowError("Overflow");
    return rt;
}

bool reversedStack(double indexBefore, double indexAfter) {
    // For example, 1.5 into 1 is reversed, while 1 into 1.5 or 1.5 into 1.6 is not.
    return std::abs(indexBefore) != 1 && std::abs(indexAfter) == 1;
}

SurfaceRT bareSurfaceRT(double indexBefore, double indexAfter, double cosIncidence) {
    SurfaceRT rt;
    const double n = std::abs(indexBefore);
    const double nPrime = std::abs(indexAfter);
    if (n == 1 && nPrime == 1 && indexBefore != indexAfter) {
        rt.TransUnpol = 0.94;
        return rt;
    }
    if (indexBefore == indexAfter) {
        rt.TransS = rt.TransP = rt.TransUnpol = 1;
        return rt;
    }
    if (nPrime == 0)
        throw DivisionByZeroError("Division by zero: medium of index 0");
    // q is the sine of the refraction angle by Snell's law. For example, n = 1.5 into n′ = 1 at
    // 45° gives q ≈ 1.061, so 1 − q² < 0 and the surface reflects everything.
    const double q = std::sin(ArcCos(cosIncidence)) * n / nPrime;
    if (1 - q * q < 0) {
        rt.ReflS = rt.ReflP = rt.ReflUnpol = 1;
        return rt;
    }
    const double cosT = std::sqrt(1 - q * q);
    const double c = cosIncidence;
    // These are the amplitude coefficients; their squares are the s and p reflectances.
    const double rs = (n * c - nPrime * cosT) / (n * c + nPrime * cosT);
    const double rp = (n * cosT - nPrime * c) / (nPrime * c + n * cosT);
    rt.ReflS = rs * rs;
    rt.ReflP = rp * rp;
    rt.TransS = 1 - rt.ReflS;
    rt.TransP = 1 - rt.ReflP;
    rt.ReflUnpol = (rt.ReflP + rt.ReflS) / 2;
    rt.TransUnpol = 1 - rt.ReflUnpol;
    return rt;
}

SurfaceRT surfaceRT(std::span<const FilmLayer> layers, double indexBefore, double indexAfter,
                    double cosIncidence, float wavelengthUm) {
    // A coating without layers is a bare surface: the stack would have nothing to compute with.
    if (layers.empty())
        return bareSurfaceRT(indexBefore, indexAfter, cosIncidence);
    SurfaceRT rt;
    // Equal signed indices are reported transparent before any matrix is built.
    if (indexBefore == indexAfter) {
        rt.TransS = rt.TransP = rt.TransUnpol = 1;
        return rt;
    }
    const bool reverse = reversedStack(indexBefore, indexAfter);
    const FilmRT s =
        multilayerRT(layers, indexBefore, indexAfter, cosIncidence, wavelengthUm, reverse, Polarization::S);
    const FilmRT p =
        multilayerRT(layers, indexBefore, indexAfter, cosIncidence, wavelengthUm, reverse, Polarization::P);
    rt.ReflS = s.R;
    rt.TransS = s.T;
    rt.ReflP = p.R;
    rt.TransP = p.T;
    rt.ReflUnpol = (rt.ReflS + rt.ReflP) / 2;
    rt.TransUnpol = (rt.TransS + rt.TransP) / 2;
    return rt;
}

} // namespace orvex::coating
