#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// The discrete Fourier transform of the diffraction analyses: radix 2, kernel exp(+2 pi i m n / N), no
// 1/N factor. The caller owns every buffer, so transforms can run side by side. Two stages at a time go
// over the data in one pass, and the columns of a field in blocks that stay in cache, each butterfly the
// same arithmetic as the plain radix-2 transform's, so that the numbers are that transform's bit for bit.
namespace orvex::mtf {

/// Largest transform length the diffraction analyses use.
inline constexpr int kMaxFourierLength = 256;

/// False when count < 2, otherwise whether count is a power of two.
bool CountIsPowerOfTwo(std::int32_t count);
/// The position 0..16 of the lowest set bit of count (log2 of a power of two); 0 when none is set.
std::uint8_t BitsForCount(std::int32_t count);
/// The low `bits` bits of index in reverse order.
std::int32_t ReverseLowBits(std::int32_t index, std::uint8_t bits);

/// The twiddle factors and bit-reversal table of one transform length, from the rotation recurrence
/// restarted at (1, 0) in every block, so that a planned transform gives the same numbers as one that
/// steps the recurrence itself.
class FourierPlan {
  public:
    FourierPlan() = default;
    /// Throws OrvexError (the text names the length) for a length that is not a power of two from 2.
    explicit FourierPlan(int length);

    int length() const { return m_length; }
    std::uint8_t sampleBits() const { return m_bits; }

    /// out = transform of in, elements 0..N-1; in and out must not overlap.
    void transform(const double* inRe, const double* inIm, double* outRe, double* outIm) const;

    /// Where element n of a transform's input goes before the butterflies: n with its bits reversed.
    std::int32_t reversed(int n) const { return m_reversed[static_cast<std::size_t>(n)]; }

    /// In place, `lanes` transforms side by side, element e of transform t at e * lanes + t, each input
    /// already placed at its reversed position: the butterflies of transform() on every lane.
    void butterflies(double* re, double* im, std::size_t lanes) const;

  private:
    int m_length = 0;
    std::uint8_t m_bits = 0;
    std::vector<std::int32_t> m_reversed;
    std::vector<double> m_twiddleRe; // stage by stage: 1, 2, 4, ... N/2 factors
    std::vector<double> m_twiddleIm;
};

/// One transform of length N = in.size(): X(m) = sum x(n) exp(+2 pi i m n / N) into out (resized to N).
/// Returns log2 N. Throws OrvexError for a length that is not a power of two from 2, or inputs of
/// different lengths.
std::uint8_t Fourier(const std::vector<double>& inRe, const std::vector<double>& inIm,
                     std::vector<double>& outRe, std::vector<double>& outIm);

/// A square complex field, element (i, j) at i * N + j.
struct ComplexField {
    int size = 0;
    std::vector<double> re;
    std::vector<double> im;

    /// Sizes the field to N x N with every element 0, keeping the storage when it is large enough.
    void reset(int n);
    double& Re(int i, int j) { return re[index(i, j)]; }
    double& Im(int i, int j) { return im[index(i, j)]; }
    double Re(int i, int j) const { return re[index(i, j)]; }
    double Im(int i, int j) const { return im[index(i, j)]; }

  private:
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(size) + static_cast<std::size_t>(j);
    }
};

/// Called after each line of a two-dimensional transform: pass 1 or 2, the line 0..N-1.
using FourierLineReport = std::function<void(int pass, int line)>;

/// The line buffers and plan a two-dimensional transform works in; reused between calls.
struct FourierWork {
    FourierPlan plan;
    std::vector<double> inRe, inIm, outRe, outIm;
    std::vector<double> blockRe, blockIm; // a block of columns, row by row
};

/// In place: element (p, q) becomes the sum over i, j of f(i, j) exp(+2 pi i (p i + q j) / N), unscaled,
/// unshifted: first the transforms along the first subscript (one per value of the second), then along
/// the second. A line of zeros is left as it is. Throws OrvexError for a size that is not a power of two
/// from 2.
void Fourier2D(ComplexField& field, FourierWork& work, const FourierLineReport& report = {});

} // namespace orvex::mtf
