#include "analysis/wavefront/OpdGridTrace.h"
#include "core/ParaxialPasses.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::wavefront;

namespace {

// The reference triplet in one wavelength with the stop on its middle lens.
LensSystem cookeTriplet() {
    LensSystem lens = bench::cookeTriplet();
    lens.Stop = 3;
    lens.FieldY4 = 14;
    lens.WLCount = 1;
    lens.WL[1] = 0.5876f;
    return lens;
}

// The wavefront map's trace of the full field at N cells per pupil radius (4 N^2 cells).
void BM_TraceOpdGrid(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    ParaxialData paraxial;
    NearAxisPass(lens, paraxial);
    FindEntrancePupil(lens, paraxial);
    OpdGridSettings settings;
    settings.gridHalf = static_cast<int>(state.range(0));
    settings.wavelengthMm = opdWavelengthMm(lens, 1);
    settings.fieldY = lens.FieldY4;
    settings.imageDistanceMm = paraxial.Bfl;
    const WorkIndexArray index = opdWorkIndices(lens, 1);
    OpdGrid grid;
    SilentProgress progress;
    double traced = 0;
    for (auto _ : state) {
        const OpdGridChief chief = TraceOpdGrid(lens, paraxial, index, settings, grid, progress);
        traced += chief.tracedCells;
        benchmark::DoNotOptimize(chief);
        benchmark::DoNotOptimize(grid.opd(settings.gridHalf, settings.gridHalf));
    }
    // Only the cells inside the beam are traced; the lattice's corners cost nothing.
    state.counters["cells/s"] = benchmark::Counter(traced, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TraceOpdGrid)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace
