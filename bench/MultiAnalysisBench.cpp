#include "analysis/overview/OverviewPanes.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::overview;

namespace {

// The on-axis MTF pane: 32 x 32 pupil cells and a 64-point transform, within the time of one field's
// diffraction MTF.
void BM_MtfPane(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    mtf::PsfWork work;
    for (auto _ : state) {
        const MtfPane pane = computeMtfPane(lens, paraxial, paraxial.Bfl, 1, work);
        if (!pane.valid)
            state.SkipWithError(pane.status.c_str());
        benchmark::DoNotOptimize(pane.tangential.data());
    }
}
BENCHMARK(BM_MtfPane)->Unit(benchmark::kMillisecond);

// All six panes of one redraw of the window, as a resize runs them: at least 30 a second.
void BM_OverviewPanes(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    mtf::PsfWork work;
    for (auto _ : state) {
        const LayoutPane layoutPane = computeLayoutPane(lens, paraxial);
        const LongSphericalPane lsa = computeLongSphericalPane(lens, paraxial, paraxial.Bfl);
        const SpotPane spot = computeSpotPane(lens, paraxial, paraxial.Bfl, 1);
        const MtfPane mtfPane = computeMtfPane(lens, paraxial, paraxial.Bfl, 1, work);
        const FieldCurvaturePane curvature = computeFieldCurvaturePane(lens, paraxial, paraxial.Bfl, 1);
        const DistortionPane distortion = computeDistortionPane(lens, paraxial);
        if (!(layoutPane.valid && lsa.valid && spot.valid && mtfPane.valid && curvature.valid &&
              distortion.valid))
            state.SkipWithError("a pane failed");
        benchmark::DoNotOptimize(spot.fields.data());
    }
    state.counters["redraws/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OverviewPanes)->Unit(benchmark::kMillisecond);

} // namespace
