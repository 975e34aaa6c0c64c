#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/mtf/Fourier.h"
#include "analysis/mtf/PsfTiles.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace orvex;
using namespace orvex::mtf;

namespace {

// The PSF of the reference triplet's full field at one wavelength on the "64x64" grid (N = 256): the
// pupil-grid trace, the transform and the centred intensity.
void BM_DiffractionPsf(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    PsfRunSettings settings;
    settings.gridHalf = 32;
    settings.wavelengthMm = 0.5876 / 1000;
    settings.fieldY = lens.FieldY4;
    settings.imageDistanceMm = paraxial.Bfl;
    PsfWork work;
    SilentProgress progress;
    for (auto _ : state) {
        const PsfRun run =
            ComputeDiffractionPsf(lens, paraxial, lens.IndexWL1, nullptr, settings, work, progress);
        benchmark::DoNotOptimize(run.map.value.data());
    }
    state.counters["PSF/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DiffractionPsf)->Unit(benchmark::kMillisecond);

// The total-field window's update without its drawing: 25 tiles over the square inscribed in the full
// field on the "64x64" grid.
void BM_TotalFieldPsf(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    const TileWavelength wavelength = tileWavelength(lens, 1);
    const double F = totalFieldHalf(lens, lens.FieldY4, 0);
    PsfWork work;
    SilentProgress progress;
    for (auto _ : state) {
        for (const double fx : kTotalFieldFactors)
            for (const double fy : kTotalFieldFactors) {
                PsfRunSettings settings;
                settings.gridHalf = 32;
                settings.wavelengthMm = wavelength.wavelengthMm;
                settings.fieldX = fx * F;
                settings.fieldY = fy * F;
                settings.imageDistanceMm = paraxial.Bfl;
                settings.variant.zeroHeightMm = 1e-5;
                settings.variant.finiteObjectX = true;
                const PsfTile tile =
                    computePsfTile(lens, paraxial, wavelength.index, settings, work, progress);
                benchmark::DoNotOptimize(tile.map.value.data());
            }
    }
    state.counters["PSF/s"] = benchmark::Counter(25, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TotalFieldPsf)->Unit(benchmark::kMillisecond);

} // namespace
