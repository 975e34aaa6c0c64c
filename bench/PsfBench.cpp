#include "analysis/mtf/ColourImage.h"
#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/mtf/Fourier.h"
#include "analysis/mtf/PsfPictures.h"
#include "analysis/mtf/PsfTiles.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

using namespace orvex;
using namespace orvex::mtf;

namespace {

// The "64x64" grid (N = 256) at wavelength 0.5876 um, the full field and the paraxial focus.
PsfRunSettings tripletSettings(const LensSystem& lens, const ParaxialData& paraxial) {
    PsfRunSettings settings;
    settings.gridHalf = 32;
    settings.wavelengthMm = 0.5876 / 1000;
    settings.fieldY = lens.FieldY4;
    settings.imageDistanceMm = paraxial.Bfl;
    return settings;
}

// Times one PSF of `settings` per iteration, at wavelength 1.
void timePsf(benchmark::State& state, const LensSystem& lens, const ParaxialData& paraxial,
             const PsfRunSettings& settings) {
    PsfWork work;
    SilentProgress progress;
    for (auto _ : state) {
        const PsfRun run =
            ComputeDiffractionPsf(lens, paraxial, lens.IndexWL1, nullptr, settings, work, progress);
        benchmark::DoNotOptimize(run.map.value.data());
    }
    state.counters["PSF/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The PSF of the reference triplet's full field at one wavelength on the "64x64" grid (N = 256): the
// pupil-grid trace, the transform and the centred intensity.
void BM_DiffractionPsf(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    timePsf(state, lens, paraxial, tripletSettings(lens, paraxial));
}
BENCHMARK(BM_DiffractionPsf)->Unit(benchmark::kMillisecond);

// The same PSF laid out on the flat image plane, as the PSF windows and the MTF draw it: range(0) 0 on
// axis, 1 at the full field, where each transform cell finds the pupil point of its direction.
void BM_ImagePlanePsf(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    PsfRunSettings settings = tripletSettings(lens, paraxial);
    if (state.range(0) == 0)
        settings.fieldY = 0;
    settings.variant.imagePlane = true;
    timePsf(state, lens, paraxial, settings);
}
BENCHMARK(BM_ImagePlanePsf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The layout alone of the full-field pupil, from one trace of the grid: range(0) 0 cell by cell as the
// axial PSF lays it, 1 on the image plane (the fit of the directions and every transform cell's pupil
// point), the part the off-axis PSF adds.
void BM_PlacePupilOnImagePlane(benchmark::State& state) {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    PsfRunSettings settings = tripletSettings(lens, paraxial);
    settings.variant.imagePlane = true;
    PsfWork work;
    SilentProgress progress;
    ComputeDiffractionPsf(lens, paraxial, lens.IndexWL1, nullptr, settings, work, progress);
    SurfaceIndices naIndex = lens.IndexWL1;
    naIndex[0] = 1;
    const double perMm = std::abs(imageSpaceNA(lens, paraxial, naIndex)) /
                         (std::abs(lens.IndexWL1[lens.SurfaceCount]) * std::abs(lens.BeamHalfDiam));
    const int N = psfTransformSize(work.grid.rows(), PsfTransformSize::ByGrid);
    for (auto _ : state) {
        const int lit = state.range(0) == 0 ? placePupilFunction(work.grid, lens.BeamHalfDiam, N, work.field)
                                            : placePupilOnImagePlane(work.grid, work.directions,
                                                                     lens.BeamHalfDiam, perMm, N, work.field);
        benchmark::DoNotOptimize(lit);
    }
}
BENCHMARK(BM_PlacePupilOnImagePlane)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

// The triplet's full-field PSF at one wavelength on the "64x64" grid, as the benchmarks above compute it.
PsfMap tripletPsf() {
    ParaxialData paraxial;
    const LensSystem lens = bench::cookeTripletFullField(paraxial);
    const PsfRunSettings settings = tripletSettings(lens, paraxial);
    PsfWork work;
    SilentProgress progress;
    return ComputeDiffractionPsf(lens, paraxial, lens.IndexWL1, nullptr, settings, work, progress).map;
}

// The map's pixels as the PSF window and the tiles colour them, row by row: range(0) 0 grey, 1 false colour.
void BM_PsfMapPixels(benchmark::State& state) {
    const PsfMap map = tripletPsf();
    const PsfRange range = psfRange(map);
    const auto scheme = state.range(0) == 0 ? PsfColourScheme::Grey : PsfColourScheme::FalseColour;
    const auto N = static_cast<std::size_t>(map.size);
    std::vector<std::uint32_t> pixels(N * N);
    for (auto _ : state) {
        for (std::size_t i = 0; i < N; ++i)
            psfMapRow(std::span(map.value).subspan(i * N, N), range, scheme, true,
                      std::span(pixels).subspan(i * N, N));
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(N * N), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PsfMapPixels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One field point's colour picture from its four colour PSFs: the planes scaled, summed and held to 0..255.
void BM_ColourPicture(benchmark::State& state) {
    const PsfMap map = tripletPsf();
    std::array<PsfMap, 5> colours;
    for (std::size_t k = 1; k <= 4; ++k) {
        colours[k] = map;
        for (double& v : colours[k].value)
            v *= 0.6 + 0.1 * static_cast<double>(k);
    }
    for (auto _ : state) {
        const ColourImage image = colourPicture(colours);
        benchmark::DoNotOptimize(image.rgb.data());
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(map.value.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ColourPicture)->Unit(benchmark::kMicrosecond);

} // namespace
