#include "reports/OpdExport.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::reports;

namespace {

// The reference triplet at its full field, the export's grid of (2G + 1) points across the pupil.
struct ExportCase {
    ParaxialData paraxial;
    LensSystem lens;
    OpdExportSettings settings;

    explicit ExportCase(int gridHalf) : lens(bench::cookeTripletFullField(paraxial)) {
        FullFieldBeam(lens, paraxial);
        settings.gridHalf = gridHalf;
        settings.imageDistanceMm = paraxial.Bfl;
        settings.fieldYDeg = lens.FieldY4;
    }
};

// The export's trace, file text excluded: rays per second, to set beside the wavefront map's cells per
// second (OpdGridBench) at a like number of rays.
void BM_OpdExportTrace(benchmark::State& state) {
    const ExportCase c(static_cast<int>(state.range(0)));
    SilentProgress progress;
    double traced = 0;
    for (auto _ : state) {
        const std::optional<OpdExportMap> map = computeOpdExport(c.lens, c.paraxial, c.settings, progress);
        traced += static_cast<double>(map->samples.size() + 1);
        benchmark::DoNotOptimize(map->samples.data());
    }
    state.counters["rays/s"] = benchmark::Counter(traced, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpdExportTrace)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The file text of the same map.
void BM_OpdExportText(benchmark::State& state) {
    const ExportCase c(static_cast<int>(state.range(0)));
    SilentProgress progress;
    const OpdExportMap map = computeOpdExport(c.lens, c.paraxial, c.settings, progress).value();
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
