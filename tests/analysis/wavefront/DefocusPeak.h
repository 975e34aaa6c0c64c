#pragma once
#include <algorithm>
#include <cmath>
#include <complex>

namespace orvex::test {

/// The peak of the point spread function of a uniformly lit round pupil with `rimWaves` of defocus,
/// W = rimWaves rho^2, against that of the focused pupil, as a direct sum over the pupil's rings gives it:
/// I(v) = |2 sum exp(2 pi i W(rho)) J0(v rho) rho d rho|^2 by Simpson's rule, v = pi r / (lambda F). The
/// PSF is round, so its peak is the largest I(v): a scan, then golden sections about the best sample. From
/// about three quarters of a wave on, the centre is darker than a ring about it.
inline double defocusPsfPeak(double rimWaves) {
    const auto intensity = [rimWaves](double v) {
        constexpr int kRings = 500;
        std::complex<double> sum = 0;
        for (int k = 0; k <= kRings; ++k) {
            const double rho = static_cast<double>(k) / kRings;
            const double weight = k == 0 || k == kRings ? 1 : k % 2 == 1 ? 4 : 2;
            sum +=
                weight * std::polar(rho * std::cyl_bessel_j(0.0, v * rho), 2 * M_PI * rimWaves * rho * rho);
        }
        return std::norm(2.0 * sum / (3.0 * kRings));
    };
    constexpr double kStep = 0.1;
    double bestV = 0;
    double best = intensity(0);
    for (double v = kStep; v < 20; v += kStep)
        if (const double i = intensity(v); i > best) {
            best = i;
            bestV = v;
        }
    double low = std::max(0.0, bestV - kStep), high = bestV + kStep;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    for (int k = 0; k < 30; ++k) {
        const double a = high - golden * (high - low), b = low + golden * (high - low);
        if (intensity(a) > intensity(b))
            high = b;
        else
            low = a;
    }
    return std::max(best, intensity(0.5 * (low + high)));
}

} // namespace orvex::test
