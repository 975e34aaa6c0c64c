/*
 * Computes the RMS spot radius at 11 steps of a sweep over field, focus or wavelength, and the
 * plot of the curve. run builds a pupil grid, and each sweep traces it with the batch tracer. A
 * ray the batch marked failed is traced again on its own, and the image points go into one
 * RmsStepRays per step. rmsSpotRadius then reduces each step to a weighted RMS, and plotScale and
 * the rms_plot functions turn the 11 values into primitives. computeRmsSpotSize turns any
 * OrvexError into an invalid result carrying a fixed status.
 */
#include "analysis/geometric/RmsSpotSize.h"

#include "analysis/geometric/ChromaticFocalShift.h"
#include "analysis/geometric/RmsSpotPlot.h"
#include "analysis/geometric/TraceSetup.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/SpotPupilGrid.h"
#include "core/Vignetting.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace orvex {

namespace {

// The RMS curves forgive a ray a little more overhang at a semi-diameter than the spot diagrams.
constexpr double kRmsVignettingMarginMm = 0.5;

using Steps = std::array<RmsStepRays, kRmsSteps>;

// The step keeps the image of its latest ray as reference until the first ray passes.
void storeRay(RmsStepRays& step, const TraceRay& ray, bool passed, float weight) {
    // While no ray is stored the reference follows each call. If the first two rays are stopped
    // and the third passes, the third ray's image becomes the reference and stays fixed after
    // that.
    if (step.y.empty()) {
        step.hasReference = true;
        step.refY = static_cast<float>(ray.PosY);
        step.refX = static_cast<float>(ray.PosX);
    }
    if (!passed)
        return;
    step.y.push_back(static_cast<float>(ray.PosY));
    step.x.push_back(static_cast<float>(ray.PosX));
    step.weight.push_back(weight);
}

// Pupil sample s through the surfaces, from the batch `surfaces` or, for a ray the batch marked failed,
// traced again alone; false for a ray stopped at an aperture that then missed a later surface, which is
// dropped. `passed` tells whether no aperture stopped it.
template <typename Indices>
bool traceThroughSurfaces(TraceRay& ray, const BatchRays& surfaces, const LensSystem& lens,
                          const Indices& index, const TraceSettings& settings, const PupilRaySet& set, long s,
                          bool& passed) {
    // Rays the batch traced keep its hit count; only a ray it marked failed is retraced alone,
    // counting aperture hits.
    const auto u = static_cast<std::size_t>(s);
    int hits = 0;
    try {
        if (surfaces.failed(u)) {
            TraceCountingHits(ray, lens, index, settings, set.PupilX[s], set.PupilY[s], hits,
                              kRmsVignettingMarginMm);
        } else {
            surfaces.load(u, ray);
            hits = surfaces.hits[u];
        }
    } catch (const RayFailureError&) {
        // A failure before any aperture hit propagates and ends the whole run. After a hit, the
        // ray is only dropped.
        if (hits == 0)
            throw;
        return false;
    }
    passed = hits == 0;
    return true;
}

// Ray s of `surfaces` carried on to the image plane of `image`, a batch traced from `surfaces`; a ray the
// batch marked failed takes the scalar step, for its error.
void toImage(TraceRay& ray, const BatchRays& image, const LensSystem& lens, const TraceSettings& settings,
             long s) {
    const auto u = static_cast<std::size_t>(s);
    // Failed rays take the scalar image step so that its error, if any, propagates.
    if (image.failed(u))
        detail::traceImageStep(ray, lens, settings);
    else
        image.load(u, ray);
}

BatchTraceOptions rmsTraceOptions() {
    BatchTraceOptions options;
    options.vignettingMarginMm = kRmsVignettingMarginMm;
    return options;
}

// Every sample of the set traced to the image surface of `settings`, stored in `step`.
template <typename Indices>
void traceStep(const LensSystem& lens, const Indices& index, TraceSettings settings, const PupilRaySet& set,
               float weight, RmsStepRays& step) {
    // The batch stops at the last surface. The image step is applied to a copy, leaving `surfaces`
    // with the state before it for the scalar fallback.
    settings.traceToImage = false;
    // Samples 0 through lround(Count) are traced, both ends included.
    const long last = std::lround(set.Count);
    const BatchTracer tracer(lens, index, settings, rmsTraceOptions());
    BatchRays surfaces;
    tracer.trace(set, last, surfaces);
    BatchRays image = surfaces;
    tracer.traceImage(settings.imageDistanceMm, image);
    TraceRay ray;
    for (long s = 0; s <= last; ++s) {
        bool passed = false;
        if (!traceThroughSurfaces(ray, surfaces, lens, index, settings, set, s, passed))
            continue;
        toImage(ray, image, lens, settings, s);
        storeRay(step, ray, passed, weight);
    }
}

int tickedCount(const std::array<bool, 6>& wavelengths) {
    return static_cast<int>(std::count(wavelengths.begin(), wavelengths.end(), true));
}

// The beam of an object at infinity; a finite object's rays start from its object point instead, and
// the field entry then holds a height, not an angle.
void setBeam(const LensSystem& lens, TraceSettings& settings, double angleY, double angleX) {
    // A finite object leaves the beam fields as they are.
    if (lens.ObjectDistance != 0)
        return;
    const ChiefDirection beam = chiefDirection(angleY, angleX);
    settings.beamN = beam.N;
    settings.beamM = beam.M;
    settings.beamL = beam.L;
}

void fieldSweep(const LensSystem& lens, const RmsSpotSettings& settings, TraceSettings trace,
                const PupilRaySet& set, Steps& steps, Progress& progress) {
    const double angleY = degreesToRadians(settings.fieldYEntry);
    const double angleX = degreesToRadians(settings.fieldXEntry);
    // Height and angles start at 0 and grow by a tenth per step. With ObjectHeight 20 the heights
    // are 0, 2, …, 20, so step 10 reaches the full field up to float rounding.
    const float heightStep = static_cast<float>(lens.ObjectHeight / 10);
    float height = 0;
    double aY = 0;
    double aX = 0;
    TraceSetup setup;
    for (int j = 0; j < kRmsSteps; ++j) {
        trace.objectHeightMm = height;
        setBeam(lens, trace, aY, aX);
        // Every ticked wavelength adds its rays to the same step with its own weight, so each
        // step's RMS mixes the wavelengths.
        for (int k = 1; k <= 6; ++k) {
            if (!settings.wavelengths[static_cast<std::size_t>(k - 1)])
                continue;
            loadWorkingIndices(setup, lens, k);
            traceStep(lens, setup.Index, trace, set, lens.WLWeight[k], steps[static_cast<std::size_t>(j)]);
        }
        height = static_cast<float>(height + heightStep);
        aY += angleY / 10;
        aX += angleX / 10;
        progress.report(static_cast<double>(j + 1) / kRmsSteps);
    }
}

// Each ray goes once through the surfaces and then to the 11 image planes: the apertures lie on the
// surfaces, so every plane receives the same rays in the same order.
void focusSweep(const LensSystem& lens, const RmsSpotSettings& settings, TraceSettings trace, float defocus,
                double actualBfl, const PupilRaySet& set, Steps& steps, Progress& progress) {
    // Planes run from BFL − d to BFL + d in steps of d/5. With BFL 50 and d 0.5 they are 49.5,
    // 49.6, …, 50.5, with the BFL itself at index 5.
    std::array<double, kRmsSteps> positions{};
    const float focusStep = defocus / 5;
    float position = static_cast<float>(actualBfl - defocus);
    for (double& p : positions) {
        p = position;
        position = static_cast<float>(position + focusStep);
    }
    trace.traceToImage = false;
    const long last = std::lround(set.Count);
    const int ticked = tickedCount(settings.wavelengths);
    int traced = 0;
    TraceSetup setup;
    TraceRay ray;
    for (int k = 1; k <= 6; ++k) {
        if (!settings.wavelengths[static_cast<std::size_t>(k - 1)])
            continue;
        loadWorkingIndices(setup, lens, k);
        const float weight = lens.WLWeight[k];
        const BatchTracer tracer(lens, setup.Index, trace, rmsTraceOptions());
        BatchRays surfaces;
        tracer.trace(set, last, surfaces);
        // Every plane starts as a copy of the surface state and is carried to its own distance.
        std::vector<BatchRays> planes(kRmsSteps, surfaces);
        for (int j = 0; j < kRmsSteps; ++j)
            tracer.traceImage(positions[static_cast<std::size_t>(j)], planes[static_cast<std::size_t>(j)]);
        for (long s = 0; s <= last; ++s) {
            bool passed = false;
            if (!traceThroughSurfaces(ray, surfaces, lens, setup.Index, trace, set, s, passed))
                continue;
            for (int j = 0; j < kRmsSteps; ++j) {
                TraceRay atPlane = ray;
                // Only the scalar fallback in toImage reads this distance.
                trace.imageDistanceMm = positions[static_cast<std::size_t>(j)];
                toImage(atPlane, planes[static_cast<std::size_t>(j)], lens, trace, s);
                storeRay(steps[static_cast<std::size_t>(j)], atPlane, passed, weight);
            }
        }
        // Progress advances once per wavelength rather than per step.
        progress.report(static_cast<double>(++traced) / ticked);
    }
}

void wavelengthSweep(const LensSystem& lens, const glass::GlassRegisters& environment, double shortUm,
                     double longUm, const TraceSettings& trace, const PupilRaySet& set, Steps& steps,
                     Progress& progress) {
    // indexAtWavelength works on a copy of the registers, leaving the caller's environment as
    // given.
    glass::GlassRegisters registers = environment;
    BoundedArray<double, 0, 102> index;
    // Element 0 is object space, set to 1.
    index[0] = 1;
    // Eleven wavelengths run from short to long. Each step holds one wavelength, so every ray gets
    // weight 1.
    const double step = (longUm - shortUm) / 10;
    float wavelength = static_cast<float>(shortUm);
    for (int j = 0; j < kRmsSteps; ++j) {
        for (int s = 1; s <= lens.SurfaceCount; ++s)
            index[s] = indexAtWavelength(lens, registers, s, wavelength);
        traceStep(lens, index, trace, set, 1.0f, steps[static_cast<std::size_t>(j)]);
        wavelength = static_cast<float>(wavelength + step);
        progress.report(static_cast<double>(j + 1) / kRmsSteps);
    }
}

void run(const LensSystem& lens, const ParaxialData& paraxial, const glass::GlassRegisters& environment,
         const RmsSpotSettings& settings, Progress& progress, RmsSpotResult& result) {
    const int ticked = tickedCount(settings.wavelengths);
    auto set = std::make_unique<PupilRaySet>();
    switch (settings.mode) {
    // Field and focus sweeps need at least one ticked wavelength. Their pupil grid shrinks as more
    // are ticked, while the wavelength sweep uses one fixed grid.
    case RmsMode::Field:
        if (ticked == 0)
            throw DivisionByZeroError("No wavelength ticked");
        set->GridHalf = rmsFieldGridHalf(ticked);
        break;
    case RmsMode::Focus:
        if (ticked == 0)
            throw DivisionByZeroError("No wavelength ticked");
        set->GridHalf = rmsFocusGridHalf(ticked);
        break;
    case RmsMode::Wavelength:
        set->GridHalf = kRmsWavelengthGridHalf;
        break;
    }

    // An image distance of 0 falls back to the paraxial BFL.
    result.imageDistanceMm = settings.imageDistanceMm != 0 ? settings.imageDistanceMm : paraxial.Bfl;
    TraceSettings trace;
    trace.entrancePupilMm = paraxial.EntrancePupil;
    trace.imageRadiusMm = settings.imageRadiusMm;
    trace.imageDistanceMm = result.imageDistanceMm;
    trace.objectHeightMm = lens.ObjectHeight;
    setBeam(lens, trace, degreesToRadians(settings.fieldYEntry), degreesToRadians(settings.fieldXEntry));

    // A decentred or tilted design has no mirror symmetry whatever field is chosen.
    const bool wholePupil = lens.Uncentred != 0 || settings.fieldXEntry != 0;
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, wholePupil, *set);
    // A pupil-grid problem is noted but does not stop the run.
    if (!grid.valid)
        result.pupilGridStatus = grid.status;

    Steps steps;
    // Defocus and both wavelengths are used as magnitudes.
    const float defocus = static_cast<float>(std::abs(settings.defocusMm));
    const double shortUm = std::abs(settings.shortWavelengthUm);
    const double longUm = std::abs(settings.longWavelengthUm);
    switch (settings.mode) {
    case RmsMode::Field:
        fieldSweep(lens, settings, trace, *set, steps, progress);
        break;
    case RmsMode::Focus:
        focusSweep(lens, settings, trace, defocus, result.imageDistanceMm, *set, steps, progress);
        break;
    case RmsMode::Wavelength:
        wavelengthSweep(lens, environment, shortUm, longUm, trace, *set, steps, progress);
        break;
    }

    // largest tracks the biggest magnitude for the automatic scale.
    for (std::size_t j = 0; j < steps.size(); ++j) {
        result.rms[j] = rmsSpotRadius(steps[j], !wholePupil);
        result.largest = std::max(result.largest, std::abs(result.rms[j]));
    }
    result.scale = rms_plot::plotScale(settings.scaleMm, result.largest, paraxial.AiryRadius);
    // The top at 2.1 s leaves room for the caption drawn there, and the bottom at −0.1 s for the
    // axis labels.
    result.top = 2.1 * result.scale;
    result.bottom = -0.1 * result.scale;
    switch (settings.mode) {
    case RmsMode::Field:
        result.plot = rms_plot::fieldPlot(result.rms, result.scale, lens.ObjectDistance != 0,
                                          settings.fieldYEntry, settings.fieldXEntry, paraxial.AiryRadius);
        break;
    case RmsMode::Focus:
        result.plot = rms_plot::focusPlot(result.rms, result.scale, defocus, result.imageDistanceMm,
                                          paraxial.AiryRadius);
        break;
    case RmsMode::Wavelength:
        result.plot = rms_plot::wavelengthPlot(result.rms, result.scale, shortUm, longUm, paraxial.FNumber);
        break;
    }
    result.valid = true;
}

// A count outside 1..6 throws instead of indexing the table.
std::int16_t gridHalfOf(const std::array<std::int16_t, 6>& table, int ticked) {
    if (ticked < 1 || ticked > 6)
        throw IndexOutOfRangeError(std::to_string(ticked) + " wavelengths cannot be ticked");
    return table[static_cast<std::size_t>(ticked - 1)];
}

} // namespace

// Two passes: first the weighted centroid, then the weighted spread about it. Two rays of weight 1
// at dY = 0 and dY = 2, with dX = 0, give a mean of 1, a variance of (1 + 1) / 2 and a radius of
// 1.
double rmsSpotRadius(const RmsStepRays& step, bool halfPupil) {
    const std::size_t n = step.y.size();
    const double refY = step.refY;
    const double refX = step.refX;
    // Visits every ray, and with a half pupil its mirror image about X = 0 after all of them.
    auto forEach = [&](auto&& visit) {
        for (std::size_t k = 0; k < n; ++k)
            visit(step.y[k] - refY, step.x[k] - refX, step.weight[k]);
        if (halfPupil)
            for (std::size_t k = 0; k < n; ++k)
                visit(step.y[k] - refY, static_cast<double>(-step.x[k]) - refX, step.weight[k]);
    };
    float W = 0;
    double meanY = 0;
    double meanX = 0;
    forEach([&](double dY, double dX, float w) {
        W = static_cast<float>(W + w);
        meanY += w * dY;
        meanX += w * dX;
    });
    // A step in which no ray passed has zero total weight and throws.
    if (W == 0)
        throw DivisionByZeroError("No weighted ray in an RMS step");
    meanY /= W;
    meanX /= W;
    double vY = 0;
    double vX = 0;
    forEach([&](double dY, double dX, float w) {
        vY += w * (dY - meanY) * (dY - meanY);
        vX += w * (dX - meanX) * (dX - meanX);
    });
    // std::max keeps a tiny negative sum from rounding out of sqrt.
    return std::sqrt(std::max(0.0, (vY + vX) / W));
}

// One ticked wavelength gives 6 and six give 3. The focus table runs from 10 down to 4.
std::int16_t rmsFieldGridHalf(int ticked) {
    return gridHalfOf({6, 5, 5, 4, 3, 3}, ticked);
}

std::int16_t rmsFocusGridHalf(int ticked) {
    return gridHalfOf({10, 8, 7, 6, 5, 4}, ticked);
}

RmsSpotResult computeRmsSpotSize(const LensSystem& lens, const ParaxialData& paraxial,
                                 const glass::GlassRegisters& environment, const RmsSpotSettings& settings,
                                 Progress& progress) {
    RmsSpotResult result;
    try {
        run(lens, paraxial, environment, settings, progress, result);
    } catch (const OrvexError&) {
        const std::string gridStatus = result.pupilGridStatus;
        result = RmsSpotResult{};
        result.pupilGridStatus = gridStatus;
        result.status = kRmsErrorText;
    }
    return result;
}

} // namespace orvex
