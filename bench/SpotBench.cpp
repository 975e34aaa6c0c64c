#include "analysis/geometric/MultiSpot.h"
#include "analysis/geometric/SpotEngine.h"
#include "core/MeridionalTrace.h"
#include "focus/BestFocusSearch.h"
#include "focus/GeometricBestFocus.h"
#include "focus/WavefrontBestFocus.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace orvex;

namespace {

// A Cooke triplet of focal length about 50 mm at f/5 in three wavelengths, its front surface a conic
// and its last a high-order asphere, with a 14 degree full field.
LensSystem cookeTriplet() {
    struct Row {
        double radius, thickness, index;
        float type;
    };
    const Row rows[] = {
        {22.01359, 3.25896, 1.62041, surface_type::Conic},   {-435.7604, 6.00755, 1, surface_type::Sphere},
        {-22.21328, 0.99999, 1.62004, surface_type::Sphere}, {20.29192, 4.75041, 1, surface_type::Sphere},
        {79.6836, 2.95208, 1.62041, surface_type::Sphere},   {-18.39533, 0, 1, surface_type::HighOrder},
    };
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    for (const Row& row : rows) {
        const int i = ++lens.SurfaceCount;
        lens.Radius[i] = row.radius;
        lens.Thickness[i] = row.thickness;
        lens.IndexWL1[i] = row.index;
        lens.SurfaceType[i] = row.type;
        lens.SemiDiam[i] = 10;
        lens.TiltOrder[i] = 1;
    }
    lens.Conic[1] = -0.05;
    lens.A4[6] = 2e-6;
    lens.A6[6] = -1e-9;
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 14;
    lens.WLCount = 3;
    const float wavelengths[] = {0.5876f, 0.4861f, 0.6563f};
    const double dispersion[] = {0, 0.0085, -0.0035};
    SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3};
    for (int k = 0; k < 3; ++k) {
        lens.WL[k + 1] = wavelengths[k];
        lens.WLWeight[k + 1] = 1;
        lens.WLColour[k + 1] = 0xFF << (8 * k);
        for (int i = 0; i <= lens.SurfaceCount; ++i)
            (*arrays[k])[i] = lens.IndexWL1[i] == 1 ? 1 : lens.IndexWL1[i] + dispersion[k];
    }
    return lens;
}

ParaxialData paraxialOf(const LensSystem& lens) {
    TraceRay ray;
    ray.MerQ = 0.01;
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        ray.Radius = lens.Radius[i];
        ray.Distance = lens.Thickness[i];
        ray.IndexBefore = i == 1 ? 1 : lens.IndexWL1[i - 1];
        ray.IndexAfter = lens.IndexWL1[i];
        ray.Conic = lens.Conic[i];
        ray.MerA4 = lens.A4[i];
        ray.MerA6 = lens.A6[i];
        if (lens.SurfaceType[i] == surface_type::Sphere)
            TraceMeridionalSphere(ray, i);
        else
            TraceMeridionalAsphere(ray, i);
    }
    ParaxialData paraxial;
    paraxial.Bfl = -ray.MerQAfter / std::sin(ray.MerUAfter);
    paraxial.AiryRadius = 0.0036;
    paraxial.BeamN = 1;
    return paraxial;
}

// The detailed spot of the full field in three wavelengths: grid, trace, statistics, dots.
void BM_DetailedSpotCookeTriplet(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial = paraxialOf(lens);
    SpotSettings settings;
    settings.field = 4;
    settings.gridHalf = static_cast<std::int16_t>(state.range(0));
    settings.imageDistanceMm = paraxial.Bfl;
    settings.wavelengths = {true, true, true, false, false, false};
    SilentProgress progress;
    std::size_t rays = 0;
    for (auto _ : state) {
        const SpotResult spot = computeSpot(lens, paraxial, settings, progress);
        if (!spot.valid) {
            state.SkipWithError(spot.status.c_str());
            return;
        }
        rays = spot.dots.size();
        benchmark::DoNotOptimize(spot.statistics.rms);
    }
    state.counters["rays"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetailedSpotCookeTriplet)->Arg(13)->Arg(40)->Unit(benchmark::kMillisecond);

// The multi spot diagram: four field points in three wavelengths, each ray traced through the surfaces
// once and to five image planes.
void BM_MultiSpotCookeTriplet(benchmark::State& state) {
    LensSystem lens = cookeTriplet();
    lens.FieldY2 = 5;
    lens.FieldY3 = 10;
    const ParaxialData paraxial = paraxialOf(lens);
    MultiSpotSettings settings;
    settings.gridHalf = static_cast<std::int16_t>(state.range(0));
    settings.imageDistanceMm = paraxial.Bfl;
    settings.wavelengths = {true, true, true, false, false, false};
    settings.fieldTexts.yTexts = {"0", "5", "10", "14"};
    SilentProgress progress;
    std::size_t points = 0;
    for (auto _ : state) {
        const MultiSpotResult spots = computeMultiSpot(lens, paraxial, settings, progress);
        if (!spots.valid) {
            state.SkipWithError(spots.status.c_str());
            return;
        }
        points = spots.points.size();
        benchmark::DoNotOptimize(spots.points.data());
    }
    state.counters["points"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MultiSpotCookeTriplet)->Arg(13)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_BestFocusGeometric(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial = paraxialOf(lens);
    FocusResult focus;
    SilentProgress progress;
    for (auto _ : state) {
        const FocusOutcome outcome = BestFocusGeometric(lens, paraxial, {true, true, true}, focus, progress);
        if (!outcome.valid) {
            state.SkipWithError(outcome.status.c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome.shift);
    }
}
BENCHMARK(BM_BestFocusGeometric)->Unit(benchmark::kMillisecond);

void BM_BestFocusWavefront(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial = paraxialOf(lens);
    FocusResult focus;
    SilentProgress progress;
    for (auto _ : state) {
        const FocusOutcome outcome = BestFocusWavefront(lens, paraxial, 1, paraxial.Bfl, focus, progress);
        if (!outcome.valid) {
            state.SkipWithError(outcome.status.c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome.shift);
    }
}
BENCHMARK(BM_BestFocusWavefront)->Unit(benchmark::kMillisecond);

void BM_BestFocusSearch(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial = paraxialOf(lens);
    SilentProgress progress;
    const BestFocusSettings settings{BestFocusCriterion::FullFieldPolychromatic};
    for (auto _ : state) {
        const BestFocusResult result = computeBestFocus(lens, paraxial, settings, progress);
        if (!result.valid) {
            state.SkipWithError(result.status.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.bfl);
    }
}
BENCHMARK(BM_BestFocusSearch)->Unit(benchmark::kMillisecond);

} // namespace
