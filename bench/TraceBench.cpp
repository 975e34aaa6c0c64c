#include "core/Errors.h"
#include "core/MeridionalTrace.h"
#include "core/RealRayLoop.h"
#include "core/SpotPupilGrid.h"
#include "core/Vignetting.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace orvex;

namespace {

// A Cooke triplet of focal length about 50 mm at f/5, indices typed for one wavelength; the front
// surface is a conic and the last a high-order asphere so that both kernel steps are measured.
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
    return lens;
}

double backFocalLength(const LensSystem& lens) {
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
    return -ray.MerQAfter / std::sin(ray.MerUAfter);
}

void BM_SkewTraceCookeTriplet(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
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
    settings.imageDistanceMm = backFocalLength(lens);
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
