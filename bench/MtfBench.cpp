#include "analysis/mtf/DiffractionEnergy.h"
#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/mtf/MtfSweeps.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

#include <cmath>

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

// The same sums over a PSF as a click computes one: the band-limited intensity of a circular pupil with
// some defocus and coma filling the middle half of the transform, so that every frequency ring inside
// the band holds energy. Each call starts from fresh buffers, as each update of the window does.
void BM_EnergyFractionsOfAPsf(benchmark::State& state) {
    const int N = 256;
    ComplexField field;
    field.reset(N);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const double y = (i - N / 2 + 0.5) / (N / 4), x = (j - N / 2 + 0.5) / (N / 4);
            const double rho2 = x * x + y * y;
            if (rho2 > 1)
                continue;
            const double waves = 0.4 * rho2 + 0.3 * rho2 * y;
            field.Re(i, j) = std::cos(2 * M_PI * waves);
            field.Im(i, j) = std::sin(2 * M_PI * waves);
        }
    FourierWork fourier;
    Fourier2D(field, fourier);
    PsfMap map;
    map.size = N;
    map.value.resize(static_cast<std::size_t>(N) * N);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const int p = (i + N / 2) % N, q = (j + N / 2) % N;
            map.value[static_cast<std::size_t>(i * N + j)] =
                field.Re(p, q) * field.Re(p, q) + field.Im(p, q) * field.Im(p, q);
        }
    for (auto _ : state) {
        EnergyWork work;
        const std::vector<double> f = energyFractions(map, EnergyKind::Encircled, work);
        benchmark::DoNotOptimize(f.data());
    }
    state.counters["samples/s"] =
        benchmark::Counter(256.0 * 256, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EnergyFractionsOfAPsf)->Unit(benchmark::kMillisecond);

} // namespace
