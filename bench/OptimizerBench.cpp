#include "ReferenceDesigns.h"
#include "optimize/DampedLeastSquares.h"
#include "optimize/Merit.h"
#include "optimize/OptimizationRun.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orvex;

namespace {

// The triplet in three colours at three field points with the RADAU set, as the window starts a run.
struct TripletRun {
    LensSystem lens = bench::cookeTripletInThreeColours();
    OptimizerSettings settings;
    OptimizerMarks marks;
    TripletRun() {
        lens.Stop = 3;
        lens.Thickness[lens.SurfaceCount] = bench::backFocalLength(lens);
        settings.distribution = RayDistribution::Radau;
        settings.density = kRayDensityDefault;
        settings.wavelengths = {true, true, true, false, false, false};
        // Six curvatures and the image distance.
        for (int s = 1; s <= lens.SurfaceCount; ++s)
            marks.curvature[s] = OptimizerMark::Variable;
        marks.thickness[lens.SurfaceCount] = OptimizerMark::Variable;
    }
    std::int64_t raysPerEvaluation(int setCount) const {
        return 3 * 3 * static_cast<std::int64_t>(setCount + 1);
    }
};

// One damped least-squares iteration: the merit of the accepted design, the derivatives of the seven
// variables, the normal equations, one damped solve and the merit of its trial.
void BM_OptimizerIterationCookeTriplet(benchmark::State& state) {
    TripletRun setup;
    LensSystem& lens = setup.lens;
    auto optimizer = std::make_unique<OptimizerState>();
    const VariableList variables =
        BuildVariableList(setup.marks, *optimizer, lens.SurfaceCount, false, lens.SurfaceType);
    OptimizerContext context(lens, setup.settings);
    TrialDesign trial;
    std::int64_t rays = 0;
    for (auto _ : state) {
        ResetTrialDesign(lens, trial, *optimizer);
        EvaluateMerit(context, trial, *optimizer);
        optimizer->ResidualBase = optimizer->Residual;
        const NormalEquations equations =
            ComputeJacobian(context, lens, setup.marks, variables, trial, *optimizer);
        ApplyDesignStep(lens, setup.marks, variables, SolveDampedStep(equations, 1e-5), trial, *optimizer);
        benchmark::DoNotOptimize(EvaluateMerit(context, trial, *optimizer));
        rays += (variables.VarCount() + 2) * setup.raysPerEvaluation(context.raySet.Count);
    }
    state.counters["rays"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptimizerIterationCookeTriplet)->Unit(benchmark::kMillisecond);

// A whole run as OPTIMIZE makes it with the window's defaults (automatic, 0.01 %, damping 1e-5): every
// iteration with its damping search, to the end the run finds for itself.
void BM_OptimizerRunCookeTriplet(benchmark::State& state) {
    TripletRun setup;
    RunSetup run;
    run.settings = setup.settings;
    run.imageDistance = setup.lens.Thickness[setup.lens.SurfaceCount];
    auto optimizer = std::make_unique<OptimizerState>();
    long iterations = 0;
    for (auto _ : state) {
        DampedLeastSquaresRun optimisation(setup.lens, *optimizer, setup.marks, run);
        bool stop = false;
        while (optimisation.iterate(stop).end == RunEnd::Running) {
        }
        iterations = optimisation.iteration();
        benchmark::DoNotOptimize(optimisation.meritBest());
    }
    state.counters["iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_OptimizerRunCookeTriplet)->Unit(benchmark::kMillisecond);

} // namespace
