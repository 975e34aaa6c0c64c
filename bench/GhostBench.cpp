#include "analysis/geometric/GhostAnalysis.h"
#include "core/ParaxialPasses.h"

#include "ReferenceDesigns.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orvex;
using namespace orvex::analysis;

namespace {

// A design of 100 surfaces: the spherical triplet's six lens surfaces 16 times over, 5 mm apart, and a
// plate of four more, as a long relay or a test of many elements would be entered.
std::unique_ptr<LensSystem> hundredSurfaces(ParaxialData& paraxial) {
    const LensSystem triplet = bench::sphericalCookeTriplet();
    auto lens = std::make_unique<LensSystem>();
    lens->IndexWL1[0] = 1;
    for (int copy = 0; copy < 16; ++copy)
        for (int k = 1; k <= 6; ++k) {
            const int i = ++lens->SurfaceCount;
            lens->Radius[i] = triplet.Radius[k];
            lens->Thickness[i] = k == 6 ? 5 : triplet.Thickness[k];
            lens->IndexWL1[i] = triplet.IndexWL1[k];
            lens->SurfaceType[i] = surface_type::Sphere;
            lens->SemiDiam[i] = 12;
            lens->TiltOrder[i] = 1;
        }
    for (int k = 1; k <= 4; ++k) {
        const int i = ++lens->SurfaceCount;
        lens->Radius[i] = kFlatRadius;
        lens->Thickness[i] = 2;
        lens->IndexWL1[i] = k % 2 == 1 ? 1.5 : 1;
        lens->SurfaceType[i] = surface_type::Sphere;
        lens->SemiDiam[i] = 12;
        lens->TiltOrder[i] = 1;
    }
    lens->TiltOrder[lens->SurfaceCount + 1] = 1;
    lens->Stop = 1;
    lens->BeamHalfDiam = 5;
    lens->FieldY1 = 1;
    lens->FieldY4 = 1;
    lens->WLCount = 1;
    lens->WL[1] = 0.55f;
    NearAxisPass(*lens, paraxial);
    FindEntrancePupil(*lens, paraxial);
    paraxial.ImageHeight = 10;
    return lens;
}

// "Perform Ghost Analysis" on 100 surfaces: the first 1000 pairs of the ghost table, each the chief ray
// and 1000 sample rays over three legs. Counted in pairs.
void BM_GhostAnalysisHundredSurfaces(benchmark::State& state) {
    ParaxialData paraxial;
    const auto lens = hundredSurfaces(paraxial);
    GhostInputs inputs;
    inputs.actualBflMm = 20;
    for (int i = 1; i <= lens->SurfaceCount + 1; ++i)
        inputs.Refl[i] = 0.01;
    auto set = std::make_unique<PupilRaySet>();
    std::size_t rows = 0;
    for (auto _ : state) {
        GhostRandom random;
        const GhostAnalysisResult result = RunGhostAnalysis(*lens, paraxial, inputs, random, *set);
        rows += result.rows.size();
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GhostAnalysisHundredSurfaces)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
