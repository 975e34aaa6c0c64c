#include "analysis/mtf/Fourier.h"
#include "core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

using namespace orvex;
using namespace orvex::mtf;

namespace {

using Signal = std::vector<std::complex<double>>;

Signal transform(const Signal& x) {
    std::vector<double> re, im, outRe, outIm;
    for (const auto& v : x) {
        re.push_back(v.real());
        im.push_back(v.imag());
    }
    Fourier(re, im, outRe, outIm);
    Signal out;
    for (std::size_t m = 0; m < x.size(); ++m)
        out.emplace_back(outRe[m], outIm[m]);
    return out;
}

void expectNear(const Signal& actual, const Signal& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t m = 0; m < actual.size(); ++m)
        EXPECT_LT(std::abs(actual[m] - expected[m]), tolerance) << "element " << m;
}

} // namespace

TEST(Fourier, MatchesTheDirectSumWithThePositiveKernel) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1, 1);
    for (const int n : {2, 4, 16, 128, 256}) {
        Signal x;
        for (int k = 0; k < n; ++k)
            x.emplace_back(value(random), value(random));
        Signal direct(static_cast<std::size_t>(n));
        for (int m = 0; m < n; ++m)
            for (int k = 0; k < n; ++k)
                direct[static_cast<std::size_t>(m)] +=
                    x[static_cast<std::size_t>(k)] * std::polar(1.0, 2 * M_PI * m * k / n);
        expectNear(transform(x), direct, 1e-9 * n);
    }
}

TEST(Fourier, EdgeCasesOfTheTransform) {
    // Two samples: sum and difference.
    expectNear(transform({{3, 1}, {1, -2}}), {{4, -1}, {2, 3}}, 1e-15);
    const int n = 8;
    Signal impulse0(n), impulse1(n), constant(n, {2.5, -1});
    impulse0[0] = 1;
    impulse1[1] = 1;
    expectNear(transform(impulse0), Signal(n, {1, 0}), 1e-15);
    Signal rotating;
    for (int m = 0; m < n; ++m)
        rotating.push_back(std::polar(1.0, 2 * M_PI * m / n));
    expectNear(transform(impulse1), rotating, 1e-14);
    Signal spike(n);
    spike[0] = {20, -8};
    expectNear(transform(constant), spike, 1e-14);
    // Twice: N times the input, reversed.
    const Signal x = {{1, 2}, {3, -1}, {0.5, 0}, {-2, 4}, {0, 0}, {7, 1}, {-1, -1}, {2, 2}};
    Signal reversed;
    for (int k = 0; k < n; ++k)
        reversed.push_back(static_cast<double>(n) * x[static_cast<std::size_t>((n - k) % n)]);
    expectNear(transform(transform(x)), reversed, 1e-12);
}

TEST(Fourier, LengthsThatAreNotPowersOfTwoRaiseAnError) {
    for (const int n : {0, 1, 3, 100}) {
        std::vector<double> re(static_cast<std::size_t>(n)), im(re), outRe, outIm;
        EXPECT_THROW(Fourier(re, im, outRe, outIm), OrvexError) << n;
    }
    try {
        FourierPlan plan(100);
        FAIL();
    } catch (const OrvexError& error) {
        EXPECT_STREQ(error.what(), "Error in procedure Fourier:\r\n NumSamples is 100, which is not a "
                                   "positive integer power of two.");
    }
    EXPECT_EQ(FourierPlan(256).sampleBits(), 8);
    EXPECT_EQ(FourierPlan(128).sampleBits(), 7);
    EXPECT_EQ(ReverseLowBits(0b0011, 4), 0b1100);
    EXPECT_EQ(BitsForCount(0), 0);
}

TEST(Fourier2D, ImpulseAndConstantFields) {
    const int n = 16;
    ComplexField field;
    field.reset(n);
    field.Re(0, 0) = 1;
    FourierWork work;
    int lines = 0;
    Fourier2D(field, work, [&](int, int) { ++lines; });
    EXPECT_EQ(lines, 2 * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            EXPECT_NEAR(field.Re(i, j), 1, 1e-15);
            EXPECT_NEAR(field.Im(i, j), 0, 1e-15);
        }
    Fourier2D(field, work);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            EXPECT_NEAR(field.Re(i, j), i == 0 && j == 0 ? n * n : 0, 1e-12);
}

TEST(Fourier2D, FirstSubscriptCarriesTheFirstFrequency) {
    // A phase ramp along the first subscript moves the energy to (1, 0) after the transform's reversal.
    const int n = 8;
    ComplexField field;
    field.reset(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const std::complex<double> v = std::polar(1.0, -2 * M_PI * i / n);
            field.Re(i, j) = v.real();
            field.Im(i, j) = v.imag();
        }
    FourierWork work;
    Fourier2D(field, work);
    EXPECT_NEAR(field.Re(1, 0), n * n, 1e-10);
    EXPECT_NEAR(std::hypot(field.Re(0, 1), field.Im(0, 1)), 0, 1e-10);
}
