#include "analysis/mtf/Fourier.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#if defined(ORVEX_BENCH_FFTW)
#include <fftw3.h>
#endif

using namespace orvex::mtf;

namespace {

// The field a PSF transforms: an N x N field holding a pupil of N/4 x N/4 samples in its middle (the
// "64x64" grid at N = 256), range(1) 0; or every sample lit, range(1) 1.
ComplexField testField(int n, bool dense) {
    ComplexField field;
    field.reset(n);
    const int from = dense ? 0 : n * 3 / 8;
    const int to = dense ? n : n * 5 / 8;
    for (int i = from; i < to; ++i)
        for (int j = from; j < to; ++j) {
            field.Re(i, j) = std::sin(0.01 * i * j);
            field.Im(i, j) = std::cos(0.01 * i * j);
        }
    return field;
}

void setCounters(benchmark::State& state, int n) {
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(n) * n, benchmark::Counter::kIsIterationInvariantRate);
}

// The program's own two-dimensional transform, as the PSF and MTF windows run it.
void BM_Fourier2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ComplexField input = testField(n, state.range(1) != 0);
    ComplexField field;
    FourierWork work;
    for (auto _ : state) {
        field = input;
        Fourier2D(field, work);
        benchmark::DoNotOptimize(field.re.data());
    }
    setCounters(state, n);
}
BENCHMARK(BM_Fourier2D)
    ->ArgNames({"N", "dense"})
    ->ArgsProduct({{256, 512}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

#if defined(ORVEX_BENCH_FFTW)
// The yardstick: FFTW 3's planned transform of the same split real and imaginary arrays in place, the
// input copied in as for ours. Swapping the real and imaginary arrays gives the positive kernel.
void BM_Fftw2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ComplexField input = testField(n, state.range(1) != 0);
    const auto cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    double* re = fftw_alloc_real(cells);
    double* im = fftw_alloc_real(cells);
    fftw_iodim dims[2] = {{n, n, n}, {n, 1, 1}};
    const fftw_plan plan = fftw_plan_guru_split_dft(2, dims, 0, nullptr, im, re, im, re, FFTW_MEASURE);
    for (auto _ : state) {
        std::memcpy(re, input.re.data(), cells * sizeof(double));
        std::memcpy(im, input.im.data(), cells * sizeof(double));
        fftw_execute_split_dft(plan, im, re, im, re);
        benchmark::DoNotOptimize(re);
    }
    fftw_destroy_plan(plan);
    fftw_free(re);
    fftw_free(im);
    setCounters(state, n);
}
BENCHMARK(BM_Fftw2D)
    ->ArgNames({"N", "dense"})
    ->ArgsProduct({{256, 512}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
#endif

} // namespace
