/*
 * Checks the radix-2 transform against a direct positive-kernel sum and against known edge cases,
 * checks that lengths which are not powers of two are refused, and checks the two-dimensional
 * transform over a ComplexField. The helper transform splits a complex signal into the separate
 * real and imaginary vectors that Fourier takes, then rejoins the outputs. plainTransform is a
 * stage-by-stage reference. The last test requires Fourier and Fourier2D to reproduce its numbers
 * bit for bit, as judged by sameBits, and requires Fourier2D to report its lines pass by pass
 * through its callback.
 */
#include "analysis/mtf/Fourier.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

using namespace orvex;
using namespace orvex::mtf;

namespace {

using Signal = std::vector<std::complex<double>>;

// Reads back only the first x.size() outputs, so the output vectors are used at exactly the
// input's length.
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

// ASSERT_EQ returns from this helper on a length mismatch, so no element is compared past the
// shorter vector.
void expectNear(const Signal& actual, const Signal& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t m = 0; m < actual.size(); ++m)
        EXPECT_LT(std::abs(actual[m] - expected[m]), tolerance) << "element " << m;
}

} // namespace

TEST(Fourier, MatchesTheDirectSumWithThePositiveKernel) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1, 1);
    // The tolerance grows with n, because rounding error in both the direct sum and the transform
    // builds up with length.
    for (const int n : {2, 4, 16, 128, 256}) {
        Signal x;
        for (int k = 0; k < n; ++k)
            x.emplace_back(value(random), value(random));
        // The direct sum uses exp(+2πimk/n), so Fourier must carry the positive sign in its
        // kernel. At n = 2 both signs give the same ±1 kernel; from n = 4 on, a negative sign
        // would fail.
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
    // With n = 8, the expected results are: an impulse at 0 gives all ones, an impulse at 1 gives
    // exp(+2πim/8), and a constant c gives a single spike n·c at 0.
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
    // The spike is 8·(2.5 − i) = 20 − 8i, at element 0 only.
    expectNear(transform(constant), spike, 1e-14);
    // Twice: N times the input, reversed.
    const Signal x = {{1, 2}, {3, -1}, {0.5, 0}, {-2, 4}, {0, 0}, {7, 1}, {-1, -1}, {2, 2}};
    Signal reversed;
    for (int k = 0; k < n; ++k)
        reversed.push_back(static_cast<double>(n) * x[static_cast<std::size_t>((n - k) % n)]);
    expectNear(transform(transform(x)), reversed, 1e-12);
}

TEST(Fourier, LengthsThatAreNotPowersOfTwoRaiseAnError) {
    // Lengths 0 and 1 are refused as well as 3 and 100, so the shortest length the other tests run
    // is 2.
    for (const int n : {0, 1, 3, 100}) {
        std::vector<double> re(static_cast<std::size_t>(n)), im(re), outRe, outIm;
        EXPECT_THROW(Fourier(re, im, outRe, outIm), OrvexError) << n;
    }
    try {
        // FourierPlan raises the error on its own. The message, including its \r\n, must match
        // character for character.
        FourierPlan plan(100);
        FAIL();
    } catch (const OrvexError& error) {
        EXPECT_STREQ(error.what(), "Error in procedure Fourier:\r\n NumSamples is 100, which is not a "
                                   "positive integer power of two.");
    }
    // sampleBits is log2 of the length: 256 gives 8 and 128 gives 7.
    EXPECT_EQ(FourierPlan(256).sampleBits(), 8);
    EXPECT_EQ(FourierPlan(128).sampleBits(), 7);
    // ReverseLowBits mirrors the lowest 4 bits, so 0011 becomes 1100.
    EXPECT_EQ(ReverseLowBits(0b0011, 4), 0b1100);
    EXPECT_EQ(BitsForCount(0), 0);
}

TEST(Fourier2D, ImpulseAndConstantFields) {
    const int n = 16;
    ComplexField field;
    // The expectations below hold only if reset leaves every element other than (0,0) at zero.
    field.reset(n);
    field.Re(0, 0) = 1;
    FourierWork work;
    int lines = 0;
    // The callback runs once per line of each pass, so even an impulse field reports all 2n lines,
    // n in each pass.
    Fourier2D(field, work, [&](int, int) { ++lines; });
    EXPECT_EQ(lines, 2 * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            EXPECT_NEAR(field.Re(i, j), 1, 1e-15);
            EXPECT_NEAR(field.Im(i, j), 0, 1e-15);
        }
    // Transforming the all-ones result again gathers it into n·n = 256 at (0,0) and zero
    // elsewhere.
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
            // The field is exp(−2πi·i/n) along i and constant along j. With the positive kernel,
            // the sum over i peaks at frequency 1 and the sum over j at 0, each contributing a
            // factor n.
            const std::complex<double> v = std::polar(1.0, -2 * M_PI * i / n);
            field.Re(i, j) = v.real();
            field.Im(i, j) = v.imag();
        }
    FourierWork work;
    Fourier2D(field, work);
    EXPECT_NEAR(field.Re(1, 0), n * n, 1e-10);
    // Any energy at (0,1) would mean the two subscripts had been swapped.
    EXPECT_NEAR(std::hypot(field.Re(0, 1), field.Im(0, 1)), 0, 1e-10);
}

namespace {

// The plain radix-2 transform, one stage after another, with the twiddles of the rotation recurrence
// restarted at (1, 0) for each length: the numbers the transform has always given.
void plainTransform(std::vector<double>& re, std::vector<double>& im) {
    // n must be a power of two; bits becomes its log2, for example 3 for n = 8.
    const int n = static_cast<int>(re.size());
    int bits = 0;
    while ((1 << bits) < n)
        ++bits;
    std::vector<double> r(re.size()), i(im.size());
    // This scatters the input into bit-reversed order: with 3 bits, k = 1 (001) goes to 4 (100).
    for (int k = 0; k < n; ++k) {
        int rev = 0;
        for (int b = 0; b < bits; ++b)
            rev |= ((k >> b) & 1) << (bits - 1 - b);
        r[static_cast<std::size_t>(rev)] = re[static_cast<std::size_t>(k)];
        i[static_cast<std::size_t>(rev)] = im[static_cast<std::size_t>(k)];
    }
    // Each stage merges pairs of blocks of length half into blocks of length 2·half. delta is the
    // angle between successive twiddles of that stage.
    for (int half = 1; half < n; half *= 2) {
        const double delta = 6.28318530717958 / (2 * half);
        const double s = std::sin(delta / 2);
        const double alpha = 2 * s * s;
        const double beta = std::sin(delta);
        // The twiddle restarts at (1,0) every stage and is shared by every block at offset m. That
        // is why m is the outer loop and the twiddle advances once per m.
        double wr = 1, wi = 0;
        for (int m = 0; m < half; ++m) {
            for (int start = 0; start < n; start += 2 * half) {
                const auto j = static_cast<std::size_t>(start + m), k = j + static_cast<std::size_t>(half);
                const double tr = wr * r[k] - wi * i[k];
                const double ti = wr * i[k] + wi * r[k];
                r[k] = r[j] - tr;
                i[k] = i[j] - ti;
                r[j] = r[j] + tr;
                i[j] = i[j] + ti;
            }
            // alpha = 1 − cos delta and beta = sin delta, so these lines rotate w by +delta.
            // nextRe holds the new real part so that wi is computed from the old wr.
            const double nextRe = wr - (alpha * wr + beta * wi);
            wi = wi - (alpha * wi - beta * wr);
            wr = nextRe;
        }
    }
    re = r;
    im = i;
}

// Bit for bit, but for a NaN's sign and payload, which the order of an addition's operands may set.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    // Two NaNs of any sign or payload count as equal. Every other pair must match byte for byte,
    // so 0 and −0 differ.
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::memcmp(&a[k], &b[k], sizeof(double)) != 0 && !(std::isnan(a[k]) && std::isnan(b[k])))
            return false;
    return true;
}

} // namespace

// Two stages a pass and columns a block at a time change no bit: every length from 2 to 1024, and fields
// with columns of zeros (-0 among them, left as they are), a NaN, and non-zero columns at every place of
// a block, give the plain transform's numbers and report every line in order.
TEST(Fourier2D, GivesThePlainRadix2TransformBitForBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1, 1);
    // Fourier must equal the reference bit for bit at every power of two from 2 to 1024.
    for (int n = 2; n <= 1024; n *= 2) {
        std::vector<double> re(static_cast<std::size_t>(n)), im(re.size()), outRe, outIm;
        for (std::size_t k = 0; k < re.size(); ++k) {
            re[k] = value(random);
            im[k] = value(random);
        }
        Fourier(re, im, outRe, outIm);
        plainTransform(re, im);
        EXPECT_TRUE(sameBits(outRe, re) && sameBits(outIm, im)) << "length " << n;
    }
    for (const int n : {2, 4, 8, 16, 32, 128, 256, 512}) {
        SCOPED_TRACE(n);
        ComplexField field;
        field.reset(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Columns with j mod 5 = 1 or j mod 7 = 3 are all zeros. In the other columns,
                // rows with 3i mod n above n/2 are zero. Zeros alternate between 0 and −0 in the
                // real part and are −0 in the imaginary part.
                const bool lit = (j % 5 != 1 && j % 7 != 3) && i * 3 % n < n / 2 + 1;
                field.Re(i, j) = lit ? value(random) : (j % 2 ? -0.0 : 0.0);
                field.Im(i, j) = lit ? value(random) : -0.0;
            }
        // NaN == 0 is false, so the NaN makes its column count as non-zero in the reference, and
        // that column is transformed.
        if (n >= 8)
            field.Re(n / 2, n - 1) = std::nan("");
        // The plain way: each column gathered, transformed unless all zeros, scattered; then each row.
        ComplexField plain = field;
        std::vector<double> re(static_cast<std::size_t>(n)), im(re.size());
        for (int j = 0; j < n; ++j) {
            bool zero = true;
            for (int i = 0; i < n; ++i) {
                re[static_cast<std::size_t>(i)] = plain.Re(i, j);
                im[static_cast<std::size_t>(i)] = plain.Im(i, j);
                // −0 == 0 is true, so a column of signed zeros counts as zero and is left with its
                // signs intact.
                zero = zero && plain.Re(i, j) == 0 && plain.Im(i, j) == 0;
            }
            // The reference skips only all-zero columns; every row is transformed afterwards.
            if (zero)
                continue;
            plainTransform(re, im);
            for (int i = 0; i < n; ++i) {
                plain.Re(i, j) = re[static_cast<std::size_t>(i)];
                plain.Im(i, j) = im[static_cast<std::size_t>(i)];
            }
        }
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                re[static_cast<std::size_t>(j)] = plain.Re(i, j);
                im[static_cast<std::size_t>(j)] = plain.Im(i, j);
            }
            plainTransform(re, im);
            for (int j = 0; j < n; ++j) {
                plain.Re(i, j) = re[static_cast<std::size_t>(j)];
                plain.Im(i, j) = im[static_cast<std::size_t>(j)];
            }
        }
        FourierWork work;
        std::vector<std::pair<int, int>> lines, expectedLines;
        Fourier2D(field, work, [&](int pass, int line) { lines.emplace_back(pass, line); });
        for (int pass = 1; pass <= 2; ++pass)
            for (int line = 0; line < n; ++line)
                expectedLines.emplace_back(pass, line);
        EXPECT_EQ(lines, expectedLines);
        EXPECT_TRUE(sameBits(field.re, plain.re));
        EXPECT_TRUE(sameBits(field.im, plain.im));
    }
}
