#include "ReferenceDesigns.h"
#include "core/Errors.h"
#include "core/RealRayLoop.h"
#include "core/SpotPupilGrid.h"
#include "core/Vignetting.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace orvex;

namespace {

void BM_SkewTraceCookeTriplet(benchmark::State& state) {
    const LensSystem lens = bench::cookeTriplet();
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = 10;
    if (!BuildSpotPupilGrid(lens, *set).valid) {
        state.SkipWithError("pupil grid");
        return;
    }
    const double field = 14 * 3.14159265358979 / 180;
    TraceSettings settings;
    settings.beamM = std::sin(field);
    settings.beamN = std::cos(field);
    settings.imageDistanceMm = bench::backFocalLength(lens);
    const int rays = static_cast<int>(set->Count);
    try {
        for (auto _ : state) {
            set->PassedCount = 0;
            set->VignettedCount = 0;
            for (int k = 0; k <= rays; ++k) {
                TraceRay ray;
                set->VignetteHits = 0;
                TraceThroughSystem(ray, lens, lens.IndexWL1, settings, set->PupilX[k], set->PupilY[k],
                                   VignettingTest{lens, *set});
                TallyVignetting(*set);
                benchmark::DoNotOptimize(ray.PosY);
            }
        }
    } catch (const OrvexError& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double traced = static_cast<double>(state.iterations()) * (rays + 1);
    state.counters["rays"] = benchmark::Counter(traced, benchmark::Counter::kIsRate);
    state.counters["ray_surfaces"] =
        benchmark::Counter(traced * lens.SurfaceCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkewTraceCookeTriplet);

void BM_BuildSpotPupilGrid(benchmark::State& state) {
    LensSystem lens;
    lens.BeamHalfDiam = 25;
    lens.Uncentred = 1;
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        const PupilGridStatus status = BuildSpotPupilGrid(lens, *set);
        benchmark::DoNotOptimize(status.valid);
    }
    state.counters["samples"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * set->Count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildSpotPupilGrid)->Arg(10)->Arg(60);

} // namespace
