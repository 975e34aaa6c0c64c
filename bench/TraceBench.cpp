#include "ReferenceDesigns.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/ParaxialPasses.h"
#include "core/RealRayLoop.h"
#include "core/SpotPupilGrid.h"
#include "base/ThreadPool.h"
#include "core/Vignetting.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace orvex;

namespace {

// The rays of a spot diagram of the full field: the pupil grid, the beam at the field angle from the
// real entrance pupil, the image plane where the design has it.
struct TraceCase {
    LensSystem lens;
    std::unique_ptr<PupilRaySet> set = std::make_unique<PupilRaySet>();
    TraceSettings settings;
    long last = 0;
};

TraceCase traceCase(LensSystem lens, int gridHalf, double imageDistanceMm) {
    TraceCase c;
    c.lens = std::move(lens);
    c.set->GridHalf = static_cast<std::int16_t>(gridHalf);
    if (!BuildSpotPupilGrid(c.lens, *c.set).valid)
        throw OrvexError("pupil grid");
    ParaxialData paraxial;
    if (c.lens.Stop > 0)
        FindEntrancePupil(c.lens, paraxial);
    const double field = c.lens.FieldY4 * 3.14159265358979 / 180;
    c.settings.entrancePupilMm = paraxial.EntrancePupil;
    c.settings.beamM = std::sin(field);
    c.settings.beamN = std::cos(field);
    c.settings.imageDistanceMm = imageDistanceMm;
    c.last = std::lround(c.set->Count);
    return c;
}

TraceCase sphericalTriplet() {
    const LensSystem lens = bench::sphericalCookeTriplet();
    return traceCase(lens, 70, lens.Thickness[lens.SurfaceCount]);
}

TraceCase asphericTriplet() {
    LensSystem lens = bench::cookeTriplet();
    lens.FieldY4 = 14;
    const double bfl = bench::backFocalLength(lens);
    return traceCase(std::move(lens), 10, bfl);
}

void setCounters(benchmark::State& state, const LensSystem& lens, double traced) {
    state.counters["rays"] = benchmark::Counter(traced, benchmark::Counter::kIsRate);
    state.counters["ray_surfaces"] =
        benchmark::Counter(traced * (lens.SurfaceCount + 1), benchmark::Counter::kIsRate);
}

// One ray at a time, with the spot diagrams' aperture test at every surface.
void scalarTrace(benchmark::State& state, TraceCase (*make)()) {
    const TraceCase c = make();
    PupilRaySet& set = *c.set;
    double traced = 0;
    try {
        for (auto _ : state) {
            set.PassedCount = 0;
            set.VignettedCount = 0;
            for (long k = 0; k <= c.last; ++k) {
                TraceRay ray;
                set.VignetteHits = 0;
                TraceThroughSystem(ray, c.lens, c.lens.IndexWL1, c.settings, set.PupilX[k], set.PupilY[k],
                                   VignettingTest{c.lens, set});
                TallyVignetting(set);
                benchmark::DoNotOptimize(ray.PosY);
            }
            traced += static_cast<double>(c.last + 1);
        }
    } catch (const OrvexError& e) {
        state.SkipWithError(e.what());
        return;
    }
    setCounters(state, c.lens, traced);
}

// The same rays through the batch kernel of instruction set range(0) (0 baseline, 1 AVX2, 2 AVX-512) on
// range(1) threads of the engine's pool; a surface step is counted only for a ray that took it.
void batchTrace(benchmark::State& state, TraceCase (*make)()) {
    const auto variant = static_cast<BatchKernelVariant>(state.range(0));
    if (!batchKernelSupported(variant)) {
        state.SkipWithError("instruction set not supported here");
        return;
    }
    const TraceCase c = make();
    BatchTraceOptions options;
    options.variant = static_cast<int>(variant);
    options.threads = static_cast<unsigned>(state.range(1));
    const BatchTracer tracer(c.lens, c.lens.IndexWL1, c.settings, options);
    BatchRays rays;
    for (auto _ : state) {
        tracer.trace(*c.set, c.last, rays);
        benchmark::DoNotOptimize(rays.y.data());
    }
    // Every pass traces the same rays: they are counted once, outside the timed passes, where a caller
    // that reads the rays pays for its own reading.
    double traced = 0;
    for (std::size_t k = 0; k < rays.size(); ++k)
        traced += rays.failed(k) ? 0 : 1;
    setCounters(state, c.lens, traced * static_cast<double>(state.iterations()));
}

void BM_ScalarTraceSphericalTriplet(benchmark::State& state) {
    scalarTrace(state, sphericalTriplet);
}
void BM_BatchTraceSphericalTriplet(benchmark::State& state) {
    batchTrace(state, sphericalTriplet);
}
void BM_ScalarTraceAsphericTriplet(benchmark::State& state) {
    scalarTrace(state, asphericTriplet);
}
void BM_BatchTraceAsphericTriplet(benchmark::State& state) {
    batchTrace(state, asphericTriplet);
}

const int kAllThreads = static_cast<int>(ThreadPool::usableCores());

// One thread, and the same work on every core: the scalar trace as independent copies, the batch through
// the engine's pool.
BENCHMARK(BM_ScalarTraceSphericalTriplet)->Threads(1)->Threads(kAllThreads)->UseRealTime();
BENCHMARK(BM_BatchTraceSphericalTriplet)
    ->ArgNames({"variant", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, kAllThreads}})
    ->UseRealTime();
BENCHMARK(BM_ScalarTraceAsphericTriplet)->Threads(1)->Threads(kAllThreads)->UseRealTime();
BENCHMARK(BM_BatchTraceAsphericTriplet)
    ->ArgNames({"variant", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, kAllThreads}})
    ->UseRealTime();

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
