#include "analysis/geometric/RayIntercept.h"

#include <benchmark/benchmark.h>

using namespace orvex;

namespace {

// A Cooke triplet of focal length about 50 mm at f/5 in three wavelengths, with a 14 degree full field.
LensSystem cookeTriplet() {
    struct Row {
        double radius, thickness, index;
    };
    const Row rows[] = {{22.01359, 3.25896, 1.62041},  {-435.7604, 6.00755, 1},
                        {-22.21328, 0.99999, 1.62004}, {20.29192, 4.75041, 1},
                        {79.6836, 2.95208, 1.62041},   {-18.39533, 42.2, 1}};
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    for (const Row& row : rows) {
        const int i = ++lens.SurfaceCount;
        lens.Radius[i] = row.radius;
        lens.Thickness[i] = row.thickness;
        lens.IndexWL1[i] = row.index;
        lens.SurfaceType[i] = surface_type::Sphere;
        lens.SemiDiam[i] = 10;
        lens.TiltOrder[i] = 1;
    }
    lens.TiltOrder[lens.SurfaceCount + 1] = 1;
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 14;
    lens.WLCount = 3;
    const float wavelengths[] = {0.5876f, 0.4861f, 0.6563f};
    const double dispersion[] = {0, 0.0085, -0.0035};
    SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3};
    for (int k = 0; k < 3; ++k) {
        lens.WL[k + 1] = wavelengths[k];
        for (int i = 0; i <= lens.SurfaceCount; ++i)
            (*arrays[k])[i] = lens.IndexWL1[i] == 1 ? 1 : lens.IndexWL1[i] + dispersion[k];
    }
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
