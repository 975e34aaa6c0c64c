#include "analysis/wavefront/OpdGridTrace.h"
#include "core/ParaxialPasses.h"

#include <benchmark/benchmark.h>

using namespace orvex;
using namespace orvex::wavefront;

namespace {

// A Cooke triplet of focal length about 50 mm at f/5, its front surface a conic and its last a high-order
// asphere, with a 14 degree full field.
LensSystem cookeTriplet() {
    struct Row {
        double radius, thickness, index;
        float type;
    };
    const Row rows[] = {
        {22.01359, 3.25896, 1.62041, surface_type::Conic},   {-435.7604, 6.00755, 1, surface_type::Sphere},
        {-22.21328, 0.99999, 1.62004, surface_type::Sphere}, {20.29192, 4.75041, 1, surface_type::Sphere},
        {79.6836, 2.95208, 1.62041, surface_type::Sphere},   {-18.39533, 0, 1, surface_type::HighOrder},
    };
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    for (const Row& row : rows) {
        const int i = ++lens.SurfaceCount;
        lens.Radius[i] = row.radius;
        lens.Thickness[i] = row.thickness;
        lens.IndexWL1[i] = row.index;
        lens.SurfaceType[i] = row.type;
        lens.SemiDiam[i] = 10;
        lens.TiltOrder[i] = 1;
    }
    lens.TiltOrder[lens.SurfaceCount + 1] = 1;
    lens.Conic[1] = -0.05;
    lens.A4[6] = 2e-6;
    lens.A6[6] = -1e-9;
    lens.BeamHalfDiam = 5;
    lens.Stop = 3;
    lens.FieldY4 = 14;
    lens.WLCount = 1;
    lens.WL[1] = 0.5876f;
    return lens;
}

// The wavefront map's trace of the full field at N cells per pupil radius (4 N^2 cells).
void BM_TraceOpdGrid(benchmark::State& state) {
    const LensSystem lens = cookeTriplet();
    ParaxialData paraxial;
    NearAxisPass(lens, paraxial);
    FindEntrancePupil(lens, paraxial);
    OpdGridSettings settings;
    settings.gridHalf = static_cast<int>(state.range(0));
    settings.wavelengthMm = opdWavelengthMm(lens, 1);
    settings.fieldY = lens.FieldY4;
    settings.imageDistanceMm = paraxial.Bfl;
    const WorkIndexArray index = opdWorkIndices(lens, 1);
    OpdGrid grid;
    SilentProgress progress;
    for (auto _ : state) {
        const OpdGridChief chief = TraceOpdGrid(lens, paraxial, index, settings, grid, progress);
        benchmark::DoNotOptimize(chief);
        benchmark::DoNotOptimize(grid.opd(settings.gridHalf, settings.gridHalf));
    }
    const double cells = 4.0 * settings.gridHalf * settings.gridHalf;
    state.counters["cells/s"] = benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TraceOpdGrid)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace
