#include "core/ParaxialPasses.h"
#include "tolerance/ToleranceRun.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::tolerance;

namespace {

// Lets the run evaluate one case and stops it there.
class OneCase final : public Progress {
  public:
    void report(double) override { m_done = true; }
    bool stopRequested() override { return m_done; }

  private:
    bool m_done = false;
};

// One radius case of the reference triplet at the full field, refocused by the compensator, judged by
// RMS SPOT (1) or RMS OPD (2): the figure to set beside BM_TraceOpdGrid at N = 16.
void BM_ToleranceCase(benchmark::State& state) {
    LensSystem lens = bench::cookeTriplet();
    lens.Stop = 3;
    lens.FieldY4 = 14;
    lens.WLCount = 1;
    lens.WL[1] = 0.5876f;
    lens.WLWeight[1] = 1;
    ParaxialData paraxial;
    NearAxisPass(lens, paraxial);
    FindEntrancePupil(lens, paraxial);
    ToleranceSettings settings;
    settings.kinds = {true, false, false, false, false, false, false};
    settings.criterion = static_cast<ToleranceCriterion>(state.range(0));
    settings.compensator = true;
    settings.fieldFraction = 1;
    settings.nominalImageDistanceMm = paraxial.Bfl;
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        settings.toleranceOf(ToleranceKind::Radius, s) = 0.002 * lens.Radius[s];
    for (auto _ : state) {
        OneCase progress;
        const ToleranceRunResult result = RunToleranceAnalysis(lens, paraxial, settings, progress);
        benchmark::DoNotOptimize(result.columns[0].cases[1].value);
        if (!result.columns[0].cases[1].valid)
            state.SkipWithError("the case failed");
    }
    state.counters["cases/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ToleranceCase)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
