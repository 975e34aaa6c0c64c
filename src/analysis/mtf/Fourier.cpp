#include "analysis/mtf/Fourier.h"

#include "core/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex::mtf {

namespace {

constexpr double kTwoPi = 6.28318530717958;

void checkLength(int n) {
    if (!CountIsPowerOfTwo(n))
        throw OrvexError("Error in procedure Fourier:\r\n NumSamples is " + std::to_string(n) +
                         ", which is not a positive integer power of two.");
}

} // namespace

bool CountIsPowerOfTwo(std::int32_t count) {
    if (count < 2)
        return false;
    return (count & (count - 1)) == 0;
}

std::uint8_t BitsForCount(std::int32_t count) {
    for (std::uint8_t k = 0; k <= 16; ++k)
        if ((count & (std::int32_t{1} << k)) != 0)
            return k;
    return 0;
}

std::int32_t ReverseLowBits(std::int32_t index, std::uint8_t bits) {
    std::int32_t reversed = 0;
    for (std::uint8_t b = 0; b < bits; ++b) {
        reversed = reversed * 2 + (index & 1);
        index /= 2;
    }
    return reversed;
}

FourierPlan::FourierPlan(int length) : m_length(length) {
    checkLength(length);
    m_bits = BitsForCount(length);
    m_reversed.resize(static_cast<std::size_t>(length));
    for (int n = 0; n < length; ++n)
        m_reversed[static_cast<std::size_t>(n)] = ReverseLowBits(n, m_bits);
    m_twiddleRe.reserve(static_cast<std::size_t>(length));
    m_twiddleIm.reserve(static_cast<std::size_t>(length));
    for (int size = 2; size <= length; size *= 2) {
        const double delta = kTwoPi / size;
        const double s = std::sin(delta / 2);
        const double alpha = 2 * s * s;
        const double beta = std::sin(delta);
        double wr = 1, wi = 0;
        for (int m = 0; m < size / 2; ++m) {
            m_twiddleRe.push_back(wr);
            m_twiddleIm.push_back(wi);
            const double nextRe = wr - (alpha * wr + beta * wi);
            wi = wi - (alpha * wi - beta * wr);
            wr = nextRe;
        }
    }
}

void FourierPlan::transform(const double* inRe, const double* inIm, double* outRe, double* outIm) const {
    const int n = m_length;
    for (int k = 0; k < n; ++k) {
        const auto r = static_cast<std::size_t>(m_reversed[static_cast<std::size_t>(k)]);
        outRe[r] = inRe[k];
        outIm[r] = inIm[k];
    }
    const double* twRe = m_twiddleRe.data();
    const double* twIm = m_twiddleIm.data();
    for (int half = 1; half < n; half *= 2) {
        const int size = 2 * half;
        for (int s = 0; s < n; s += size) {
            for (int m = 0; m < half; ++m) {
                const int j = s + m;
                const int k = j + half;
                const double wr = twRe[m];
                const double wi = twIm[m];
                const double tr = wr * outRe[k] - wi * outIm[k];
                const double ti = wr * outIm[k] + wi * outRe[k];
                outRe[k] = outRe[j] - tr;
                outIm[k] = outIm[j] - ti;
                outRe[j] = outRe[j] + tr;
                outIm[j] = outIm[j] + ti;
            }
        }
        twRe += half;
        twIm += half;
    }
}

std::uint8_t Fourier(const std::vector<double>& inRe, const std::vector<double>& inIm,
                     std::vector<double>& outRe, std::vector<double>& outIm) {
    const int n = static_cast<int>(inRe.size());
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
    if (work.plan.length() != n)
        work.plan = FourierPlan(n);
    const auto N = static_cast<std::size_t>(n);
    for (std::vector<double>* line : {&work.inRe, &work.inIm, &work.outRe, &work.outIm})
        line->resize(N);
    double* re = field.re.data();
    double* im = field.im.data();
    for (std::size_t j = 0; j < N; ++j) {
        bool zero = true;
        for (std::size_t i = 0; i < N; ++i) {
            work.inRe[i] = re[i * N + j];
            work.inIm[i] = im[i * N + j];
            zero = zero && work.inRe[i] == 0 && work.inIm[i] == 0;
        }
        if (!zero) {
            work.plan.transform(work.inRe.data(), work.inIm.data(), work.outRe.data(), work.outIm.data());
            for (std::size_t i = 0; i < N; ++i) {
                re[i * N + j] = work.outRe[i];
                im[i * N + j] = work.outIm[i];
            }
        }
        if (report)
            report(1, static_cast<int>(j));
    }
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
