#include "analysis/mtf/GeometricMtf.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/mtf/IdealMtf.h"
#include "core/BatchTrace.h"
#include "core/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvex::mtf {

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kRowTolerance = 0.00001;
constexpr double kCircleTolerance = 0.00001;
constexpr double kNearAxisRow = 0.005;
constexpr double kNearAxisY = 0.0000005;

// A line spread of more bins than this is no longer a picture of the spot but of the memory: a
// cutoff of 2e6 cycles/mm is a wavelength far below any the catalogs compute.
constexpr double kMaxLineSpreadBins = 1e6;

// Whole frequency nearest to f, a half going to the even neighbour (the default rounding mode).
int nint(double f) {
    if (!(std::abs(f) < 2e9))
        throw OverflowError("The cutoff frequency is too high for a line spread");
    return static_cast<int>(std::nearbyint(f));
}

// The ideal factor at the whole frequency nearest to f; the table ends in a 0 at nint(cutoff).
double tabulatedIdeal(double f, double cutoff) {
    // Beyond the cutoff by a whole cycle the table holds 0, however far (no rounding needed).
    if (!(std::abs(f) < cutoff + 1))
        return 0.0;
    const int k = nint(std::abs(f));
    return k >= nint(cutoff) ? 0.0 : IdealMtf(k, cutoff);
}

} // namespace

int geometricMtfGridHalf(GeometricMtfVariant variant, int ticked) {
    static constexpr std::array<int, 6> kFrequency = {30, 26, 22, 18, 14, 12};
    static constexpr std::array<int, 6> kFocus = {12, 11, 9, 8, 7, 6};
    static constexpr std::array<int, 6> kField = {22, 18, 16, 14, 12, 10};
    if (ticked < 1 || ticked > 6)
        return 0;
    const auto k = static_cast<std::size_t>(ticked - 1);
    switch (variant) {
    case GeometricMtfVariant::ThroughFocus:
        return kFocus[k];
    case GeometricMtfVariant::VersusField:
        return kField[k];
    default:
        return kFrequency[k];
    }
}

MtfPupilGrid buildMtfPupilGrid(double beamHalfDiam, int gridHalf) {
    if (gridHalf == 0)
        throw DivisionByZeroError("The pupil grid has no step");
    const double h = beamHalfDiam;
    const double step = std::abs(h / gridHalf);
    if (step == 0)
        throw DivisionByZeroError("The beam has no diameter");
    // The left edge is held in single precision: a beam beyond its range has no edge to start from.
    if (!(std::abs(h) <= std::numeric_limits<float>::max()))
        throw OverflowError("The beam half-diameter is too large");
    const auto radius = static_cast<double>(static_cast<float>(-h));
    const double across = std::abs(2 * radius) + kRowTolerance;
    MtfPupilGrid grid;
    grid.x.push_back(0);
    grid.y.push_back(0);
    // Steps accumulate by addition so that the samples fall where a plot of the grid puts them; the
    // tolerances may add a row or a column to the 2 x gridHalf steps, never more.
    const int most = 2 * std::abs(gridHalf) + 2;
    int rows = 0;
    for (double y = h; y >= -h - kRowTolerance && rows < most; y -= step, ++rows) {
        int columns = 0;
        for (double u = 0; u <= across && columns < most; u += step, ++columns) {
            const double X = u + radius;
            const double Y = std::abs(y) < kNearAxisRow ? kNearAxisY : y;
            if (X * X + Y * Y <= h * h + kCircleTolerance) {
                grid.x.push_back(X);
                grid.y.push_back(Y);
            }
        }
    }
    return grid;
}

double mtfCutoffWavelength(const LensSystem& lens, const std::array<bool, 6>& wavelengths) {
    double longest = 0;
    for (int i = 1; i <= std::min(static_cast<int>(lens.WLCount), 6); ++i)
        longest = std::max(longest, static_cast<double>(lens.WL[i]));
    double shortest = longest;
    for (int k = 1; k <= 6; ++k)
        if (wavelengths[static_cast<std::size_t>(k - 1)])
            shortest = std::min(shortest, static_cast<double>(lens.WL[k]));
    return shortest;
}

MtfIntercepts traceGeometricMtfRays(const LensSystem& lens, const ParaxialData& paraxial,
                                    const MtfPupilGrid& grid, const GeometricMtfRays& rays) {
    const ChiefDirection chief = chiefDirection(static_cast<float>(degreesToRadians(rays.fieldYDeg)),
                                                static_cast<float>(degreesToRadians(rays.fieldXDeg)));
    TraceSettings trace;
    trace.entrancePupilMm = paraxial.EntrancePupil;
    trace.beamN = chief.N;
    trace.beamM = chief.M;
    trace.beamL = chief.L;
    trace.objectHeightMm = rays.objectHeightMm;
    trace.imageRadiusMm = rays.imageRadiusMm;
    trace.imageDistanceMm = rays.imageDistanceMm;
    BatchTraceOptions options;
    options.mirrorSignsFromWavelength1 = true;

    MtfIntercepts points;
    TraceSetup setup;
    TraceRay ray;
    for (int k = 1; k <= 6; ++k) {
        if (!rays.wavelengths[static_cast<std::size_t>(k - 1)])
            continue;
        loadWorkingIndices(setup, lens, k);
        BatchRays traced;
        BatchTracer(lens, setup.Index, trace, options)
            .trace(grid.x.data(), grid.y.data(), grid.x.size(), traced);
        for (std::size_t u = 0; u < grid.x.size(); ++u) {
            bool stopped = false;
            if (traced.failed(u)) {
                // Traced again alone, for the error and for whether an aperture stopped it first: a ray
                // already stopped is dropped, its later miss no failure.
                try {
                    TraceThroughSystem(ray, lens, setup.Index, trace, grid.x[u], grid.y[u],
                                       [&](int surface, const TraceRay& r) {
                                           if (IsVignetted(lens, surface, r))
                                               stopped = true;
                                       });
                } catch (const RayFailureError&) {
                    if (!stopped)
                        throw;
                }
            } else {
                traced.load(u, ray);
                stopped = traced.hits[u] != 0;
            }
            if (!stopped) {
                points.x.push_back(ray.PosX);
                points.y.push_back(ray.PosY);
            }
        }
    }
    return points;
}

LineSpread lineSpreadHistogram(const std::vector<double>& coords, int bins) {
    if (coords.empty())
        throw DivisionByZeroError("No ray reaches the image");
    if (bins < 1)
        throw DivisionByZeroError("The line spread has no bin");
    const auto [lo, hi] = std::minmax_element(coords.begin(), coords.end());
    LineSpread spread;
    spread.count.assign(static_cast<std::size_t>(bins), 0.0);
    spread.minimum = *lo;
    spread.width = (*hi - *lo) / bins;
    // Half-open bins, the last one closed: a ray on an inner edge must not count twice, which would
    // weigh the edges of a symmetric spot more than its middle.
    // A product by the reciprocal instead of a division per ray, corrected by one bin where it rounds
    // across an edge, so that a ray on an edge falls in the bin above it as by the division.
    const double perWidth = spread.width > 0 ? 1 / spread.width : 0;
    for (const double v : coords) {
        const double d = v - spread.minimum;
        // A width that is all but 0 makes the quotient infinite (or NaN for the first ray): it
        // still falls in a bin.
        const double q = d * perWidth;
        int j = !(q >= 0) ? 0 : q >= bins ? bins - 1 : static_cast<int>(q);
        if ((j + 1) * spread.width <= d)
            ++j;
        else if (j > 0 && j * spread.width > d)
            --j;
        spread.count[static_cast<std::size_t>(std::clamp(j, 0, bins - 1))] += 1;
    }
    return spread;
}

double lineSpreadModulation(const LineSpread& spread, double frequency) {
    // A perfect focus has no spread to transform: its rays alone lose no contrast.
    if (!(spread.width > 0))
        return 1.0;
    // The modulus does not depend on where the spread lies, so the phases are taken from its lower edge.
    // They advance by a rotation per bin instead of a cosine and a sine per bin and frequency, in eight
    // independent chains (bins j, j + 8, ...) so that the rotations do not wait on one another.
    constexpr std::size_t kChains = 8;
    const double advance = kTwoPi * frequency * spread.width;
    const double cosAdvance = std::cos(advance), sinAdvance = std::sin(advance);
    std::array<double, kChains> re{}, im{}, w{}, c{}, s{};
    re[0] = std::cos(advance / 2);
    im[0] = std::sin(advance / 2);
    double cosStride = cosAdvance, sinStride = sinAdvance;
    for (std::size_t r = 1; r < kChains; ++r) {
        re[r] = re[r - 1] * cosAdvance - im[r - 1] * sinAdvance;
        im[r] = re[r - 1] * sinAdvance + im[r - 1] * cosAdvance;
        const double next = cosStride * cosAdvance - sinStride * sinAdvance;
        sinStride = cosStride * sinAdvance + sinStride * cosAdvance;
        cosStride = next;
    }
    const std::size_t n = spread.count.size();
    const double* count = spread.count.data();
    auto add = [&](std::size_t r, double a) {
        w[r] += a;
        c[r] += a * re[r];
        s[r] += a * im[r];
        const double next = re[r] * cosStride - im[r] * sinStride;
        im[r] = re[r] * sinStride + im[r] * cosStride;
        re[r] = next;
    };
    std::size_t j = 0;
    for (; j + kChains <= n; j += kChains)
        for (std::size_t r = 0; r < kChains; ++r)
            add(r, count[j + r]);
    for (std::size_t r = 0; j < n; ++j, ++r)
        add(r, count[j]);
    double W = 0, C = 0, S = 0;
    for (std::size_t r = 0; r < kChains; ++r) {
        W += w[r];
        C += c[r];
        S += s[r];
    }
    return std::sqrt((C / W) * (C / W) + (S / W) * (S / W));
}

StepLineSpreads stepLineSpreads(const MtfIntercepts& points, GeometricMtfVariant variant) {
    const int bins = variant == GeometricMtfVariant::VersusField ? kVersusFieldBins : kThroughFocusBins;
    return {lineSpreadHistogram(points.y, bins), lineSpreadHistogram(points.x, bins)};
}

GeometricMtfPair geometricMtfAt(const StepLineSpreads& spreads, double frequency, double cutoff,
                                GeometricMtfVariant variant) {
    const double ideal = variant == GeometricMtfVariant::VersusField ? IdealMtf(frequency, cutoff)
                                                                     : tabulatedIdeal(frequency, cutoff);
    return {lineSpreadModulation(spreads.tangential, frequency) * ideal,
            lineSpreadModulation(spreads.sagittal, frequency) * ideal};
}

GeometricMtfPair geometricMtfAt(const MtfIntercepts& points, double frequency, double cutoff,
                                GeometricMtfVariant variant) {
    return geometricMtfAt(stepLineSpreads(points, variant), frequency, cutoff, variant);
}

GeometricMtfCurve geometricMtfCurve(const MtfIntercepts& points, double cutoff) {
    GeometricMtfCurve curve;
    curve.cutoff = cutoff;
    if (cutoff / 2 > kMaxLineSpreadBins)
        throw OverflowError("The cutoff frequency is too high for a line spread");
    curve.bins = nint(cutoff / 2);
    if (curve.bins < 1)
        throw DivisionByZeroError("The cutoff frequency is too low for a line spread");
    const int top = std::max(static_cast<int>(std::floor(cutoff)), nint(cutoff));
    curve.ideal.assign(static_cast<std::size_t>(top) + 1, 0.0);
    for (int i = 0; i <= top; ++i)
        curve.ideal[static_cast<std::size_t>(i)] = tabulatedIdeal(i, cutoff);
    const LineSpread ys = lineSpreadHistogram(points.y, curve.bins);
    const LineSpread xs = lineSpreadHistogram(points.x, curve.bins);
    const double step = cutoff / curve.bins;
    // Accumulated like the samples of the plot's axis; the bound stops it after `bins` samples.
    for (double f = step; f <= cutoff + 0.1 && static_cast<int>(curve.frequency.size()) < curve.bins;
         f += step) {
        const double ideal = tabulatedIdeal(f, cutoff);
        curve.frequency.push_back(f);
        curve.slot.push_back(nint(f));
        curve.tangential.push_back(lineSpreadModulation(ys, f) * ideal);
        curve.sagittal.push_back(lineSpreadModulation(xs, f) * ideal);
    }
    return curve;
}

} // namespace orvex::mtf
