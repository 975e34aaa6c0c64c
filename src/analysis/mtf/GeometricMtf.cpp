#include "analysis/mtf/GeometricMtf.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/mtf/IdealMtf.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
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
    grid.row.push_back(-1);
    grid.column.push_back(-1);
    // Steps accumulate by addition so that the samples fall where a plot of the grid puts them; the
    // tolerances may add a row or a column to the 2 x gridHalf steps, never more.
    const int most = 2 * std::abs(gridHalf) + 2;
    int row = 0;
    for (double y = h; y >= -h - kRowTolerance && row < most; y -= step, ++row) {
        int column = 0;
        for (double u = 0; u <= across && column < most; u += step, ++column) {
            const double X = u + radius;
            const double Y = std::abs(y) < kNearAxisRow ? kNearAxisY : y;
            if (X * X + Y * Y <= h * h + kCircleTolerance) {
                grid.x.push_back(X);
                grid.y.push_back(Y);
                grid.row.push_back(row);
                grid.column.push_back(column);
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
    int rows = 0, columns = 0;
    for (std::size_t u = 0; u < grid.row.size(); ++u) {
        rows = std::max(rows, grid.row[u] + 1);
        columns = std::max(columns, grid.column[u] + 1);
    }
    // Where each lattice cell's ray landed in `points` for the wavelength being traced; -1 for none.
    std::size_t most = 0;
    for (const bool ticked : rays.wavelengths)
        most += ticked ? grid.x.size() : 0;
    points.x.reserve(most);
    points.y.reserve(most);
    points.xPerColumn.reserve(most);
    points.xPerRow.reserve(most);
    points.yPerColumn.reserve(most);
    points.yPerRow.reserve(most);
    std::vector<long> landed(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), -1);
    for (int k = 1; k <= 6; ++k) {
        if (!rays.wavelengths[static_cast<std::size_t>(k - 1)])
            continue;
        std::fill(landed.begin(), landed.end(), -1);
        const std::size_t first = points.x.size();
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
                if (u < grid.row.size() && grid.row[u] >= 0)
                    landed[static_cast<std::size_t>(grid.row[u]) * static_cast<std::size_t>(columns) +
                           static_cast<std::size_t>(grid.column[u])] = static_cast<long>(points.x.size());
                points.x.push_back(ray.PosX);
                points.y.push_back(ray.PosY);
            }
        }
        // The intercept's change per lattice step, from the neighbours on both sides where there are two.
        const std::size_t last = points.x.size();
        points.xPerColumn.resize(last, 0.0f);
        points.xPerRow.resize(last, 0.0f);
        points.yPerColumn.resize(last, 0.0f);
        points.yPerRow.resize(last, 0.0f);
        auto at = [&](int r, int c) -> long {
            if (r < 0 || c < 0 || r >= rows || c >= columns)
                return -1;
            return landed[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                          static_cast<std::size_t>(c)];
        };
        auto slope = [&](long before, long self, long after, const std::vector<double>& v) {
            if (before >= 0 && after >= 0)
                return (v[static_cast<std::size_t>(after)] - v[static_cast<std::size_t>(before)]) / 2;
            if (after >= 0)
                return v[static_cast<std::size_t>(after)] - v[static_cast<std::size_t>(self)];
            if (before >= 0)
                return v[static_cast<std::size_t>(self)] - v[static_cast<std::size_t>(before)];
            return 0.0;
        };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const long self = at(r, c);
                if (self < 0 || static_cast<std::size_t>(self) < first)
                    continue;
                const auto s = static_cast<std::size_t>(self);
                points.xPerColumn[s] = static_cast<float>(slope(at(r, c - 1), self, at(r, c + 1), points.x));
                points.yPerColumn[s] = static_cast<float>(slope(at(r, c - 1), self, at(r, c + 1), points.y));
                points.xPerRow[s] = static_cast<float>(slope(at(r - 1, c), self, at(r + 1, c), points.x));
                points.yPerRow[s] = static_cast<float>(slope(at(r - 1, c), self, at(r + 1, c), points.y));
            }
    }
    return points;
}

void MtfIntercepts::append(const MtfIntercepts& other) {
    const std::size_t n = x.size();
    auto extend = [n](std::vector<float>& to, const std::vector<float>& from, std::size_t count) {
        to.resize(n, 0.0f);
        to.insert(to.end(), from.begin(), from.end());
        to.resize(n + count, 0.0f);
    };
    const std::size_t count = other.x.size();
    extend(xPerColumn, other.xPerColumn, count);
    extend(xPerRow, other.xPerRow, count);
    extend(yPerColumn, other.yPerColumn, count);
    extend(yPerRow, other.yPerRow, count);
    x.insert(x.end(), other.x.begin(), other.x.end());
    y.insert(y.end(), other.y.begin(), other.y.end());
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

namespace {

// The share of a unit weight spread as the projection of a parallelogram (two boxes of widths a and b
// convolved) that lies below t, the spread centred on 0.
double cellShareBelow(double t, double a, double b) {
    if (a < b)
        std::swap(a, b);
    if (a == 0)
        return t >= 0 ? 1.0 : 0.0;
    if (b == 0)
        return std::clamp((t + a / 2) / a, 0.0, 1.0);
    auto q = [](double u) { return u > 0 ? u * u / 2 : 0.0; };
    const double s = (a + b) / 2;
    const double d = (a - b) / 2;
    return std::clamp((q(t + s) - q(t + d) - q(t - d) + q(t - s)) / (a * b), 0.0, 1.0);
}

} // namespace

LineSpread lineSpreadOfCells(const std::vector<double>& coords, const std::vector<float>& perColumn,
                             const std::vector<float>& perRow, int bins, double maxFrequency) {
    if (coords.empty())
        throw DivisionByZeroError("No ray reaches the image");
    if (bins < 1)
        throw DivisionByZeroError("The line spread has no bin");
    auto widthOf = [](const std::vector<float>& w, std::size_t j) {
        return j < w.size() ? std::abs(static_cast<double>(w[j])) : 0.0;
    };
    double lo = coords[0], hi = coords[0];
    for (std::size_t j = 0; j < coords.size(); ++j) {
        const double half = (widthOf(perColumn, j) + widthOf(perRow, j)) / 2;
        lo = std::min(lo, coords[j] - half);
        hi = std::max(hi, coords[j] + half);
    }
    // The bins sample the spread: their own period must lie well beyond the highest frequency read.
    constexpr int kMostBins = 16384;
    const double needed = std::ceil(4 * (hi - lo) * std::abs(maxFrequency));
    if (needed > bins)
        bins = static_cast<int>(std::min<double>(needed, kMostBins));
    LineSpread spread;
    spread.count.assign(static_cast<std::size_t>(bins), 0.0);
    spread.minimum = lo;
    spread.width = (hi - lo) / bins;
    spread.cells = true;
    if (!(spread.width > 0)) {
        spread.count[0] = static_cast<double>(coords.size());
        return spread;
    }
    for (std::size_t j = 0; j < coords.size(); ++j) {
        const double a = widthOf(perColumn, j);
        const double b = widthOf(perRow, j);
        const double half = (a + b) / 2;
        const double centre = coords[j] - lo;
        const int from =
            std::clamp(static_cast<int>(std::floor((centre - half) / spread.width)), 0, bins - 1);
        const int to = std::clamp(static_cast<int>(std::floor((centre + half) / spread.width)), 0, bins - 1);
        double below = 0;
        for (int i = from; i <= to; ++i) {
            const double upper = i == to ? 1.0 : cellShareBelow((i + 1) * spread.width - centre, a, b);
            spread.count[static_cast<std::size_t>(i)] += upper - below;
            below = upper;
        }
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
    const double modulation = std::sqrt((C / W) * (C / W) + (S / W) * (S / W));
    if (!spread.cells || frequency == 0)
        return modulation;
    // A bin holds its share of a continuous spread: its own width has smoothed the spread by a box.
    const double x = kTwoPi / 2 * frequency * spread.width;
    const double box = std::abs(std::sin(x) / x);
    return box > 0 ? modulation / box : 0.0;
}

StepLineSpreads stepLineSpreads(const MtfIntercepts& points, GeometricMtfVariant variant,
                                double maxFrequency) {
    const int bins = variant == GeometricMtfVariant::VersusField ? kVersusFieldBins : kThroughFocusBins;
    return {lineSpreadOfCells(points.y, points.yPerColumn, points.yPerRow, bins, maxFrequency),
            lineSpreadOfCells(points.x, points.xPerColumn, points.xPerRow, bins, maxFrequency)};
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
    return geometricMtfAt(stepLineSpreads(points, variant, frequency), frequency, cutoff, variant);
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
    const LineSpread ys = lineSpreadOfCells(points.y, points.yPerColumn, points.yPerRow, curve.bins, cutoff);
    const LineSpread xs = lineSpreadOfCells(points.x, points.xPerColumn, points.xPerRow, curve.bins, cutoff);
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
