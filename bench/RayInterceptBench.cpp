#include "analysis/geometric/RayIntercept.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;

namespace {

// The reference triplet in three colours, its last thickness at about the image.
LensSystem cookeTriplet() {
    LensSystem lens = bench::cookeTripletInThreeColours();
    lens.Thickness[lens.SurfaceCount] = 42.2;
    return lens;
}

// Rays of one update: per field and wavelength two fans of a centre ray and 20 samples, and the two
// chief rays of the WL1 pass.
constexpr int kRaysPerUpdate = kFanFields * (3 * 2 * 21 + 2);

// The whole update of the ray-intercept window: three fields, three wavelengths, both fans.
void BM_RayIntercept(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial;
    RayInterceptSettings settings;
    settings.imageDistanceMm = 42.2f;
    for (auto _ : state) {
        RayInterceptResult result = computeRayIntercept(lens, paraxial, settings);
        benchmark::DoNotOptimize(result);
        if (!result.valid)
            state.SkipWithError(result.status.c_str());
    }
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(kRaysPerUpdate),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RayIntercept);

} // namespace
