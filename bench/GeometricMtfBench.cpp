#include "analysis/mtf/GeometricMtf.h"
#include "analysis/mtf/IdealMtf.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::mtf;

namespace {

// One step of each geometric MTF plot on the triplet at its full field, one wavelength: the trace of the
// variant's pupil grid, then the line spreads and their Fourier sums (the whole curve versus frequency,
// three frequencies through focus or over the field). The second should cost less than the first.
struct Step {
    ParaxialData paraxial;
    LensSystem lens = bench::cookeTripletFullField(paraxial);
    GeometricMtfVariant variant;
    MtfPupilGrid grid;
    GeometricMtfRays rays;
    double cutoff = 0;

    explicit Step(GeometricMtfVariant v) : variant(v) {
        grid = buildMtfPupilGrid(lens.BeamHalfDiam, geometricMtfGridHalf(v, 1));
        rays.fieldYDeg = lens.FieldY4;
        rays.imageDistanceMm = paraxial.Bfl;
        cutoff = MtfCutoff(lens, paraxial, lens.WL[1] / 1000.0);
    }
};

const GeometricMtfVariant kVariants[3] = {GeometricMtfVariant::VersusFrequency,
                                          GeometricMtfVariant::ThroughFocus,
                                          GeometricMtfVariant::VersusField};

void BM_GeometricMtfTrace(benchmark::State& state) {
    const Step step(kVariants[state.range(0)]);
    for (auto _ : state) {
        const MtfIntercepts points = traceGeometricMtfRays(step.lens, step.paraxial, step.grid, step.rays);
        benchmark::DoNotOptimize(points.x.data());
    }
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(step.grid.x.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GeometricMtfTrace)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_GeometricMtfTransform(benchmark::State& state) {
    const Step step(kVariants[state.range(0)]);
    const MtfIntercepts points = traceGeometricMtfRays(step.lens, step.paraxial, step.grid, step.rays);
    for (auto _ : state) {
        if (step.variant == GeometricMtfVariant::VersusFrequency) {
            const GeometricMtfCurve curve = geometricMtfCurve(points, step.cutoff);
            benchmark::DoNotOptimize(curve.tangential.data());
        } else {
            const StepLineSpreads spreads = stepLineSpreads(points, step.variant, 40.0);
            for (const double f : {10.0, 20.0, 40.0}) {
                const GeometricMtfPair m = geometricMtfAt(spreads, f, step.cutoff, step.variant);
                benchmark::DoNotOptimize(m);
            }
        }
    }
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(points.x.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GeometricMtfTransform)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
