// Batch kernels as a link may leave them: each takes its square roots packed, but the loop of step()
// calls a per-ray helper left out of line, while the loop of finish() calls only on its error path. The
// kernel check must fail on the first and take the second.
#include <immintrin.h>

#include <cstddef>
#include <stdexcept>

#define ORVEX_FIXTURE_KERNEL(TARGET, SQRT)                                                                   \
    [[gnu::noinline]] double throughSphere(double x) {                                                       \
        return x * x + 1;                                                                                    \
    }                                                                                                        \
    void step(double* x, std::size_t count) {                                                                \
        for (std::size_t j = 0; j < count; ++j)                                                              \
            x[j] = throughSphere(x[j]);                                                                      \
    }                                                                                                        \
    void finish(double* x, std::size_t count) {                                                              \
        for (std::size_t j = 0; j < count; ++j) {                                                            \
            if (x[j] < 0)                                                                                    \
                throw std::domain_error("negative");                                                         \
            x[j] += 1;                                                                                       \
        }                                                                                                    \
    }                                                                                                        \
    [[gnu::target(TARGET)]] void packed(double* v) {                                                         \
        SQRT;                                                                                                \
    }

namespace orvex::batch::baseline {
ORVEX_FIXTURE_KERNEL("sse2", _mm_storeu_pd(v, _mm_sqrt_pd(_mm_loadu_pd(v))))
}
namespace orvex::batch::avx2 {
ORVEX_FIXTURE_KERNEL("avx2", _mm256_storeu_pd(v, _mm256_sqrt_pd(_mm256_loadu_pd(v))))
}
namespace orvex::batch::avx512 {
ORVEX_FIXTURE_KERNEL("avx512f", _mm512_storeu_pd(v, _mm512_maskz_sqrt_pd(0xff, _mm512_loadu_pd(v))))
}

// The kernels are reached only through pointers, as the program reaches its own: no link can fold them
// into a caller or specialise them for one.
int main() {
    void* const volatile kernels[] = {reinterpret_cast<void*>(&orvex::batch::baseline::step),
                                      reinterpret_cast<void*>(&orvex::batch::baseline::finish),
                                      reinterpret_cast<void*>(&orvex::batch::baseline::packed),
                                      reinterpret_cast<void*>(&orvex::batch::avx2::step),
                                      reinterpret_cast<void*>(&orvex::batch::avx2::finish),
                                      reinterpret_cast<void*>(&orvex::batch::avx2::packed),
                                      reinterpret_cast<void*>(&orvex::batch::avx512::step),
                                      reinterpret_cast<void*>(&orvex::batch::avx512::finish),
                                      reinterpret_cast<void*>(&orvex::batch::avx512::packed)};
    return kernels[0] == nullptr;
}
