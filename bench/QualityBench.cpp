#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/TiltFreeStrehl.h"
#include "analysis/wavefront/WavefrontQuality.h"
#include "base/Progress.h"
#include "core/ParaxialPasses.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::wavefront;

namespace {

// The reference triplet at `degrees` (14 the full field, 0 the axis) and one wavelength, with its sample at
// the paraxial focus.
struct TripletSample {
    LensSystem lens;
    ParaxialData paraxial;
    QualitySample sample;
};

TripletSample tripletSample(double degrees = 14) {
    TripletSample t;
    t.lens = bench::cookeTriplet();
    t.lens.Stop = 3;
    t.lens.FieldY4 = static_cast<float>(degrees);
    t.lens.WLCount = 1;
    t.lens.WL[1] = 0.5876f;
    NearAxisPass(t.lens, t.paraxial);
    FindEntrancePupil(t.lens, t.paraxial);
    t.sample.wavelengthMm = opdWavelengthMm(t.lens, 1);
    t.sample.imageDistanceMm = t.paraxial.Bfl;
    t.sample.fieldAngleYRad = t.lens.FieldY4 * 3.14159265358979 / 180;
    return t;
}

// One sample of a quality sweep on the reference triplet: the 32 x 32 lattice at the paraxial focus, at
// the field of the argument in degrees (14 the full field, 0 the axis as the focus sweep has it), the same
// work as BM_TraceOpdGrid/16 plus the statistics.
void BM_EvaluateWavefrontQuality(benchmark::State& state) {
    const TripletSample t = tripletSample(static_cast<double>(state.range(0)));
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
BENCHMARK(BM_EvaluateWavefrontQuality)->Arg(14)->Arg(0)->Unit(benchmark::kMillisecond);

// The search for the point spread function's peak alone, over the cells of the wave-front window's map:
// what the Strehl ratio adds to the trace. Arguments: the lattice's cells per radius (16 as in a quality
// sweep, 128 the window's finest map), the field in degrees (14 the full field, 0 the axis), and the waves
// of defocus (on axis a wave or more leaves the centre dark and the peak on a ring about it).
void BM_TiltFreeStrehl(benchmark::State& state) {
    const TripletSample t = tripletSample(static_cast<double>(state.range(1)));
    OpdGridSettings map;
    map.gridHalf = static_cast<int>(state.range(0));
    map.wavelengthMm = t.sample.wavelengthMm;
    map.fieldY = static_cast<double>(state.range(1));
    // A wave of defocus at the rim is 8 lambda F^2 away from the focus.
    map.imageDistanceMm = t.paraxial.Bfl + static_cast<double>(state.range(2)) * 8 * t.sample.wavelengthMm *
                                               std::pow(t.paraxial.Efl / (2 * t.lens.BeamHalfDiam), 2);
    OpdGrid grid;
    SilentProgress progress;
    TraceOpdGrid(t.lens, t.paraxial, opdWorkIndices(t.lens, 1), map, grid, progress);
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
BENCHMARK(BM_TiltFreeStrehl)
    ->ArgNames({"half", "deg", "waves"})
    ->Args({16, 14, 0})
    ->Args({16, 0, 0})
    ->Args({16, 0, 1})
    ->Args({16, 0, 2})
    ->Args({128, 14, 0})
    ->Args({128, 0, 0})
    ->Args({128, 0, 1})
    ->Args({128, 0, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
