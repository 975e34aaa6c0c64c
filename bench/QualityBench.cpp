#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/TiltFreeStrehl.h"
#include "analysis/wavefront/WavefrontQuality.h"
#include "core/ParaxialPasses.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace orvex;
using namespace orvex::wavefront;

namespace {

// The reference triplet at 14 degrees and one wavelength, with its sample at the paraxial focus.
struct TripletSample {
    LensSystem lens;
    ParaxialData paraxial;
    QualitySample sample;
};

TripletSample tripletSample() {
    TripletSample t;
    t.lens = bench::cookeTriplet();
    t.lens.Stop = 3;
    t.lens.FieldY4 = 14;
    t.lens.WLCount = 1;
    t.lens.WL[1] = 0.5876f;
    NearAxisPass(t.lens, t.paraxial);
    FindEntrancePupil(t.lens, t.paraxial);
    t.sample.wavelengthMm = opdWavelengthMm(t.lens, 1);
    t.sample.imageDistanceMm = t.paraxial.Bfl;
    t.sample.fieldAngleYRad = t.lens.FieldY4 * 3.14159265358979 / 180;
    return t;
}

// One sample of a quality sweep on the reference triplet: the 32 x 32 lattice at the full field and the
// paraxial focus, the same work as BM_TraceOpdGrid/16 plus the statistics.
void BM_EvaluateWavefrontQuality(benchmark::State& state) {
    const TripletSample t = tripletSample();
    OpdGrid grid;
    int traced = 0;
    for (auto _ : state) {
        const WavefrontQuality q =
            EvaluateWavefrontQuality(t.lens, t.paraxial, t.lens.IndexWL1, t.sample, grid);
        traced = q.tracedCells;
        benchmark::DoNotOptimize(q);
    }
    state.counters["cells/s"] = benchmark::Counter(traced, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EvaluateWavefrontQuality)->Unit(benchmark::kMillisecond);

// The search for the point spread function's peak alone, over the cells of that sample: what the Strehl
// ratio adds to the trace.
void BM_TiltFreeStrehl(benchmark::State& state) {
    const TripletSample t = tripletSample();
    OpdGrid grid;
    EvaluateWavefrontQuality(t.lens, t.paraxial, t.lens.IndexWL1, t.sample, grid);
    std::vector<PupilPhaseCell> cells;
    for (int i = 0; i < grid.rows(); ++i)
        for (int j = 0; j < grid.rows(); ++j)
            if (grid.hasOpd(i, j))
                cells.push_back({i, j, grid.opd(i, j)});
    for (auto _ : state)
        benchmark::DoNotOptimize(tiltFreeStrehl(cells));
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TiltFreeStrehl)->Unit(benchmark::kMillisecond);

} // namespace
