/*
 * Times one call of optimizeCoating on a seven-layer stack placed on surface 1 of the reference
 * triplet. Setup outside the timed loop fills the layer materials and thicknesses, a dispersion
 * table for the high layers, seven wavelength and five angle samples with unit weights, and the
 * optics at each wavelength. Each loop pass rebuilds the stored thicknesses, the rows and the
 * progress before the call.
 */
#include "ReferenceDesigns.h"
#include "coating/CoatingOptimizer.h"
#include "coating/CoatingRTCurve.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orvex;
using namespace orvex::coating;

namespace {

// One damped least-squares iteration of a seven-layer coating on the triplet's first surface, its first
// lens a DIRECT medium, judged at the coating window's preset seven wavelengths and five angles: the
// merit at the stored design, seven Jacobian columns and the trials of the damping search.
void BM_CoatingOptimizeIteration(benchmark::State& state) {
    LensSystem lens = bench::cookeTriplet();
    // The medium of surface 1 becomes Direct, and its first coefficient is set to the square of
    // the first-wavelength index.
    lens.Medium[1] = MediumCode::Direct;
    lens.DirectCoef(1, 1) = lens.IndexWL1[1] * lens.IndexWL1[1];
    const glass::GlassRegisters environment;

    auto data = std::make_unique<CoatingData>();
    auto tables = std::make_unique<MaterialTables>();
    const std::vector<MaterialLine> high = {{0.4, 2.15, 0}, {0.55, 2.08, 0}, {0.7, 2.05, 0}};
    CoatingRecord record{"BENCH", {}};
    for (int k = 1; k <= 7; ++k) {
        // Odd k gives a low layer: k = 1, 3, 5, 7 take MGF2_ML at 0.0993, and k = 2, 4, 6 take
        // HIGH at 0.066 with the three-line table above.
        const bool low = k % 2 == 1;
        record.layers.push_back({low ? "MGF2_ML" : "HIGH", low ? 0.0993 : 0.066});
        data->LayerMaterial(1, k) = record.layers.back().material;
        data->LayerThickness(1, k) = record.layers.back().thicknessUm;
        if (!low)
            tables->lines(1, k) = high;
    }
    data->LayerCount[1] = 7;

    CoatingSamples samples;
    for (double wl : {0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7}) {
        samples.wavelengthUm.push_back(wl);
        samples.wavelengthWeight.push_back(1);
    }
    for (double angle : {0.0, 10.0, 20.0, 30.0, 40.0}) {
        samples.angleDeg.push_back(angle);
        samples.angleWeight.push_back(1);
    }
    std::vector<CoatingOpticsAt> optics;
    // The optics are computed once per wavelength, outside the timing, in the same order as
    // samples.wavelengthUm.
    for (double wl : samples.wavelengthUm)
        optics.push_back(coatingOpticsAt(lens, environment, *data, *tables, 1, static_cast<float>(wl)));

    const std::vector<int> variable = {1, 2, 3, 4, 5, 6, 7};
    const CoatingOptimizeSettings settings{true, 1, 0};
    std::int64_t stacks = 0;
    for (auto _ : state) {
        // Indices 1 to 7 are refilled from data on every pass, so each timed call starts from the
        // same thicknesses.
        BoundedArray<double, 0, 30> stored{};
        for (int k = 1; k <= 7; ++k)
            stored[k] = data->LayerThickness(1, k);
        OperandRows rows;
        SilentProgress progress;
        benchmark::DoNotOptimize(optimizeCoating(samples, optics, CoatingAim::MinReflection, 7, variable,
                                                 settings, stored, rows, progress));
        // Adds 70 per pass, twice the 35 wavelength-angle pairs (7 x 5).
        stacks += 2 * 35;
    }
    // kIsRate divides the running total by the measured time.
    state.counters["samples"] = benchmark::Counter(static_cast<double>(stacks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoatingOptimizeIteration)->Unit(benchmark::kMillisecond);

} // namespace
