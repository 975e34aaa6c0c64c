#include "analysis/geometric/EncircledEnergy.h"
#include "analysis/geometric/GeometricPsf.h"
#include "analysis/geometric/TotalFieldSpot.h"

#include <benchmark/benchmark.h>

using namespace orvex;

namespace {

// A Cooke triplet of focal length about 50 mm at f/5 in three wavelengths, with a 14 degree full field.
LensSystem cookeTriplet() {
    struct Row {
        double radius, thickness, index;
    };
    const Row rows[] = {{22.01359, 3.25896, 1.62041},  {-435.7604, 6.00755, 1},
                        {-22.21328, 0.99999, 1.62004}, {20.29192, 4.75041, 1},
                        {79.6836, 2.95208, 1.62041},   {-18.39533, 0, 1}};
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    for (const Row& row : rows) {
        const int i = ++lens.SurfaceCount;
        lens.Radius[i] = row.radius;
        lens.Thickness[i] = row.thickness;
        lens.IndexWL1[i] = row.index;
        lens.SurfaceType[i] = surface_type::Sphere;
        lens.SemiDiam[i] = 10;
        lens.TiltOrder[i] = 1;
    }
    lens.TiltOrder[lens.SurfaceCount + 1] = 1;
    lens.BeamHalfDiam = 5;
    lens.FieldY1 = 14;
    lens.FieldY4 = 14;
    lens.WLCount = 3;
    const float wavelengths[] = {0.5876f, 0.4861f, 0.6563f};
    const double dispersion[] = {0, 0.0085, -0.0035};
    SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3};
    for (int k = 0; k < 3; ++k) {
        lens.WL[k + 1] = wavelengths[k];
        lens.WLWeight[k + 1] = 1;
        lens.WLColour[k + 1] = 0xFF << (8 * k);
        for (int i = 0; i <= lens.SurfaceCount; ++i)
            (*arrays[k])[i] = lens.IndexWL1[i] == 1 ? 1 : lens.IndexWL1[i] + dispersion[k];
    }
    return lens;
}

ParaxialData imagePlane() {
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
    settings.wavelengths = {true, true, true, false, false, false};
    SilentProgress progress;
    long rays = 0;
    for (auto _ : state) {
        const GeometricPsfResult result = computeGeometricPsf(lens, paraxial, settings, progress);
        if (!result.valid) {
            state.SkipWithError(result.status.c_str());
            return;
        }
        rays = result.storedRays;
        benchmark::DoNotOptimize(result.histogram.emax);
    }
    state.counters["rays"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(rays), benchmark::Counter::kIsRate);
}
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
    settings.fullFieldYEntry = 14;
    SilentProgress progress;
    std::size_t dots = 0;
    for (auto _ : state) {
        const TotalFieldSpotResult result = computeTotalFieldSpot(lens, paraxial, settings, progress);
        if (!result.valid) {
            state.SkipWithError(result.status.c_str());
            return;
        }
        dots = 0;
        for (const TotalFieldCell& cell : result.cells)
            dots += cell.points.size();
        benchmark::DoNotOptimize(dots);
    }
    state.counters["rays"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(dots), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TotalFieldSpotCookeTriplet)->Arg(13)->Unit(benchmark::kMillisecond);

} // namespace
