#include "analysis/mtf/GeometricMtf.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/mtf/Fourier.h"
#include "analysis/mtf/IdealMtf.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace orvex::mtf {

namespace {

constexpr double kPi = 3.14159265358979323846;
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

namespace {

// The area of the disc of radius h (about the origin) that lies left of x and below y.
double discAreaBelow(double x, double y, double h) {
    // The area of the upper half of the disc left of u.
    auto half = [h](double u) {
        u = std::clamp(u, -h, h);
        return (u * std::sqrt(std::max(h * h - u * u, 0.0)) + h * h * std::asin(u / h)) / 2 + h * h * kPi / 4;
    };
    if (y <= -h)
        return 0.0;
    const double whole = 2 * half(x);
    if (y >= h)
        return whole;
    // The chord at height y spans [-c, c]; between, the band from the chord to the far rim is cut off (y
    // above the axis) or is all there is (below).
    const double c = std::sqrt(std::max(h * h - y * y, 0.0));
    const double m = std::clamp(x, -c, c);
    const double rimToAxis = half(m) - half(-c);
    return y >= 0 ? whole - (rimToAxis - y * (m + c)) : rimToAxis + y * (m + c);
}

// The share of the square cell of side `side` centred on (x, y) that lies within the disc of radius h.
double cellShareInDisc(double x, double y, double side, double h) {
    const double x0 = x - side / 2, x1 = x + side / 2, y0 = y - side / 2, y1 = y + side / 2;
    const double far = std::hypot(std::max(std::abs(x0), std::abs(x1)), std::max(std::abs(y0), std::abs(y1)));
    if (far <= h)
        return 1.0;
    const double area = discAreaBelow(x1, y1, h) - discAreaBelow(x0, y1, h) - discAreaBelow(x1, y0, h) +
                        discAreaBelow(x0, y0, h);
    return std::clamp(area / (side * side), 0.0, 1.0);
}

} // namespace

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
    // Sample 0 repeats the lattice's centre: it stands for no area of its own.
    grid.x.push_back(0);
    grid.y.push_back(0);
    grid.row.push_back(-1);
    grid.column.push_back(-1);
    grid.weight.push_back(0);
    // Steps accumulate by addition so that the samples fall where a plot of the grid puts them; the
    // tolerances may add a row or a column to the 2 x gridHalf steps, never more.
    const int most = 2 * std::abs(gridHalf) + 2;
    // The lattice cells the rim cuts whose sample lies outside: their share inside goes to a neighbour.
    struct Outside {
        int row, column;
        double share;
    };
    std::vector<Outside> outside;
    const auto side = static_cast<std::size_t>(most);
    std::vector<int> sampleAt(side * side, -1);
    auto sample = [&](int r, int c) {
        return r < 0 || c < 0 || r >= most || c >= most
                   ? -1
                   : sampleAt[static_cast<std::size_t>(r) * side + static_cast<std::size_t>(c)];
    };
    const double rim = std::abs(h);
    int row = 0;
    for (double y = h; y >= -h - kRowTolerance && row < most; y -= step, ++row) {
        int column = 0;
        for (double u = 0; u <= across && column < most; u += step, ++column) {
            const double X = u + radius;
            const double Y = std::abs(y) < kNearAxisRow ? kNearAxisY : y;
            const double share = cellShareInDisc(X, y, step, rim);
            if (X * X + Y * Y <= h * h + kCircleTolerance) {
                sampleAt[static_cast<std::size_t>(row) * side + static_cast<std::size_t>(column)] =
                    static_cast<int>(grid.x.size());
                grid.x.push_back(X);
                grid.y.push_back(Y);
                grid.row.push_back(row);
                grid.column.push_back(column);
                grid.weight.push_back(share);
            } else if (share > 0) {
                outside.push_back({row, column, share});
            }
        }
    }
    // Each such share moves one step inwards, along the lattice line nearer the radial direction, so that
    // the rows and columns of the lattice hold the pupil's own area; diagonally where that cell is out too.
    const double centre = std::abs(h / step);
    for (const Outside& cell : outside) {
        const double dr = cell.row - centre, dc = cell.column - centre;
        const int stepRow = dr > 0 ? -1 : dr < 0 ? 1 : 0;
        const int stepColumn = dc > 0 ? -1 : dc < 0 ? 1 : 0;
        int to = std::abs(dr) >= std::abs(dc) ? sample(cell.row + stepRow, cell.column)
                                               : sample(cell.row, cell.column + stepColumn);
        if (to < 0)
            to = sample(cell.row + stepRow, cell.column + stepColumn);
        if (to > 0)
            grid.weight[static_cast<std::size_t>(to)] += cell.share;
    }
    grid.neighbours.assign(grid.x.size(), {-1, -1, -1, -1});
    for (std::size_t u = 1; u < grid.x.size(); ++u) {
        const int r = grid.row[u], c = grid.column[u];
        grid.neighbours[u] = {sample(r, c - 1), sample(r, c + 1), sample(r - 1, c), sample(r + 1, c)};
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
    std::size_t most = 0;
    for (const bool ticked : rays.wavelengths)
        most += ticked ? grid.x.size() : 0;
    points.x.reserve(most);
    points.y.reserve(most);
    points.weight.reserve(most);
    points.xPerColumn.reserve(most);
    points.xPerRow.reserve(most);
    points.yPerColumn.reserve(most);
    points.yPerRow.reserve(most);
    const bool lattice = grid.neighbours.size() == grid.x.size();
    // Where each grid sample's ray landed in `points` for the wavelength being traced (-1 for none), and
    // the other way round.
    std::vector<int> landed;
    std::vector<int> sampleOf;
    BatchRays traced;
    for (int k = 1; k <= 6; ++k) {
        if (!rays.wavelengths[static_cast<std::size_t>(k - 1)])
            continue;
        const std::size_t first = points.x.size();
        loadWorkingIndices(setup, lens, k);
        BatchTracer(lens, setup.Index, trace, options)
            .trace(grid.x.data(), grid.y.data(), grid.x.size(), traced);
        const std::size_t n = grid.x.size();
        bool allPass = lattice && grid.weight.size() == n;
        for (std::size_t u = 0; allPass && u < n; ++u)
            allPass = !traced.failed(u) && traced.hits[u] == 0;
        if (allPass) {
            // Every ray passed, in the grid's order: the lattice neighbours are the rays' own.
            points.x.insert(points.x.end(), traced.x.begin(), traced.x.begin() + static_cast<long>(n));
            points.y.insert(points.y.end(), traced.y.begin(), traced.y.begin() + static_cast<long>(n));
            const double* X = points.x.data() + first;
            const double* Y = points.y.data() + first;
            for (auto* v : {&points.weight, &points.xPerColumn, &points.yPerColumn, &points.xPerRow, &points.yPerRow})
                v->resize(first + n);
            float* weight = points.weight.data() + first;
            float* xc = points.xPerColumn.data() + first;
            float* yc = points.yPerColumn.data() + first;
            float* xr = points.xPerRow.data() + first;
            float* yr = points.yPerRow.data() + first;
            for (std::size_t u = 0; u < n; ++u) {
                weight[u] = static_cast<float>(grid.weight[u]);
                const std::array<int, 4>& next = grid.neighbours[u];
                const auto self = static_cast<int>(u);
                // Both neighbours: the central difference; one: the one-sided; none: 0.
                const int left = next[0] >= 0 ? next[0] : self, right = next[1] >= 0 ? next[1] : self;
                const int up = next[2] >= 0 ? next[2] : self, down = next[3] >= 0 ? next[3] : self;
                const double across = next[0] >= 0 && next[1] >= 0 ? 0.5 : 1.0;
                const double along = next[2] >= 0 && next[3] >= 0 ? 0.5 : 1.0;
                xc[u] = static_cast<float>((X[right] - X[left]) * across);
                yc[u] = static_cast<float>((Y[right] - Y[left]) * across);
                xr[u] = static_cast<float>((X[down] - X[up]) * along);
                yr[u] = static_cast<float>((Y[down] - Y[up]) * along);
            }
            continue;
        }
        landed.assign(n, -1);
        sampleOf.clear();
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
                if (stopped)
                    continue;
                points.x.push_back(ray.PosX);
                points.y.push_back(ray.PosY);
            } else {
                if (traced.hits[u] != 0)
                    continue;
                points.x.push_back(traced.x[u]);
                points.y.push_back(traced.y[u]);
            }
            landed[u] = static_cast<int>(points.x.size() - first - 1);
            sampleOf.push_back(static_cast<int>(u));
            points.weight.push_back(u < grid.weight.size() ? static_cast<float>(grid.weight[u]) : 1.0f);
        }
        // The intercept's change per lattice step, from the neighbours on both sides where there are two.
        const double* X = points.x.data() + first;
        const double* Y = points.y.data() + first;
        for (std::size_t j = 0; j < sampleOf.size(); ++j) {
            float xc = 0, yc = 0, xr = 0, yr = 0;
            if (lattice) {
                const std::array<int, 4>& next = grid.neighbours[static_cast<std::size_t>(sampleOf[j])];
                auto at = [&](int sample) { return sample < 0 ? -1 : landed[static_cast<std::size_t>(sample)]; };
                auto slope = [&](int before, int after, const double* v, float& out) {
                    const auto self = static_cast<int>(j);
                    if (before >= 0 && after >= 0)
                        out = static_cast<float>((v[after] - v[before]) / 2);
                    else if (after >= 0)
                        out = static_cast<float>(v[after] - v[self]);
                    else if (before >= 0)
                        out = static_cast<float>(v[self] - v[before]);
                };
                const int left = at(next[0]), right = at(next[1]), up = at(next[2]), down = at(next[3]);
                slope(left, right, X, xc);
                slope(left, right, Y, yc);
                slope(up, down, X, xr);
                slope(up, down, Y, yr);
            }
            points.xPerColumn.push_back(xc);
            points.yPerColumn.push_back(yc);
            points.xPerRow.push_back(xr);
            points.yPerRow.push_back(yr);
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
    weight.resize(n, 1.0f);
    weight.insert(weight.end(), other.weight.begin(), other.weight.end());
    weight.resize(n + count, 1.0f);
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

// The narrowest cell, in bins: a narrower one (a point) is widened to it. Its transform changes by less
// than 3e-5 up to a quarter of the bins' own frequency, and the sums below then never add numbers of very
// different sizes.
constexpr double kThinSide = 1.0 / 64;

// Each ray spreads its weight evenly over its cell's extent along the axis: the larger of its steps to the
// next lattice column and to the next row. A lattice's comb needs a whole number of periods along both
// steps at once, so a box as wide as either step has a zero on every tooth; the larger also takes the
// spot's own spread, and keeps the box from shrinking to a point where the image hardly moves along one
// lattice direction.
//
// A box is a step up where it starts and a step down where it ends; each step puts the part of its bin
// beyond it into that bin and a whole bin's worth into the next, and the bins are summed once afterwards.
// That holds for a box of any width, so no loop branches on it. Where each box starts and ends is worked
// out for all rays at once, in a loop that runs on several rays side by side; only the four additions
// into the bins go ray by ray. Neighbouring rays fill the same bins, and a box about a bin wide ends in
// the bin after the one it starts in: the starts and the ends of consecutive rays go to separate lanes,
// so that their additions do not wait on one another. One bin more on either side takes what the
// widening of the thinnest cells puts beyond the ends.
class BoxSpread {
  public:
    explicit BoxSpread(std::size_t bins)
        : m_bins(bins), m_shift(bins <= 256 ? 3 : bins <= 4096 ? 2 : 1),
          m_steps((bins + 5) << m_shift, 0.0) {}

    // Where each box starts and ends, and how it starts and ends: the padded bin (from the outer bin's
    // lower edge), the box's content per bin, and the parts of it in the start's and the end's own bins.
    struct Boxes {
        int* startBin;
        int* endBin;
        double* height;
        double* startPart;
        double* endPart;
    };

    void add(std::size_t n, const Boxes& box) {
        const std::size_t lanes = std::size_t{1} << m_shift, mask = lanes - 1;
        double* steps = m_steps.data();
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t lane = 2 * j & mask;
            double* up = steps + (static_cast<std::size_t>(box.startBin[j]) << m_shift) + lane;
            up[0] += box.startPart[j];
            up[lanes] += box.height[j] - box.startPart[j];
            double* down = steps + (static_cast<std::size_t>(box.endBin[j]) << m_shift) + lane + 1;
            down[0] -= box.endPart[j];
            down[lanes] -= box.height[j] - box.endPart[j];
        }
    }

    // Adds the bins' contents to `count` (of the bins' size), the outer bins' to the ends.
    void sumInto(std::vector<double>& count) const {
        const std::size_t lanes = std::size_t{1} << m_shift;
        // Each bin's lanes summed on their own, so that only one addition per bin waits on the bin before.
        double content = 0;
        for (std::size_t i = 0; i < m_bins + 5; ++i) {
            double change = 0;
            for (std::size_t lane = 0; lane < lanes; ++lane)
                change += m_steps[i * lanes + lane];
            content += change;
            count[std::clamp<std::size_t>(i, 1, m_bins) - 1] += content;
        }
    }

  private:
    std::size_t m_bins;
    int m_shift; // lanes = 2^shift
    std::vector<double> m_steps; // the change of content from each bin to the next
};

// The rays' cells of one axis: where they lie, how wide they are and what they weigh.
struct Cells {
    const std::vector<double>& coords;
    const std::vector<float>& weights;
    std::vector<double> side; // of each ray's box, mm; 0 for points
    bool equal = true;        // every ray weighs 1
    double total = 0;         // of the weights
    double lo = 0, hi = 0;

    Cells(const std::vector<double>& c, const std::vector<float>& perColumn, const std::vector<float>& perRow,
          const std::vector<float>& w)
        : coords(c), weights(w) {
        if (coords.empty())
            throw DivisionByZeroError("No ray reaches the image");
        const std::size_t n = coords.size();
        // Four sums and extremes side by side, so that each addition or comparison need not wait on the
        // one before; the rest, fewer than four, into the first.
        const std::size_t whole = n / 4 * 4;
        if (weights.size() >= n) {
            std::array<double, 4> part{};
            for (std::size_t j = 0; j < whole; j += 4)
                for (std::size_t l = 0; l < 4; ++l)
                    part[l] += static_cast<double>(weights[j + l]);
            for (std::size_t j = whole; j < n; ++j)
                part[0] += static_cast<double>(weights[j]);
            total = (part[0] + part[1]) + (part[2] + part[3]);
        }
        // Rays that stand for no area at all (every weight 0) still have a spread: then each counts once.
        equal = !(total > 0);
        if (equal)
            total = static_cast<double>(n);
        side.assign(n, 0.0);
        if (perColumn.size() >= n && perRow.size() >= n) {
            for (std::size_t j = 0; j < n; ++j) {
                const double a = std::abs(static_cast<double>(perColumn[j]));
                const double b = std::abs(static_cast<double>(perRow[j]));
                side[j] = a > b ? a : b;
            }
        }
        std::array<double, 4> low, high;
        low.fill(coords[0]);
        high.fill(coords[0]);
        auto extend = [&](std::size_t l, std::size_t j) {
            const double half = side[j] / 2;
            const double a = coords[j] - half, b = coords[j] + half;
            low[l] = a < low[l] ? a : low[l];
            high[l] = b > high[l] ? b : high[l];
        };
        for (std::size_t j = 0; j < whole; j += 4)
            for (std::size_t l = 0; l < 4; ++l)
                extend(l, j + l);
        for (std::size_t j = whole; j < n; ++j)
            extend(0, j);
        lo = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
        hi = std::max(std::max(high[0], high[1]), std::max(high[2], high[3]));
    }

    // Every cell into `bins` bins of `width` from lo. Comparisons that take the bound for a NaN as well
    // keep every bin within the arrays.
    std::vector<double> spread(int bins, double binWidth) const {
        std::vector<double> count(static_cast<std::size_t>(bins), 0.0);
        const double perBin = 1 / binWidth;
        const double last = bins;
        const std::size_t n = coords.size();
        thread_local std::vector<double> real;
        thread_local std::vector<int> whole;
        real.resize(3 * n);
        whole.resize(2 * n);
        const BoxSpread::Boxes box{whole.data(), whole.data() + n, real.data(), real.data() + n,
                                   real.data() + 2 * n};
        auto fill = [&](auto weighted) {
            const double* x = coords.data();
            const double* s = side.data();
            const float* weight = weights.data();
            int* startBin = box.startBin;
            int* endBin = box.endBin;
            double* height = box.height;
            double* startPart = box.startPart;
            double* endPart = box.endPart;
            const double from = lo;
            // The width first, then the start (into the parts, which they become), then the rest: as one
            // loop it would not run on several rays at once.
            for (std::size_t j = 0; j < n; ++j) {
                const double w = s[j] * perBin;
                endPart[j] = w > kThinSide ? w : kThinSide;
            }
            for (std::size_t j = 0; j < n; ++j) {
                const double v = (x[j] - from) * perBin - endPart[j] / 2;
                const double p = v > -0.5 ? v : -0.5;
                startPart[j] = (p < last + 0.5 ? p : last + 0.5) + 1;
            }
            for (std::size_t j = 0; j < n; ++j) {
                const double p = startPart[j], d = endPart[j];
                double q = p + d;
                q = q < last + 3 ? q : last + 3;
                const double k = (weighted ? static_cast<double>(weight[j]) : 1.0) / d;
                const int i = static_cast<int>(p), e = static_cast<int>(q);
                startBin[j] = i;
                endBin[j] = e;
                height[j] = k;
                startPart[j] = k * (static_cast<double>(i) + 1 - p);
                endPart[j] = k * (static_cast<double>(e) + 1 - q);
            }
        };
        if (equal)
            fill(std::false_type{});
        else
            fill(std::true_type{});
        BoxSpread boxes(count.size());
        boxes.add(n, box);
        boxes.sumInto(count);
        return count;
    }
};

// Bins a spread needs for frequencies up to maxFrequency: their own period well beyond it.
constexpr int kMostBins = 16384;
int binsFor(const Cells& cells, int bins, double maxFrequency) {
    const double needed = std::ceil(4 * (cells.hi - cells.lo) * std::abs(maxFrequency));
    return needed > bins ? static_cast<int>(std::min<double>(needed, kMostBins)) : bins;
}

} // namespace

LineSpread lineSpreadOfCells(const std::vector<double>& coords, const std::vector<float>& perColumn,
                             const std::vector<float>& perRow, const std::vector<float>& weights, int bins,
                             double maxFrequency) {
    const Cells cells(coords, perColumn, perRow, weights);
    if (bins < 1)
        throw DivisionByZeroError("The line spread has no bin");
    bins = binsFor(cells, bins, maxFrequency);
    LineSpread spread;
    spread.minimum = cells.lo;
    spread.width = (cells.hi - cells.lo) / bins;
    spread.cells = true;
    if (!(spread.width > 0)) {
        spread.count.assign(static_cast<std::size_t>(bins), 0.0);
        spread.count[0] = cells.total;
        return spread;
    }
    spread.count = cells.spread(bins, spread.width);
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
    return {lineSpreadOfCells(points.y, points.yPerColumn, points.yPerRow, points.weight, bins, maxFrequency),
            lineSpreadOfCells(points.x, points.xPerColumn, points.xPerRow, points.weight, bins, maxFrequency)};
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

namespace {

// The modulation of one axis's cells at the curve's samples k * step, k = 1 .. samples. Where the spread is
// wide against the highest frequency, its bins are folded onto one period of the step and transformed
// at once; otherwise (and for a spot so large that its bins would not fit in a few megabytes) each
// sample is summed over the bins.
std::vector<double> curveModulation(const Cells& cells, int bins, double step, std::size_t samples) {
    std::vector<double> modulation(samples, 1.0);
    const double span = cells.hi - cells.lo;
    if (!(span > 0))
        return modulation;
    const double top = step * static_cast<double>(samples);
    int period = 1;
    while (period < 4 * bins && period < (1 << 16))
        period *= 2;
    const double foldedBins = std::ceil(span * period * step) + 1;
    if (period >= 4 * bins && 4 * span * top > 32 && foldedBins <= (1 << 18)) {
        const double width = 1 / (period * step);
        const std::vector<double> count = cells.spread(static_cast<int>(foldedBins), width);
        const auto n = static_cast<std::size_t>(period);
        std::vector<double> re(n, 0.0), im(n, 0.0), outRe(n), outIm(n);
        for (std::size_t i = 0; i < count.size(); ++i)
            re[i % n] += count[i];
        thread_local FourierPlan plan;
        if (plan.length() != period)
            plan = FourierPlan(period);
        plan.transform(re.data(), im.data(), outRe.data(), outIm.data());
        const double total = outRe[0];
        for (std::size_t k = 1; k <= samples; ++k) {
            // Each bin holds its share of the continuous spread: its width has smoothed it by a box.
            const double x = kPi * static_cast<double>(k) / period;
            const double box = std::sin(x) / x;
            modulation[k - 1] = std::hypot(outRe[k], outIm[k]) / total / box;
        }
        return modulation;
    }
    LineSpread spread;
    const int fine = binsFor(cells, 32, top);
    spread.minimum = cells.lo;
    spread.width = span / fine;
    spread.cells = true;
    spread.count = cells.spread(fine, spread.width);
    for (std::size_t k = 1; k <= samples; ++k)
        modulation[k - 1] = lineSpreadModulation(spread, step * static_cast<double>(k));
    return modulation;
}

} // namespace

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
    const double step = cutoff / curve.bins;
    // Accumulated like the samples of the plot's axis; the bound stops it after `bins` samples.
    for (double f = step; f <= cutoff + 0.1 && static_cast<int>(curve.frequency.size()) < curve.bins;
         f += step) {
        curve.frequency.push_back(f);
        curve.slot.push_back(nint(f));
    }
    const std::size_t samples = curve.frequency.size();
    const std::vector<double> tangential = curveModulation(
        Cells(points.y, points.yPerColumn, points.yPerRow, points.weight), curve.bins, step, samples);
    const std::vector<double> sagittal = curveModulation(
        Cells(points.x, points.xPerColumn, points.xPerRow, points.weight), curve.bins, step, samples);
    for (std::size_t k = 0; k < samples; ++k) {
        const double ideal = tabulatedIdeal(curve.frequency[k], cutoff);
        curve.tangential.push_back(tangential[k] * ideal);
        curve.sagittal.push_back(sagittal[k] * ideal);
    }
    return curve;
}

} // namespace orvex::mtf
