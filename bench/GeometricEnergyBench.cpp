/*
 * Times three geometric analyses of the reference triplet at full field: the geometric PSF, the
 * encircled energy and the total-field spot mosaic, each sized by the pupil grid half-width from
 * range(0). All three share the lens from cookeTriplet() and the fixed image plane from
 * imagePlane(). Each loop stops the benchmark with the result's status when a result is invalid.
 * Otherwise it reports rays per second, computed as the last pass's ray or dot count times the
 * iteration count.
 */
#include "analysis/geometric/EncircledEnergy.h"
#include "analysis/geometric/GeometricPsf.h"
#include "analysis/geometric/TotalFieldSpot.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;

namespace {

// The reference triplet in three colours with its first field point at the full field.
LensSystem cookeTriplet() {
    LensSystem lens = bench::cookeTripletInThreeColours();
    // The first field entry is set to 14; the mosaic below passes the same 14 as its full-field
    // value.
    lens.FieldY1 = 14;
    return lens;
}

ParaxialData imagePlane() {
    // Only the back focal length and the Airy sizes are filled in, as fixed numbers not derived
    // from the lens; the diameter 0.0072 is twice the radius 0.0036.
    ParaxialData paraxial;
    paraxial.Bfl = 42.2;
    paraxial.AiryRadius = 0.0036;
    paraxial.AiryDiameter = 0.0072;
    return paraxial;
}

// The geometric point spread function of the full field at the finest sample in three wavelengths:
// trace, then the count into the 30 x 30 cells.
void BM_GeometricPsfCookeTriplet(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial = imagePlane();
    GeometricPsfSettings settings;
    settings.field = 4;
    settings.gridHalf = static_cast<std::int16_t>(state.range(0));
    // Only the first three wavelength slots are switched on, matching the three colours.
    settings.wavelengths = {true, true, true, false, false, false};
    SilentProgress progress;
    long rays = 0;
    for (auto _ : state) {
        const GeometricPsfResult result = computeGeometricPsf(lens, paraxial, settings, progress);
        // An invalid result skips the benchmark with its status and returns before any counter is
        // set.
        if (!result.valid) {
            state.SkipWithError(result.status.c_str());
            return;
        }
        // Only the last pass's count is kept; the counter multiplies it by the iteration count, so
        // 5000 rays over 20 iterations gives 100000, which kIsRate then divides by the elapsed
        // time.
        rays = result.storedRays;
        benchmark::DoNotOptimize(result.histogram.emax);
    }
    state.counters["rays"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(rays), benchmark::Counter::kIsRate);
}
// Grid half-widths 16 and 40 run as two separate cases.
BENCHMARK(BM_GeometricPsfCookeTriplet)->Arg(16)->Arg(40)->Unit(benchmark::kMillisecond);

// The encircled energy of the full field in three wavelengths: trace, sort by radius, 20 shares.
void BM_EncircledEnergyCookeTriplet(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial = imagePlane();
    EncircledEnergySettings settings;
    settings.field = 4;
    settings.gridHalf = static_cast<std::int16_t>(state.range(0));
    settings.wavelengths = {true, true, true, false, false, false};
    SilentProgress progress;
    long rays = 0;
    for (auto _ : state) {
        const EncircledEnergyResult result = computeEncircledEnergy(lens, paraxial, settings, progress);
        if (!result.valid) {
            state.SkipWithError(result.status.c_str());
            return;
        }
        // Here the passed rays are counted, where the PSF counted the stored rays.
        rays = result.passedRays;
        benchmark::DoNotOptimize(result.share);
    }
    state.counters["rays"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncircledEnergyCookeTriplet)->Arg(16)->Arg(40)->Unit(benchmark::kMillisecond);

// The total-field mosaic: 25 field points over the whole pupil in one wavelength.
void BM_TotalFieldSpotCookeTriplet(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    const ParaxialData paraxial = imagePlane();
    TotalFieldSpotSettings settings;
    settings.gridHalf = static_cast<std::int16_t>(state.range(0));
    // Unlike the other two cases, no field or wavelength selection is set; the full field is given
    // directly as 14.
    settings.fullFieldYEntry = 14;
    SilentProgress progress;
    std::size_t dots = 0;
    for (auto _ : state) {
        const TotalFieldSpotResult result = computeTotalFieldSpot(lens, paraxial, settings, progress);
        if (!result.valid) {
            state.SkipWithError(result.status.c_str());
            return;
        }
        // The count is reset on every pass and summed over the points of all cells, so it holds
        // only the last pass's total.
        dots = 0;
        for (const TotalFieldCell& cell : result.cells)
            dots += cell.points.size();
        benchmark::DoNotOptimize(dots);
    }
    state.counters["rays"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(dots), benchmark::Counter::kIsRate);
}
// Only a grid half-width of 13 is run.
BENCHMARK(BM_TotalFieldSpotCookeTriplet)->Arg(13)->Unit(benchmark::kMillisecond);

} // namespace
