#include "ReferenceDesigns.h"
#include "base/GridModel.h"
#include "glass/CatalogTable.h"
#include "optimize/GlassSubstitution.h"
#include "optimize/OptimizationRun.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orvex;

namespace {

// The triplet in three colours with its six curvatures variable, fixed runs of three iterations.
struct SearchSetup {
    LensSystem lens = bench::cookeTripletInThreeColours();
    OptimizerMarks marks;
    RunSetup setup;
    std::unique_ptr<OptimizerState> state = std::make_unique<OptimizerState>();

    SearchSetup() {
        lens.Stop = 3;
        lens.Temperature = 20;
        lens.Pressure = 1;
        lens.Medium[1] = MediumCode::Special;
        for (int s = 1; s <= lens.SurfaceCount; ++s)
            marks.curvature[s] = OptimizerMark::Variable;
        setup.settings.wavelengths = {true, true, true, false, false, false};
        setup.mode = IterationMode::Fixed;
        setup.iterationLimit = 3;
        setup.imageDistance = bench::backFocalLength(lens);
        state->VarGlassSpecial[1] = -1;
    }

    // One complete run of `design`; its final merit, or nothing when it failed.
    double run(LensSystem& design) {
        DampedLeastSquaresRun run(design, *state, marks, setup);
        bool stop = false;
        IterationReport report;
        do
            report = run.iterate(stop);
        while (report.end == RunEnd::Running);
        if (report.end == RunEnd::Error)
            return -1;
        design = run.records();
        return run.meritBest();
    }
};

void BM_OptimizerRunCookeTriplet(benchmark::State& state) {
    SearchSetup search;
    for (auto _ : state) {
        LensSystem design = search.lens;
        benchmark::DoNotOptimize(search.run(design));
    }
}
BENCHMARK(BM_OptimizerRunCookeTriplet)->Unit(benchmark::kMillisecond);

// The search of surface 1 over SPECIAL: eighteen candidates and the closing trial, each one run as long
// as the run above, the lowest final merit kept (ties to the later).
void BM_GlassSearchSpecialCookeTriplet(benchmark::State& state) {
    SearchSetup search;
    GridModel grid(search.lens.SurfaceCount + 1, 8);
    std::int64_t runs = 0;
    for (auto _ : state) {
        auto kept = std::make_unique<LensSystem>(search.lens);
        double best = search.run(*kept);
        auto trial = std::make_unique<LensSystem>();
        for (const GlassCandidate& candidate : GlassCandidates(*search.state, 1)) {
            *trial = *kept;
            SetCandidateGlass(*trial, grid, 1, candidate);
            const double merit = search.run(*trial);
            if (merit >= 0 && merit <= best) {
                best = merit;
                *kept = *trial;
            }
            ++runs;
        }
        *trial = *kept;
        if (const double merit = search.run(*trial); merit >= 0 && merit <= best)
            best = merit;
        ++runs;
        benchmark::DoNotOptimize(best);
    }
    state.counters["runs"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GlassSearchSpecialCookeTriplet)->Unit(benchmark::kMillisecond);

} // namespace
