#include "analysis/wavefront/TiltFreeStrehl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace orvex::wavefront {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
// Newton steps end when the tilt moves by less than this many waves across the pupil; the peak is flat
// there to far below the digits shown.
constexpr double kTiltSettledWaves = 1e-4;
constexpr int kMaxNewtonSteps = 40;
constexpr int kMaxHalvings = 30;
// A Newton step that finds no rise is halved this often before the gradient is tried.
constexpr int kNewtonHalvings = 2;
// Steps off a saddle in one climb, at most; each starts at this share of a coarse sample and is halved
// this often either way.
constexpr int kMaxEscapes = 3;
constexpr double kEscapeShare = 0.25;
constexpr int kEscapeHalvings = 3;
constexpr int kMaxStarts = 8; // lobes climbed at most, the brightest first
// Cells whose phases differ by less than this (radians) from those of their mirror images through the
// centre make a wavefront without an odd part: the lattice's single-precision centres leave far less.
constexpr double kSymmetricPhase = 1e-5;
// A lobe whose top, as the samples about it put it, is well below the best peak found cannot hold a
// higher peak: the samples put a top to within a few parts in a hundred.
constexpr double kStartShare = 0.9;
// Samples of the tilt this many waves across the pupil apart, out to this many waves beyond the slopes.
constexpr double kSampleWaves = 0.5;
constexpr double kLobeWaves = 2;
// The share of the slopes at either end left out of their span.
constexpr double kSlopeTail = 0.02;

// cos and sin of 2 pi W. Whole waves and whole quarter waves come off exactly, so the polynomials see at
// most an eighth of a wave, where they hold to the last bit of a double: a fraction of the cost of a
// library sine and cosine per cell.
std::pair<double, double> unitPhasor(double waves) {
    const double r = waves - std::nearbyint(waves); // -1/2 .. 1/2 wave
    const double quarter = std::nearbyint(4 * r);   // -2 .. 2
    const double x = kTwoPi * (r - 0.25 * quarter); // -pi/4 .. pi/4
    const double x2 = x * x;
    const double sine =
        x * (1 + x2 * (-1.0 / 6 +
                       x2 * (1.0 / 120 +
                             x2 * (-1.0 / 5040 +
                                   x2 * (1.0 / 362880 +
                                         x2 * (-1.0 / 39916800 +
                                               x2 * (1.0 / 6227020800 + x2 * (-1.0 / 1307674368000))))))));
    const double cosine =
        1 + x2 * (-0.5 + x2 * (1.0 / 24 +
                               x2 * (-1.0 / 720 +
                                     x2 * (1.0 / 40320 + x2 * (-1.0 / 3628800 +
                                                               x2 * (1.0 / 479001600 +
                                                                     x2 * (-1.0 / 87178291200 +
                                                                           x2 * (1.0 / 20922789888000))))))));
    // Turned by the quarter waves: 0 keeps (cos, sin), 1 gives (-sin, cos), 2 and -2 (-cos, -sin),
    // -1 (sin, -cos).
    switch (static_cast<int>(quarter) & 3) {
    case 1:
        return {-sine, cosine};
    case 2:
        return {-cosine, -sine};
    case 3:
        return {sine, -cosine};
    default:
        return {cosine, sine};
    }
}

// The pupil function exp(2 pi i W) on the bounding box of the cells, row by row; cells without data hold 0.
struct PupilField {
    int rows = 0;
    int columns = 0;
    std::vector<double> re;
    std::vector<double> im;
    std::vector<double> waves;
    std::vector<char> lit;

    std::size_t at(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j);
    }
};

// |F|^2 at a tilt, F = sum of the pupil function times exp(2 pi i (a x + b y)) with x, y the column and row
// about the box's centre, and the first and second derivatives of |F|^2 in a and b.
struct TiltIntensity {
    double value = 0;
    double da = 0;
    double db = 0;
    double daa = 0;
    double dab = 0;
    double dbb = 0;
};

class TiltEvaluator {
  public:
    explicit TiltEvaluator(const PupilField& field) : m_field(field) {
        for (std::vector<double>* column : {&m_g0r, &m_g0i, &m_g1r, &m_g1i, &m_g2r, &m_g2i})
            column->resize(static_cast<std::size_t>(field.columns));
    }

    TiltIntensity at(double a, double b) {
        const PupilField& f = m_field;
        const auto C = static_cast<std::size_t>(f.columns);
        const double cx = (f.columns - 1) / 2.0;
        const double cy = (f.rows - 1) / 2.0;
        // Down each column first, the rows' phases applied: G, y G and y^2 G, with G the column's sum of the
        // pupil function, one row after the other so that the columns go side by side. The phases step
        // by one factor from row to row and from column to column: a few hundred products lose a few units
        // of the last place, where a sine and cosine each would cost more than the sums.
        for (std::vector<double>* column : {&m_g0r, &m_g0i, &m_g1r, &m_g1i, &m_g2r, &m_g2i})
            std::fill(column->begin(), column->end(), 0.0);
        const double rowStepRe = std::cos(kTwoPi * b);
        const double rowStepIm = std::sin(kTwoPi * b);
        double rr = std::cos(kTwoPi * b * -cy);
        double ri = std::sin(kTwoPi * b * -cy);
        double* g0r = m_g0r.data();
        double* g0i = m_g0i.data();
        double* g1r = m_g1r.data();
        double* g1i = m_g1i.data();
        double* g2r = m_g2r.data();
        double* g2i = m_g2i.data();
        for (int i = 0; i < f.rows; ++i) {
            const double y = i - cy;
            const double* pr = &f.re[f.at(i, 0)];
            const double* pi = &f.im[f.at(i, 0)];
            for (std::size_t j = 0; j < C; ++j) {
                const double qr = pr[j] * rr - pi[j] * ri;
                const double qi = pr[j] * ri + pi[j] * rr;
                g0r[j] += qr;
                g0i[j] += qi;
                g1r[j] += y * qr;
                g1i[j] += y * qi;
                g2r[j] += y * y * qr;
                g2i[j] += y * y * qi;
            }
            const double next = rr * rowStepRe - ri * rowStepIm;
            ri = rr * rowStepIm + ri * rowStepRe;
            rr = next;
        }
        // Then across the columns with their phases: sums of Q, x Q, y Q, x^2 Q, x y Q, y^2 Q, Q the tilted
        // pupil function.
        const double stepRe = std::cos(kTwoPi * a);
        const double stepIm = std::sin(kTwoPi * a);
        double zr = std::cos(kTwoPi * a * -cx);
        double zi = std::sin(kTwoPi * a * -cx);
        double s0r = 0, s0i = 0, sxr = 0, sxi = 0, syr = 0, syi = 0;
        double sxxr = 0, sxxi = 0, sxyr = 0, sxyi = 0, syyr = 0, syyi = 0;
        for (std::size_t j = 0; j < C; ++j) {
            const double x = static_cast<double>(j) - cx;
            const double h0r = g0r[j] * zr - g0i[j] * zi, h0i = g0r[j] * zi + g0i[j] * zr;
            const double h1r = g1r[j] * zr - g1i[j] * zi, h1i = g1r[j] * zi + g1i[j] * zr;
            const double h2r = g2r[j] * zr - g2i[j] * zi, h2i = g2r[j] * zi + g2i[j] * zr;
            s0r += h0r;
            s0i += h0i;
            sxr += x * h0r;
            sxi += x * h0i;
            sxxr += x * x * h0r;
            sxxi += x * x * h0i;
            syr += h1r;
            syi += h1i;
            sxyr += x * h1r;
            sxyi += x * h1i;
            syyr += h2r;
            syyi += h2i;
            const double next = zr * stepRe - zi * stepIm;
            zi = zr * stepIm + zi * stepRe;
            zr = next;
        }
        // With F' = 2 pi i S_x and F'' = -(2 pi)^2 S_xx: d|F|^2 = 2 Re(conj F F'), and
        // d2|F|^2 = 2 Re(conj F' F' + conj F F'').
        const auto reConjTimes = [](double ur, double ui, double vr, double vi) { return ur * vr + ui * vi; };
        const auto imConjTimes = [](double ur, double ui, double vr, double vi) { return ur * vi - ui * vr; };
        const double k2 = 2 * kTwoPi * kTwoPi;
        TiltIntensity t;
        t.value = s0r * s0r + s0i * s0i;
        t.da = -2 * kTwoPi * imConjTimes(s0r, s0i, sxr, sxi);
        t.db = -2 * kTwoPi * imConjTimes(s0r, s0i, syr, syi);
        t.daa = k2 * (sxr * sxr + sxi * sxi - reConjTimes(s0r, s0i, sxxr, sxxi));
        t.dab = k2 * (reConjTimes(sxr, sxi, syr, syi) - reConjTimes(s0r, s0i, sxyr, sxyi));
        t.dbb = k2 * (syr * syr + syi * syi - reConjTimes(s0r, s0i, syyr, syyi));
        return t;
    }

  private:
    const PupilField& m_field;
    std::vector<double> m_g0r, m_g0i, m_g1r, m_g1i, m_g2r, m_g2i;
};

// Climbs from (a, b) to the top of its lobe: Newton steps where the surface is a cap, else along the
// gradient as far as its curvature there says, each at most one coarse sample long and halved until the
// intensity does not fall. Where a Newton step finds no rise the gradient is tried too: along a ring (a
// defocused image) the surface is nearly flat, and Newton's step runs along it more than up to it.
double climb(TiltEvaluator& evaluator, double a, double b, double maxStep, double extent) {
    TiltIntensity here = evaluator.at(a, b);
    // Moves by (da, db), or a half, a quarter, ... of it, to where the intensity does not fall; whether
    // it moved by more than the settled tilt.
    const auto rise = [&](double da, double db, int halvings) {
        const double length = std::hypot(da, db);
        if (!std::isfinite(length))
            return false;
        if (length > maxStep) {
            da *= maxStep / length;
            db *= maxStep / length;
        }
        for (int halving = 0; halving <= halvings; ++halving) {
            if (std::hypot(da, db) * extent < kTiltSettledWaves)
                return false;
            const TiltIntensity next = evaluator.at(a + da, b + db);
            if (next.value >= here.value) {
                a += da;
                b += db;
                here = next;
                return true;
            }
            da /= 2;
            db /= 2;
        }
        return false;
    };
    int escapes = 0;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double gradient = std::hypot(here.da, here.db);
        if (!(gradient > 0))
            break;
        const double det = here.daa * here.dbb - here.dab * here.dab;
        if (here.daa < 0 && det > 0 &&
            rise(-(here.dbb * here.da - here.dab * here.db) / det,
                 -(here.daa * here.db - here.dab * here.da) / det, kNewtonHalvings))
            continue;
        // Along the gradient g: the intensity's curvature there is g H g / |g|^2.
        const double curve =
            here.da * here.da * here.daa + 2 * here.da * here.db * here.dab + here.db * here.db * here.dbb;
        const double t =
            curve < 0 ? std::min(gradient * gradient / -curve, maxStep / gradient) : maxStep / gradient;
        if (rise(t * here.da, t * here.db, kMaxHalvings))
            continue;
        // Settled, but on a saddle where the surface curves up across the gradient: a climb that starts on
        // a line of symmetry stays on it, and a ring's top may rise off it (the lattice's square pupil
        // brightens a ring towards its diagonals). Off it either way, a few times at most.
        const double mean = 0.5 * (here.daa + here.dbb);
        const double upward = mean + std::hypot(0.5 * (here.daa - here.dbb), here.dab);
        if (!(upward > 0) || ++escapes > kMaxEscapes)
            break;
        double ea = here.dab, eb = upward - here.daa;
        if (std::hypot(ea, eb) < std::hypot(upward - here.dbb, here.dab)) {
            ea = upward - here.dbb;
            eb = here.dab;
        }
        const double norm = std::hypot(ea, eb);
        const double length = kEscapeShare * maxStep / norm;
        if (!(norm > 0) || !(rise(length * ea, length * eb, kEscapeHalvings) ||
                             rise(-length * ea, -length * eb, kEscapeHalvings)))
            break;
    }
    return here.value;
}

// Whether every cell's mirror image holds the same phase: through the centre of the box (rows and
// columns reversed), or across its middle column. Through the centre (on axis) the intensity at tilt
// (-a, -b) is that at (a, b); across the middle column (a field point on the Y axis) the intensity at
// (-a, b) is that at (a, b). Either way half the tilts are enough, a quarter of them with both.
bool mirrorSymmetric(const PupilField& f, bool rowsToo) {
    for (int i = 0; i < f.rows; ++i)
        for (int j = 0; j < f.columns; ++j) {
            const std::size_t k = f.at(i, j);
            const std::size_t m = f.at(rowsToo ? f.rows - 1 - i : i, f.columns - 1 - j);
            const double dr = f.re[k] - f.re[m];
            const double di = f.im[k] - f.im[m];
            if (dr * dr + di * di > kSymmetricPhase * kSymmetricPhase)
                return false;
        }
    return true;
}

// Whether the map is its own mirror image across the box's diagonal (a square box): the intensity at tilt
// (b, a) is then that at (a, b). A round pupil on axis is, with both symmetries above.
bool transposeSymmetric(const PupilField& f) {
    if (f.rows != f.columns)
        return false;
    for (int i = 0; i < f.rows; ++i)
        for (int j = 0; j < i; ++j) {
            const double dr = f.re[f.at(i, j)] - f.re[f.at(j, i)];
            const double di = f.im[f.at(i, j)] - f.im[f.at(j, i)];
            if (dr * dr + di * di > kSymmetricPhase * kSymmetricPhase)
                return false;
        }
    return true;
}

// A local top of the sampled intensity: where a parabola through the logarithms of it and its neighbours
// puts the peak (tilts in cycles per cell) and how high.
struct Start {
    double estimate;
    double a;
    double b;
};

// The peak of the parabola through (-1, lower), (0, centre), (1, upper): its offset, within half a
// sample, and the logarithm it adds to the centre's.
std::pair<double, double> parabolaTop(double lower, double centre, double upper) {
    if (!(lower > 0) || !(upper > 0))
        return {0, 0};
    const double l = std::log(lower / centre);
    const double u = std::log(upper / centre);
    const double curve = l + u;
    if (!(curve < 0))
        return {0, 0};
    const double offset = std::clamp(0.5 * (l - u) / curve, -0.5, 0.5);
    return {offset, 0.25 * (u - l) * offset};
}

// Tilts in cycles per cell: a from aLow in `columns` steps of `step`, b from bLow in `rows` steps.
struct TiltLattice {
    double aLow = 0;
    double bLow = 0;
    double step = 0;
    int columns = 0;
    int rows = 0;
    bool mirrored = false; // the tilts from a = 0 stand for those of -a too
    bool turned = false;   // the tilts from b = 0 stand for those of -a, -b too
};

// The span of the slopes but for the few most extreme at either end: the cells that send their light
// there are too few to build a peak among the others' (a share s of the cells lights at most s^2 of the
// peak). 0 to 0 for none.
struct Span {
    double low = 0;
    double high = 0;
};

Span slopeSpan(std::vector<double>& slopes) {
    if (slopes.empty())
        return {};
    const auto last = static_cast<std::ptrdiff_t>(slopes.size()) - 1;
    const auto cut = static_cast<std::ptrdiff_t>(kSlopeTail * static_cast<double>(slopes.size()));
    std::nth_element(slopes.begin(), slopes.begin() + cut, slopes.end());
    const double low = slopes[static_cast<std::size_t>(cut)];
    std::nth_element(slopes.begin(), slopes.begin() + (last - cut), slopes.end());
    return {low, slopes[static_cast<std::size_t>(last - cut)]};
}

// The light of a lobe goes where the wavefront's slope sends its rays, so the peak lies among the slopes
// of the map (a cell to its neighbour), widened by the spread of a lobe, on samples half a wave of tilt
// across the pupil apart: no lobe falls between them. The tilts never span more than one period, a cycle
// a cell. `mirrored` and `turned` say which of the symmetries of mirrorSymmetric the wavefront has.
TiltLattice tiltsOfTheRays(const PupilField& f, int extent, bool mirrored, bool turned) {
    std::vector<double> across, down;
    // Room for every slope at once: a vector grown step by step touches fresh memory at every step, and
    // fresh memory costs more than the sums.
    across.reserve(f.re.size());
    down.reserve(f.re.size());
    // exp(2 pi i (W + a x)) is stationary where a = -dW/dx, a slope of more than half a wave a cell
    // aliased as the lattice aliases it.
    const auto slope = [&f](std::size_t k, std::size_t next) {
        const double d = f.waves[k] - f.waves[next];
        return d - std::nearbyint(d);
    };
    for (int i = 0; i < f.rows; ++i)
        for (int j = 0; j < f.columns; ++j) {
            const std::size_t k = f.at(i, j);
            if (!f.lit[k])
                continue;
            if (j + 1 < f.columns && f.lit[k + 1])
                across.push_back(slope(k, k + 1));
            if (i + 1 < f.rows && f.lit[f.at(i + 1, j)])
                down.push_back(slope(k, f.at(i + 1, j)));
        }
    const Span a = slopeSpan(across);
    const Span b = slopeSpan(down);
    TiltLattice t;
    t.step = kSampleWaves / extent;
    const double margin = kLobeWaves / extent;
    const int period = static_cast<int>(std::ceil(1 / t.step));
    const auto lay = [&](const Span& slopes, double& start, int& count) {
        const double low = slopes.low - margin;
        const double high = slopes.high + margin;
        count = std::min(static_cast<int>(std::ceil((high - low) / t.step)) + 1, period);
        start = 0.5 * (low + high) - 0.5 * (count - 1) * t.step;
    };
    // Through the centre the slopes come in opposite pairs: a lattice on tilt 0, from -k to k samples,
    // has its own mirror image, and b from 0 holds every value.
    const auto reach = [&](const Span& slopes) {
        return static_cast<int>(std::ceil(std::max(margin - slopes.low, slopes.high + margin) / t.step));
    };
    const int aReach = reach(a);
    const int bReach = reach(b);
    if (turned && 2 * aReach + 1 < period && 2 * bReach + 1 < period) {
        t.turned = true;
        t.mirrored = mirrored;
        t.aLow = mirrored ? 0 : -aReach * t.step;
        t.columns = mirrored ? aReach + 1 : 2 * aReach + 1;
        t.bLow = 0;
        t.rows = bReach + 1;
        return t;
    }
    lay(a, t.aLow, t.columns);
    lay(b, t.bLow, t.rows);
    if (mirrored && t.columns < period) {
        t.aLow = 0;
        t.columns = (t.columns + 1) / 2 + 1;
        t.mirrored = true;
    }
    return t;
}

// exp(2 pi i t (k - centre)) for k = 0..count-1 and each of the tilts t = low + m step, element (k, m) at
// k tilts + m: each phase stepped from the last by a product, all tilts side by side.
void phaseTable(double low, double step, int tilts, int count, double centre, std::vector<double>& re,
                std::vector<double>& im) {
    const auto T = static_cast<std::size_t>(tilts);
    re.resize(static_cast<std::size_t>(count) * T);
    im.resize(re.size());
    std::vector<double> stepRe(T), stepIm(T);
    for (std::size_t m = 0; m < T; ++m) {
        const double t = low + static_cast<double>(m) * step;
        stepRe[m] = std::cos(kTwoPi * t);
        stepIm[m] = std::sin(kTwoPi * t);
        re[m] = std::cos(kTwoPi * t * -centre);
        im[m] = std::sin(kTwoPi * t * -centre);
    }
    for (std::size_t k = 1; k < static_cast<std::size_t>(count); ++k) {
        const double* lastRe = &re[(k - 1) * T];
        const double* lastIm = &im[(k - 1) * T];
        double* nextRe = &re[k * T];
        double* nextIm = &im[k * T];
        for (std::size_t m = 0; m < T; ++m) {
            nextRe[m] = lastRe[m] * stepRe[m] - lastIm[m] * stepIm[m];
            nextIm[m] = lastRe[m] * stepIm[m] + lastIm[m] * stepRe[m];
        }
    }
}

// |F|^2 on the lattice of tilts, element (v, u) at v columns + u: the sums over each row for every a
// first, then the rows for every b; the innermost loops run over the tilts, each independent of the last.
std::vector<double> sampledIntensity(const PupilField& f, const TiltLattice& t) {
    const auto R = static_cast<std::size_t>(f.rows);
    const auto C = static_cast<std::size_t>(f.columns);
    const auto U = static_cast<std::size_t>(t.columns);
    const auto V = static_cast<std::size_t>(t.rows);
    std::vector<double> phaseRe, phaseIm;
    phaseTable(t.aLow, t.step, t.columns, f.columns, (f.columns - 1) / 2.0, phaseRe, phaseIm);
    std::vector<double> rowRe(R * U, 0.0), rowIm(R * U, 0.0);
    for (std::size_t i = 0; i < R; ++i) {
        double* sumRe = &rowRe[i * U];
        double* sumIm = &rowIm[i * U];
        for (std::size_t j = 0; j < C; ++j) {
            if (!f.lit[i * C + j])
                continue;
            const double pr = f.re[i * C + j];
            const double pi = f.im[i * C + j];
            const double* zr = &phaseRe[j * U];
            const double* zi = &phaseIm[j * U];
            for (std::size_t u = 0; u < U; ++u) {
                sumRe[u] += pr * zr[u] - pi * zi[u];
                sumIm[u] += pr * zi[u] + pi * zr[u];
            }
        }
    }
    phaseTable(t.bLow, t.step, t.rows, f.rows, (f.rows - 1) / 2.0, phaseRe, phaseIm);
    // Element (u, v) at u rows + v while the rows add up, b being the longer run.
    std::vector<double> re(U * V, 0.0), im(U * V, 0.0);
    for (std::size_t i = 0; i < R; ++i) {
        const double* yr = &phaseRe[i * V];
        const double* yi = &phaseIm[i * V];
        for (std::size_t u = 0; u < U; ++u) {
            const double xr = rowRe[i * U + u];
            const double xi = rowIm[i * U + u];
            double* sr = &re[u * V];
            double* si = &im[u * V];
            for (std::size_t v = 0; v < V; ++v) {
                sr[v] += xr * yr[v] - xi * yi[v];
                si[v] += xr * yi[v] + xi * yr[v];
            }
        }
    }
    std::vector<double> intensity(V * U);
    for (std::size_t u = 0; u < U; ++u)
        for (std::size_t v = 0; v < V; ++v)
            intensity[v * U + u] = re[u * V + v] * re[u * V + v] + im[u * V + v] * im[u * V + v];
    return intensity;
}

// The local tops of the sampled intensity that may hold the peak, brightest first.
std::vector<Start> brightestTops(const PupilField& f, const TiltLattice& t) {
    const std::vector<double> intensity = sampledIntensity(f, t);
    const int U = t.columns;
    const int V = t.rows;
    const auto at = [&](int v, int u) {
        if (v < 0 && t.turned) {
            v = -v;
            u = t.mirrored ? -u : U - 1 - u;
        }
        if (u < 0 && t.mirrored)
            u = -u;
        return u < 0 || u >= U || v < 0 || v >= V
                   ? 0.0
                   : intensity[static_cast<std::size_t>(v) * static_cast<std::size_t>(U) +
                               static_cast<std::size_t>(u)];
    };
    const double brightest = *std::max_element(intensity.begin(), intensity.end());
    std::vector<Start> tops;
    for (int v = 0; v < V; ++v)
        for (int u = 0; u < U; ++u) {
            const double value = at(v, u);
            // A sample half a lobe from its top keeps about half its height.
            if (!(value > 0) || value < 0.5 * kStartShare * brightest)
                continue;
            bool top = true;
            for (int dv = -1; dv <= 1 && top; ++dv)
                for (int du = -1; du <= 1 && top; ++du)
                    top = (dv == 0 && du == 0) || at(v + dv, u + du) <= value;
            if (!top)
                continue;
            const auto [du, gainA] = parabolaTop(at(v, u - 1), value, at(v, u + 1));
            const auto [dv, gainB] = parabolaTop(at(v - 1, u), value, at(v + 1, u));
            tops.push_back(
                {value * std::exp(gainA + gainB), t.aLow + (u + du) * t.step, t.bLow + (v + dv) * t.step});
        }
    std::sort(tops.begin(), tops.end(),
              [](const Start& x, const Start& y) { return x.estimate > y.estimate; });
    if (tops.size() > static_cast<std::size_t>(kMaxStarts))
        tops.resize(static_cast<std::size_t>(kMaxStarts));
    return tops;
}

} // namespace

double tiltFreeStrehl(std::span<const PupilPhaseCell> cells) {
    if (cells.empty())
        return 0;
    int firstRow = INT_MAX, lastRow = INT_MIN, firstColumn = INT_MAX, lastColumn = INT_MIN;
    for (const PupilPhaseCell& c : cells) {
        firstRow = std::min(firstRow, c.row);
        lastRow = std::max(lastRow, c.row);
        firstColumn = std::min(firstColumn, c.column);
        lastColumn = std::max(lastColumn, c.column);
    }
    PupilField field;
    field.rows = lastRow - firstRow + 1;
    field.columns = lastColumn - firstColumn + 1;
    field.re.assign(static_cast<std::size_t>(field.rows) * static_cast<std::size_t>(field.columns), 0.0);
    field.im.assign(field.re.size(), 0.0);
    field.waves.assign(field.re.size(), 0.0);
    field.lit.assign(field.re.size(), 0);
    for (const PupilPhaseCell& c : cells) {
        const std::size_t k = field.at(c.row - firstRow, c.column - firstColumn);
        const auto [re, im] = unitPhasor(c.waves);
        field.re[k] += re;
        field.im[k] += im;
        field.waves[k] = c.waves;
        field.lit[k] = 1;
    }

    const int extent = std::max(field.rows, field.columns);
    TiltEvaluator evaluator(field);
    // The search starts from the chief ray's image point: on axis often the peak itself, but not where
    // the point spread function is brightest on a ring about it (a wave of defocus or more).
    double best = evaluator.at(0, 0).value;
    if (!std::isfinite(best))
        return best;
    const TiltLattice tilts =
        tiltsOfTheRays(field, extent, mirrorSymmetric(field, false), mirrorSymmetric(field, true));
    // With every sign of a and b alike and a and b interchangeable (a round pupil on axis), a top whose
    // mirror image across the diagonal has been climbed leads to the same height.
    const bool twins = tilts.mirrored && tilts.turned && transposeSymmetric(field);
    std::vector<Start> climbed;
    for (const Start& start : brightestTops(field, tilts)) {
        if (start.estimate < kStartShare * best)
            break;
        const auto twin = [&](const Start& c) {
            return std::abs(std::abs(c.a) - std::abs(start.b)) < 0.5 * tilts.step &&
                   std::abs(std::abs(c.b) - std::abs(start.a)) < 0.5 * tilts.step;
        };
        if (twins && std::any_of(climbed.begin(), climbed.end(), twin))
            continue;
        best = std::max(best, climb(evaluator, start.a, start.b, tilts.step, extent));
        climbed.push_back(start);
    }
    const double n = static_cast<double>(cells.size());
    return best / (n * n);
}

} // namespace orvex::wavefront
