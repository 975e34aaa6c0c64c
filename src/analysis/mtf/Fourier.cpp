/*
 * Computes one-dimensional and square two-dimensional complex transforms of power-of-two length
 * with kernel exp(+2 pi i m n / N). A FourierPlan, built once per length, holds the bit-reversal
 * table and the twiddle factors. transform() scatters its input into bit-reversed order, and
 * butterflies() then runs the stages in place: two at a time through radix4Pass, plus a lone
 * radix2Stage when the stage count is odd. Fourier() builds a plan on every call, while Fourier2D
 * keeps the plan in the caller's FourierWork and rebuilds it only when the field size changes.
 * Fourier2D transforms the columns in blocks of interleaved lanes, then each row.
 */
#include "analysis/mtf/Fourier.h"

#include "base/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex::mtf {

namespace {

constexpr double kTwoPi = 6.28318530717958;

// Columns transformed together: a block of a 512-sample field, 128 KB, stays in the second-level cache
// through every stage, and each row of the block fills whole vector registers.
constexpr std::size_t kColumnBlock = 16;

// The radix-2 butterfly of (j, k) with twiddle w, as the plain transform writes it.
inline void butterfly(double& jr, double& ji, double& kr, double& ki, double wr, double wi) {
    const double tr = wr * kr - wi * ki;
    const double ti = wr * ki + wi * kr;
    kr = jr - tr;
    ki = ji - ti;
    jr = jr + tr;
    ji = ji + ti;
}

// Stage `half` alone over transforms of `lanes` lanes: pairs (s + m, s + m + half) with twiddle m.
void radix2Stage(double* __restrict re, double* __restrict im, int n, int half, const double* __restrict twRe,
                 const double* __restrict twIm, std::size_t lanes) {
    // A single transform lies contiguously, so each block of 2 half elements is walked through
    // pointers to its two halves; with several lanes, element e of lane t sits at e * lanes + t
    // and the innermost loop runs over the lanes.
    if (lanes == 1) {
        for (int s = 0; s < n; s += 2 * half) {
            double* __restrict ar = re + s;
            double* __restrict ai = im + s;
            double* __restrict br = ar + half;
            double* __restrict bi = ai + half;
            for (int m = 0; m < half; ++m)
                butterfly(ar[m], ai[m], br[m], bi[m], twRe[m], twIm[m]);
        }
        return;
    }
    for (int s = 0; s < n; s += 2 * half)
        for (int m = 0; m < half; ++m) {
            const double wr = twRe[m], wi = twIm[m];
            const std::size_t a = static_cast<std::size_t>(s + m) * lanes;
            const std::size_t b = a + static_cast<std::size_t>(half) * lanes;
            for (std::size_t t = 0; t < lanes; ++t)
                butterfly(re[a + t], im[a + t], re[b + t], im[b + t], wr, wi);
        }
}

// Stages `half` and 2 `half` in one pass: the four elements s + m + {0, 1, 2, 3} half meet only each
// other in both, so each group goes through its stage-half butterflies and then its stage-2half ones,
// every value computed as the two stages one after the other compute it.
void radix4Pass(double* __restrict re, double* __restrict im, int n, int half, const double* __restrict tw1Re,
                const double* __restrict tw1Im, const double* __restrict tw2Re,
                const double* __restrict tw2Im, std::size_t lanes) {
    // h is the storage distance between the four members of a group when lanes are interleaved.
    const std::size_t h = static_cast<std::size_t>(half) * lanes;
    if (lanes == 1) {
        for (int s = 0; s < n; s += 4 * half) {
            double* __restrict ar = re + s;
            double* __restrict ai = im + s;
            double* __restrict br = ar + half;
            double* __restrict bi = ai + half;
            double* __restrict cr = br + half;
            double* __restrict ci = bi + half;
            double* __restrict dr = cr + half;
            double* __restrict di = ci + half;
            for (int m = 0; m < half; ++m) {
                double a0 = ar[m], a1 = ai[m], b0 = br[m], b1 = bi[m];
                double c0 = cr[m], c1 = ci[m], d0 = dr[m], d1 = di[m];
                // First stage (length 2 half): the pairs a-b and c-d share twiddle m of that
                // stage.
                butterfly(a0, a1, b0, b1, tw1Re[m], tw1Im[m]);
                butterfly(c0, c1, d0, d1, tw1Re[m], tw1Im[m]);
                // Second stage (length 4 half): a pairs with c at twiddle m, and b with d at
                // twiddle m + half, from the second half of that stage's table; for half = 1 the
                // group s..s+3 uses twiddle 1 first, then 1 for (a, c) and about i for (b, d).
                butterfly(a0, a1, c0, c1, tw2Re[m], tw2Im[m]);
                butterfly(b0, b1, d0, d1, tw2Re[m + half], tw2Im[m + half]);
                ar[m] = a0;
                ai[m] = a1;
                br[m] = b0;
                bi[m] = b1;
                cr[m] = c0;
                ci[m] = c1;
                dr[m] = d0;
                di[m] = d1;
            }
        }
        return;
    }
    for (int s = 0; s < n; s += 4 * half)
        for (int m = 0; m < half; ++m) {
            const double w1r = tw1Re[m], w1i = tw1Im[m];
            const double w2r = tw2Re[m], w2i = tw2Im[m];
            // w3 is entry m + half of the 4 half table, the twiddle of the b-d pair.
            const double w3r = tw2Re[m + half], w3i = tw2Im[m + half];
            const std::size_t a = static_cast<std::size_t>(s + m) * lanes;
            for (std::size_t t = a; t < a + lanes; ++t) {
                double a0 = re[t], a1 = im[t], b0 = re[t + h], b1 = im[t + h];
                double c0 = re[t + 2 * h], c1 = im[t + 2 * h], d0 = re[t + 3 * h], d1 = im[t + 3 * h];
                butterfly(a0, a1, b0, b1, w1r, w1i);
                butterfly(c0, c1, d0, d1, w1r, w1i);
                butterfly(a0, a1, c0, c1, w2r, w2i);
                butterfly(b0, b1, d0, d1, w3r, w3i);
                re[t] = a0;
                im[t] = a1;
                re[t + h] = b0;
                im[t + h] = b1;
                re[t + 2 * h] = c0;
                im[t + 2 * h] = c1;
                re[t + 3 * h] = d0;
                im[t + 3 * h] = d1;
            }
        }
}

void checkLength(int n) {
    // Lengths 0, 1, negatives and non-powers such as 12 are all rejected here, before any table is
    // sized.
    if (!CountIsPowerOfTwo(n))
        throw OrvexError("Error in procedure Fourier:\r\n NumSamples is " + std::to_string(n) +
                         ", which is not a positive integer power of two.");
}

} // namespace

bool CountIsPowerOfTwo(std::int32_t count) {
    if (count < 2)
        return false;
    // Subtracting 1 clears the lowest set bit and sets those below it, so the AND is zero only for
    // a single set bit: 8 & 7 = 0, 12 & 11 = 8.
    return (count & (count - 1)) == 0;
}

std::uint8_t BitsForCount(std::int32_t count) {
    // Scans bits 0 to 16 upward and returns the first set one, so 256 gives 8 and 12 gives 2; a
    // count with no set bit in that range gives 0.
    for (std::uint8_t k = 0; k <= 16; ++k)
        if ((count & (std::int32_t{1} << k)) != 0)
            return k;
    return 0;
}

std::int32_t ReverseLowBits(std::int32_t index, std::uint8_t bits) {
    std::int32_t reversed = 0;
    for (std::uint8_t b = 0; b < bits; ++b) {
        // Each step moves the lowest remaining bit of index onto the bottom of reversed: index 6
        // (110) with 3 bits gives 3 (011), and index 1 gives 4.
        reversed = reversed * 2 + (index & 1);
        index /= 2;
    }
    return reversed;
}

FourierPlan::FourierPlan(int length) : m_length(length) {
    checkLength(length);
    m_bits = BitsForCount(length);
    m_reversed.resize(static_cast<std::size_t>(length));
    // m_reversed[n] is where input n goes before the butterflies; reversing twice gives n back, so
    // the table is its own inverse.
    for (int n = 0; n < length; ++n)
        m_reversed[static_cast<std::size_t>(n)] = ReverseLowBits(n, m_bits);
    m_twiddleRe.reserve(static_cast<std::size_t>(length));
    m_twiddleIm.reserve(static_cast<std::size_t>(length));
    // Twiddles of every stage length 2, 4, ... N are stored back to back, size / 2 of each and N -
    // 1 in all; the block of length 2 half starts at offset half - 1, which butterflies() relies
    // on.
    for (int size = 2; size <= length; size *= 2) {
        const double delta = kTwoPi / size;
        const double s = std::sin(delta / 2);
        // alpha = 2 sin^2(delta/2) = 1 - cos(delta) and beta = sin(delta), so each step multiplies
        // w by exp(+i delta), the kernel's positive sign.
        const double alpha = 2 * s * s;
        const double beta = std::sin(delta);
        // Each stage length starts again from exactly (1, 0), so rounding does not carry over from
        // one length to the next.
        double wr = 1, wi = 0;
        for (int m = 0; m < size / 2; ++m) {
            m_twiddleRe.push_back(wr);
            m_twiddleIm.push_back(wi);
            // nextRe holds the new real part because the imaginary update below still needs the
            // old wr.
            const double nextRe = wr - (alpha * wr + beta * wi);
            wi = wi - (alpha * wi - beta * wr);
            wr = nextRe;
        }
    }
}

void FourierPlan::transform(const double* inRe, const double* inIm, double* outRe, double* outIm) const {
    const int n = m_length;
    // Scattering into out by the reversed index is why in and out must not overlap.
    for (int k = 0; k < n; ++k) {
        const auto r = static_cast<std::size_t>(m_reversed[static_cast<std::size_t>(k)]);
        outRe[r] = inRe[k];
        outIm[r] = inIm[k];
    }
    butterflies(outRe, outIm, 1);
}

void FourierPlan::butterflies(double* re, double* im, std::size_t lanes) const {
    const int n = m_length;
    // Stage `half` reads the half twiddles of length 2 half, stored after those of the shorter lengths.
    const double* twRe = m_twiddleRe.data();
    const double* twIm = m_twiddleIm.data();
    int half = 1;
    // Each pass does stages half and 2 half, and the loop stops when fewer than two stages remain.
    // N = 256 runs passes at half 1, 4, 16 and 64 with none left over; N = 128 runs three passes
    // and then one radix-2 stage at half 64; N = 2 has only the radix-2 stage.
    for (; 2 * half < n; half *= 4) {
        radix4Pass(re, im, n, half, twRe + (half - 1), twIm + (half - 1), twRe + (2 * half - 1),
                   twIm + (2 * half - 1), lanes);
    }
    if (half < n)
        radix2Stage(re, im, n, half, twRe + (half - 1), twIm + (half - 1), lanes);
}

std::uint8_t Fourier(const std::vector<double>& inRe, const std::vector<double>& inIm,
                     std::vector<double>& outRe, std::vector<double>& outIm) {
    const int n = static_cast<int>(inRe.size());
    // The length check comes first; the plan then rejects lengths that are not powers of two from
    // 2, empty inputs included.
    if (inIm.size() != inRe.size())
        throw OrvexError("Fourier: real and imaginary inputs differ in length");
    const FourierPlan plan(n);
    outRe.resize(inRe.size());
    outIm.resize(inIm.size());
    plan.transform(inRe.data(), inIm.data(), outRe.data(), outIm.data());
    return plan.sampleBits();
}

void ComplexField::reset(int n) {
    size = n;
    const auto cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    re.assign(cells, 0.0);
    im.assign(cells, 0.0);
}

void Fourier2D(ComplexField& field, FourierWork& work, const FourierLineReport& report) {
    const int n = field.size;
    // A default FourierWork has a plan of length 0, so the first call builds one; later calls of
    // the same size reuse its tables, and an invalid size throws here before the field is touched.
    if (work.plan.length() != n)
        work.plan = FourierPlan(n);
    const auto N = static_cast<std::size_t>(n);
    // outRe and outIm receive each row's transform in the second pass.
    for (std::vector<double>* line : {&work.inRe, &work.inIm, &work.outRe, &work.outIm})
        line->resize(N);
    double* re = field.re.data();
    double* im = field.im.data();
    // The columns a block at a time: its rows gathered into their reversed places, transformed side by
    // side, and written back where the column is not all zeros (such a column is left as it is).
    const std::size_t lanes = std::min(kColumnBlock, N);
    work.blockRe.resize(N * lanes);
    work.blockIm.resize(N * lanes);
    double* blockRe = work.blockRe.data();
    double* blockIm = work.blockIm.data();
    for (std::size_t j0 = 0; j0 < N; j0 += lanes) {
        // nonZero[t] records whether column j0 + t holds any nonzero element; otherwise its
        // transform is all zeros, so skipping its write-back leaves the same result.
        bool nonZero[kColumnBlock] = {};
        for (std::size_t i = 0; i < N; ++i) {
            // Row i of the block is placed at its bit-reversed row, so the butterflies see each
            // column already in the order transform() would scatter it to.
            const std::size_t r = static_cast<std::size_t>(work.plan.reversed(static_cast<int>(i))) * lanes;
            const double* rowRe = re + i * N + j0;
            const double* rowIm = im + i * N + j0;
            for (std::size_t t = 0; t < lanes; ++t) {
                blockRe[r + t] = rowRe[t];
                blockIm[r + t] = rowIm[t];
                nonZero[t] = nonZero[t] || rowRe[t] != 0 || rowIm[t] != 0;
            }
        }
        // A block whose columns are all zeros is not transformed at all.
        const bool any = std::find(nonZero, nonZero + lanes, true) != nonZero + lanes;
        if (any) {
            work.plan.butterflies(blockRe, blockIm, lanes);
            for (std::size_t i = 0; i < N; ++i)
                for (std::size_t t = 0; t < lanes; ++t)
                    if (nonZero[t]) {
                        re[i * N + j0 + t] = blockRe[i * lanes + t];
                        im[i * N + j0 + t] = blockIm[i * lanes + t];
                    }
        }
        if (report)
            for (std::size_t t = 0; t < lanes; ++t)
                report(1, static_cast<int>(j0 + t));
    }
    // Second pass: each row goes through the plain transform into the line buffers and is copied
    // back, since transform() needs separate input and output.
    for (std::size_t i = 0; i < N; ++i) {
        double* rowRe = re + i * N;
        double* rowIm = im + i * N;
        work.plan.transform(rowRe, rowIm, work.outRe.data(), work.outIm.data());
        std::copy(work.outRe.begin(), work.outRe.end(), rowRe);
        std::copy(work.outIm.begin(), work.outIm.end(), rowIm);
        if (report)
            report(2, static_cast<int>(i));
    }
}

} // namespace orvex::mtf
