/*
 * Benchmarks the geometric spot diagrams and the best-focus searches on the three-colour reference
 * triplet. Each benchmark builds the lens and its paraxial data once, then repeats one engine call
 * per iteration. An invalid result ends the benchmark at once, with the engine's status as its
 * error and no counters set. The two spot benchmarks take the pupil grid's half-size from
 * range(0), 13 or 40.
 */
#include "ReferenceDesigns.h"
#include "analysis/geometric/MultiSpot.h"
#include "analysis/geometric/SpotEngine.h"
#include "focus/BestFocusSearch.h"
#include "focus/GeometricBestFocus.h"
#include "focus/WavefrontBestFocus.h"

#include <benchmark/benchmark.h>

using namespace orvex;

namespace {

// Fills only the back focal length, the Airy radius and BeamN; every other ParaxialData field
// keeps its default, since no near-axis pass runs here. The back focal length comes from the
// meridional trace at wavelength 1, so every benchmark below focuses on that wavelength's paraxial
// image.
ParaxialData paraxialOf(const LensSystem& lens) {
    ParaxialData paraxial;
    paraxial.Bfl = bench::backFocalLength(lens);
    paraxial.AiryRadius = 0.0036;
    paraxial.BeamN = 1;
    return paraxial;
}

// The detailed spot of the full field in three wavelengths: grid, trace, statistics, dots.
void BM_DetailedSpotCookeTriplet(benchmark::State& state) {
    const LensSystem lens = bench::cookeTripletInThreeColours();
    const ParaxialData paraxial = paraxialOf(lens);
    SpotSettings settings;
    settings.field = 4;
    settings.gridHalf = static_cast<std::int16_t>(state.range(0));
    settings.imageDistanceMm = paraxial.Bfl;
    // The first three flags pick the design's three wavelengths; the last three stay off because
    // the lens has WLCount 3.
    settings.wavelengths = {true, true, true, false, false, false};
    SilentProgress progress;
    std::size_t rays = 0;
    for (auto _ : state) {
        const SpotResult spot = computeSpot(lens, paraxial, settings, progress);
        if (!spot.valid) {
            state.SkipWithError(spot.status.c_str());
            return;
        }
        // Only the last pass's dot count is kept, so the rate below takes every pass to trace the
        // same number of rays.
        rays = spot.dots.size();
        benchmark::DoNotOptimize(spot.statistics.rms);
    }
    // kIsRate divides iterations times rays by the elapsed time, giving rays per second.
    state.counters["rays"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetailedSpotCookeTriplet)->Arg(13)->Arg(40)->Unit(benchmark::kMillisecond);

// The multi spot diagram: four field points in three wavelengths, each ray traced through the surfaces
// once and to five image planes.
void BM_MultiSpotCookeTriplet(benchmark::State& state) {
    LensSystem lens = bench::cookeTripletInThreeColours();
    // Heights of 5 and 10 degrees for fields 2 and 3 give the four field points that the y texts
    // below label, with field 4 at 14 degrees.
    lens.FieldY2 = 5;
    lens.FieldY3 = 10;
    const ParaxialData paraxial = paraxialOf(lens);
    MultiSpotSettings settings;
    settings.gridHalf = static_cast<std::int16_t>(state.range(0));
    settings.imageDistanceMm = paraxial.Bfl;
    settings.wavelengths = {true, true, true, false, false, false};
    settings.fieldTexts.yTexts = {"0", "5", "10", "14"};
    SilentProgress progress;
    std::size_t points = 0;
    for (auto _ : state) {
        const MultiSpotResult spots = computeMultiSpot(lens, paraxial, settings, progress);
        if (!spots.valid) {
            state.SkipWithError(spots.status.c_str());
            return;
        }
        // As with the rays above, the points of the last pass stand for every pass.
        points = spots.points.size();
        benchmark::DoNotOptimize(spots.points.data());
    }
    state.counters["points"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MultiSpotCookeTriplet)->Arg(13)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_BestFocusGeometric(benchmark::State& state) {
    const LensSystem lens = bench::cookeTripletInThreeColours();
    const ParaxialData paraxial = paraxialOf(lens);
    FocusResult focus;
    SilentProgress progress;
    for (auto _ : state) {
        // The three flags select all three wavelengths of the design.
        const FocusOutcome outcome = BestFocusGeometric(lens, paraxial, {true, true, true}, focus, progress);
        if (!outcome.valid) {
            state.SkipWithError(outcome.status.c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome.shift);
    }
}
BENCHMARK(BM_BestFocusGeometric)->Unit(benchmark::kMillisecond);

void BM_BestFocusWavefront(benchmark::State& state) {
    const LensSystem lens = bench::cookeTripletInThreeColours();
    const ParaxialData paraxial = paraxialOf(lens);
    FocusResult focus;
    SilentProgress progress;
    for (auto _ : state) {
        // The search runs at wavelength 1 and starts from the paraxial back focal length.
        const FocusOutcome outcome = BestFocusWavefront(lens, paraxial, 1, paraxial.Bfl, focus, progress);
        if (!outcome.valid) {
            state.SkipWithError(outcome.status.c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome.shift);
    }
}
BENCHMARK(BM_BestFocusWavefront)->Unit(benchmark::kMillisecond);

void BM_BestFocusSearch(benchmark::State& state) {
    const LensSystem lens = bench::cookeTripletInThreeColours();
    const ParaxialData paraxial = paraxialOf(lens);
    SilentProgress progress;
    // The whole-field, all-wavelength criterion, the widest search that computeBestFocus is given
    // here.
    const BestFocusSettings settings{BestFocusCriterion::FullFieldPolychromatic};
    for (auto _ : state) {
        const BestFocusResult result = computeBestFocus(lens, paraxial, settings, progress);
        if (!result.valid) {
            state.SkipWithError(result.status.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.bfl);
    }
}
BENCHMARK(BM_BestFocusSearch)->Unit(benchmark::kMillisecond);

} // namespace
