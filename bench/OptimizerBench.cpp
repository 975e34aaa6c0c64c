#include "ReferenceDesigns.h"
#include "optimize/DampedLeastSquares.h"
#include "optimize/Merit.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orvex;

namespace {

// One damped least-squares iteration on the triplet in three colours at three field points with the RADAU
// set: the merit of the accepted design, the derivatives of seven variables (six curvatures and the image
// distance), the normal equations, one damped solve and the merit of its trial.
void BM_OptimizerIterationCookeTriplet(benchmark::State& state) {
    LensSystem lens = bench::cookeTripletInThreeColours();
    lens.Stop = 3;
    lens.Thickness[lens.SurfaceCount] = bench::backFocalLength(lens);
    OptimizerSettings settings;
    settings.distribution = RayDistribution::Radau;
    settings.density = kRayDensityDefault;
    settings.wavelengths = {true, true, true, false, false, false};
    OptimizerMarks marks;
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        marks.curvature[s] = OptimizerMark::Variable;
    marks.thickness[lens.SurfaceCount] = OptimizerMark::Variable;
    auto optimizer = std::make_unique<OptimizerState>();
    const VariableList variables =
        BuildVariableList(marks, *optimizer, lens.SurfaceCount, false, lens.SurfaceType);
    OptimizerContext context(lens, settings);
    TrialDesign trial;
    std::int64_t rays = 0;
    for (auto _ : state) {
        ResetTrialDesign(lens, trial, *optimizer);
        EvaluateMerit(context, trial, *optimizer);
        optimizer->ResidualBase = optimizer->Residual;
        const NormalEquations equations = ComputeJacobian(context, lens, marks, variables, trial, *optimizer);
        ApplyDesignStep(lens, marks, variables, SolveDampedStep(equations, 1e-5), trial, *optimizer);
        benchmark::DoNotOptimize(EvaluateMerit(context, trial, *optimizer));
        // Each evaluation traces the chief ray and the set at every field point and wavelength.
        rays += static_cast<std::int64_t>(variables.VarCount() + 2) * 3 * 3 * (context.raySet.Count + 1);
    }
    state.counters["rays"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptimizerIterationCookeTriplet)->Unit(benchmark::kMillisecond);

} // namespace
