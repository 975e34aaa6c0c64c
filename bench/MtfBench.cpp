#include "analysis/mtf/DiffractionEnergy.h"
#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/mtf/MtfSweeps.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::mtf;

namespace {

// The diffraction MTF window's plot of the full field at "128x128  ": 64 x 64 pupil cells, the PSF
// and its second transform at N = 128.
void BM_DiffractionMtf(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    DiffractionPsfSettings settings;
    settings.gridHalf = 32;
    settings.field = 4;
    settings.imageDistanceMm = paraxial.Bfl;
    PsfWork work;
    SilentProgress progress;
    for (auto _ : state) {
        const DiffractionMtfResult r =
            computeDiffractionMtfPlot(lens, paraxial, glass::GlassRegisters(), settings, work, progress);
        if (!r.valid)
            state.SkipWithError(r.status.c_str());
        benchmark::DoNotOptimize(r.tangential.data());
    }
    state.counters["cells/s"] = benchmark::Counter(64.0 * 64, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DiffractionMtf)->Unit(benchmark::kMillisecond);

// The through-focus window's plot of the full field at "64x64  ": 21 MTF computations.
void BM_ThroughFocusMtf(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    ThroughFocusSettings settings;
    settings.mtf.gridHalf = 16;
    settings.mtf.field = 4;
    settings.mtf.imageDistanceMm = paraxial.Bfl;
    PsfWork work;
    SilentProgress progress;
    for (auto _ : state) {
        const ThroughFocusResult r =
            computeThroughFocusMtf(lens, paraxial, glass::GlassRegisters(), settings, work, progress);
        if (!r.valid)
            state.SkipWithError(r.status.c_str());
        benchmark::DoNotOptimize(r.tangential.data());
    }
    state.counters["steps/s"] =
        benchmark::Counter(kFocusSteps, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ThroughFocusMtf)->Unit(benchmark::kMillisecond);

// The versus-field window's plot at "64x64  ": 11 MTF computations, three frequencies read from each.
void BM_MtfVersusField(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    VersusFieldSettings settings;
    settings.mtf.gridHalf = 16;
    settings.mtf.imageDistanceMm = paraxial.Bfl;
    PsfWork work;
    SilentProgress progress;
    for (auto _ : state) {
        const VersusFieldResult r =
            computeMtfVersusField(lens, paraxial, glass::GlassRegisters(), settings, work, progress);
        if (!r.valid)
            state.SkipWithError(r.status.c_str());
        benchmark::DoNotOptimize(r.tangential.data());
    }
    state.counters["steps/s"] =
        benchmark::Counter(kFieldSteps, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MtfVersusField)->Unit(benchmark::kMillisecond);

// The energy sums alone at N = 256: one pass over the PSF for every radius.
void BM_EnergyFractions(benchmark::State& state) {
    PsfMap map;
    map.size = 256;
    map.value.assign(256 * 256, 1.0);
    // One set of buffers serves every map of an update, as in the energy window.
    EnergyWork work;
    for (auto _ : state) {
        const std::vector<double> f = energyFractions(map, EnergyKind::Encircled, work);
        benchmark::DoNotOptimize(f.data());
    }
    state.counters["samples/s"] =
        benchmark::Counter(256.0 * 256, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EnergyFractions)->Unit(benchmark::kMillisecond);

} // namespace
