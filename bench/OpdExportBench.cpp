#include "analysis/wavefront/OpdGridTrace.h"
#include "core/ParaxialPasses.h"
#include "reports/OpdExport.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::reports;

namespace {

// The reference triplet in one wavelength with the stop on its middle lens, at its full field.
LensSystem cookeTriplet() {
    LensSystem lens = bench::cookeTriplet();
    lens.Stop = 3;
    lens.FieldY4 = 14;
    lens.WLCount = 1;
    lens.WL[1] = 0.5876f;
    return lens;
}

// The .OPD export's trace of a (2G + 1)-point lattice, file text excluded: rays per second, to set beside
// the wavefront map's cells per second (OpdGridBench) at a like number of rays.
void BM_OpdExportTrace(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    ParaxialData paraxial;
    NearAxisPass(lens, paraxial);
    FindEntrancePupil(lens, paraxial);
    FullFieldBeam(lens, paraxial);
    OpdExportSettings settings;
    settings.gridHalf = static_cast<int>(state.range(0));
    settings.imageDistanceMm = paraxial.Bfl;
    settings.fieldYDeg = lens.FieldY4;
    SilentProgress progress;
    double traced = 0;
    for (auto _ : state) {
        const std::optional<OpdExportMap> map = computeOpdExport(lens, paraxial, settings, progress);
        traced += static_cast<double>(map->samples.size() + 1);
        benchmark::DoNotOptimize(map->samples.data());
    }
    state.counters["rays/s"] = benchmark::Counter(traced, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpdExportTrace)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The writing of the file text of the same map.
void BM_OpdExportText(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    ParaxialData paraxial;
    NearAxisPass(lens, paraxial);
    FindEntrancePupil(lens, paraxial);
    FullFieldBeam(lens, paraxial);
    OpdExportSettings settings;
    settings.gridHalf = static_cast<int>(state.range(0));
    settings.imageDistanceMm = paraxial.Bfl;
    settings.fieldYDeg = lens.FieldY4;
    SilentProgress progress;
    const OpdExportMap map = computeOpdExport(lens, paraxial, settings, progress).value();
    double lines = 0;
    for (auto _ : state) {
        const std::optional<std::string> text = opdFileText(map, progress);
        lines += 2.0 * static_cast<double>(map.samples.size()) + 2;
        benchmark::DoNotOptimize(text->data());
    }
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpdExportText)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
