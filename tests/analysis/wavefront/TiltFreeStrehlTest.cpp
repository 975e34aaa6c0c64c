#include "analysis/wavefront/TiltFreeStrehl.h"
#include "analysis/geometric/AberrationDesigns.h"
#include "analysis/wavefront/FieldQualitySweep.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/OpdStatistics.h"
#include "analysis/wavefront/QualitySweep.h"
#include "analysis/wavefront/WavefrontQuality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

using namespace orvex;
using namespace orvex::wavefront;

namespace {

using Complex = std::complex<double>;

// The test's own peak search: |mean of exp(2 pi i (W + a x + b y))|^2 on a plain grid of tilts a quarter
// wave across the pupil apart, out to `reachWaves` either way, then a compass search that halves its step
// from the five brightest grid points. Returns the peak and where it lies, in waves across the pupil.
struct Peak {
    double strehl = 0;
    double tiltXWaves = 0;
    double tiltYWaves = 0;
};

Peak bruteForcePeak(const std::vector<PupilPhaseCell>& cells, double reachWaves = 8, int starts = 5) {
    int rows = 0;
    for (const PupilPhaseCell& c : cells)
        rows = std::max({rows, c.row + 1, c.column + 1});
    const double across = rows; // cells across the lattice
    std::vector<Complex> phasor;
    for (const PupilPhaseCell& c : cells)
        phasor.push_back(std::polar(1.0, 2 * M_PI * c.waves));
    const double n = static_cast<double>(cells.size());
    auto at = [&](double tx, double ty) {
        Complex sum = 0;
        for (std::size_t k = 0; k < cells.size(); ++k)
            sum +=
                phasor[k] * std::polar(1.0, 2 * M_PI * (tx * cells[k].column + ty * cells[k].row) / across);
        return std::norm(sum) / (n * n);
    };
    // The grid: the sums over each row for every X tilt first, then the rows for every Y tilt.
    const double step = 0.25;
    const int reach = static_cast<int>(reachWaves / step);
    const int count = 2 * reach + 1;
    std::vector<Complex> rowSums(static_cast<std::size_t>(count * rows), 0.0);
    for (int u = 0; u < count; ++u) {
        const double tx = (u - reach) * step;
        for (std::size_t k = 0; k < cells.size(); ++k)
            rowSums[static_cast<std::size_t>(u * rows + cells[k].row)] +=
                phasor[k] * std::polar(1.0, 2 * M_PI * tx * cells[k].column / across);
    }
    struct Start {
        double value, tx, ty;
    };
    std::vector<Start> grid;
    for (int u = 0; u < count; ++u)
        for (int v = 0; v < count; ++v) {
            const double ty = (v - reach) * step;
            Complex sum = 0;
            for (int i = 0; i < rows; ++i)
                sum += rowSums[static_cast<std::size_t>(u * rows + i)] *
                       std::polar(1.0, 2 * M_PI * ty * i / across);
            grid.push_back({std::norm(sum) / (n * n), (u - reach) * step, ty});
        }
    std::partial_sort(grid.begin(), grid.begin() + starts, grid.end(),
                      [](const Start& x, const Start& y) { return x.value > y.value; });
    Peak best;
    for (int s = 0; s < starts; ++s) {
        double tx = grid[static_cast<std::size_t>(s)].tx, ty = grid[static_cast<std::size_t>(s)].ty;
        double value = at(tx, ty);
        for (double h = step; h > 1e-5;) {
            double bx = tx, by = ty, bv = value;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const double v = at(tx + dx * h, ty + dy * h);
                    if (v > bv) {
                        bv = v;
                        bx = tx + dx * h;
                        by = ty + dy * h;
                    }
                }
            if (bv > value) {
                tx = bx;
                ty = by;
                value = bv;
            } else {
                h /= 2;
            }
        }
        if (value > best.strehl)
            best = {value, tx, ty};
    }
    return best;
}

// The mean phasor at tilt 0: the Strehl ratio against the chief ray's image point.
double untilted(const std::vector<PupilPhaseCell>& cells) {
    Complex sum = 0;
    for (const PupilPhaseCell& c : cells)
        sum += std::polar(1.0, 2 * M_PI * c.waves);
    return std::norm(sum) / (static_cast<double>(cells.size()) * static_cast<double>(cells.size()));
}

// A disc of `half` cells per radius with W(x, y) from `w`, x and y in units of the radius.
template <class Wavefront>
std::vector<PupilPhaseCell> disc(int half, int rowOffset, int columnOffset, Wavefront w) {
    std::vector<PupilPhaseCell> cells;
    for (int i = 0; i < 2 * half; ++i)
        for (int j = 0; j < 2 * half; ++j) {
            const double y = (half - 0.5 - i) / half;
            const double x = (j + 0.5 - half) / half;
            if (x * x + y * y <= 1)
                cells.push_back({i + rowOffset, j + columnOffset, w(x, y)});
        }
    return cells;
}

} // namespace

// A shifted image is no aberration: a pure tilt of any size reads 1, and coma reads the same with any tilt
// added and wherever it sits on the lattice; rotationally symmetric wavefronts peak on the chief ray.
TEST(TiltFreeStrehl, IgnoresTiltAndTheLatticePositionAndFindsThePeak) {
    const auto tilt = [](double tx, double ty) {
        return [=](double x, double y) { return tx * x + ty * y; };
    };
    for (const auto& [tx, ty] : {std::pair{0.37, -1.3}, {3.71, 2.2}, {-0.05, 0.0}, {12.4, -7.9}})
        EXPECT_NEAR(tiltFreeStrehl(disc(16, 0, 0, tilt(tx, ty))), 1, 1e-9) << tx << " " << ty;

    struct Case {
        const char* what;
        double coma;   // W131 (x^2 + y^2) y, waves
        double astig;  // W222 y^2
        double sphere; // W040 rho^4
    };
    const Case cases[] = {
        {"a little coma", 0.37, 0, 0},
        {"a wave of coma", 1.1, 0, 0},
        {"coma with astigmatism", 0.6, 0.4, 0},
        {"coma, astigmatism and spherical", 2.5, 1.2, 0.8},
    };
    for (const Case& c : cases) {
        const auto aberration = [&](double x, double y) {
            const double r2 = x * x + y * y;
            return c.coma * r2 * y + c.astig * y * y + c.sphere * r2 * r2;
        };
        const std::vector<PupilPhaseCell> cells = disc(16, 0, 0, aberration);
        const double strehl = tiltFreeStrehl(cells);
        const Peak own = bruteForcePeak(cells);
        EXPECT_NEAR(strehl, own.strehl, 1e-6) << c.what;
        EXPECT_GT(strehl, untilted(cells) - 1e-12) << c.what;
        for (const auto& [tx, ty, row, column] :
             {std::tuple{0.8, -0.3, 0, 0}, {-2.6, 4.1, 7, 3}, {0.0, 0.0, 21, 40}}) {
            const auto tilted = [&](double x, double y) { return aberration(x, y) + tx * x + ty * y; };
            EXPECT_NEAR(tiltFreeStrehl(disc(16, row, column, tilted)), strehl, 1e-7) << c.what << " " << tx;
        }
    }

    for (const double sphere : {0.1, 0.25, -0.3}) {
        const std::vector<PupilPhaseCell> cells =
            disc(32, 0, 0, [&](double x, double y) { return sphere * std::pow(x * x + y * y, 2); });
        EXPECT_NEAR(tiltFreeStrehl(cells), untilted(cells), 1e-12) << sphere;
    }
    EXPECT_EQ(tiltFreeStrehl({}), 0);
    const PupilPhaseCell one{3, 5, 0.2718};
    EXPECT_NEAR(tiltFreeStrehl({&one, 1}), 1, 1e-15);
}

// A wavefront symmetric through the pupil's centre, as on axis, peaks on the chief ray only where the
// centre is the brightest point: a wave of defocus or more leaves it dark and the peak on a ring about it,
// astigmatism on a line or a cross. Its value is the peak wherever it lies, the same wherever the pupil
// sits on the lattice, and never below the centre's.
TEST(TiltFreeStrehl, OnAxisTooTheValueIsThePeak) {
    struct Case {
        const char* what;
        double focus;  // W020 rho^2, waves
        double sphere; // W040 rho^4
        double astig;  // W222 (y^2 - x^2)
        double skew;   // astigmatism at 45 degrees, x y: no mirror line along a lattice axis
        bool dark;     // the centre is not the brightest point
    };
    const Case cases[] = {
        {"a wave of defocus", 1, 0, 0, 0, true},
        {"two waves of defocus", -2, 0, 0, 0, true},
        {"a wave and a half of spherical, balanced", -1.5, 1.5, 0, 0, false},
        {"spherical at the paraxial focus", 0, 0.8, 0, 0, true},
        {"astigmatism", 0, 0, 1.2, 0, true},
        {"skew astigmatism", 0, 0, 0, 2.4, true},
        {"skew astigmatism with defocus", 0.7, 0, 0, 1.9, true},
    };
    for (const Case& c : cases) {
        const auto wavefront = [&](double x, double y) {
            const double r2 = x * x + y * y;
            return c.focus * r2 + c.sphere * r2 * r2 + c.astig * (y * y - x * x) + c.skew * x * y;
        };
        const std::vector<PupilPhaseCell> cells = disc(16, 0, 0, wavefront);
        const double strehl = tiltFreeStrehl(cells);
        EXPECT_NEAR(strehl, bruteForcePeak(cells, 12).strehl, 1e-6) << c.what;
        EXPECT_GT(strehl, untilted(cells) + (c.dark ? 1e-4 : -1e-12)) << c.what;
        EXPECT_NEAR(tiltFreeStrehl(disc(16, 5, 30, wavefront)), strehl, 1e-7) << c.what;
    }
}

// Mixed aberrations of up to a few waves, where the PSF breaks into lobes of like height: the peak is
// the highest of them, as the test's own search finds it.
TEST(TiltFreeStrehl, FindsTheHighestOfManyLobes) {
    std::uint32_t state = 12345;
    const auto uniform = [&state](double lo, double hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * (state >> 8) / 16777216.0;
    };
    for (int k = 0; k < 40; ++k) {
        const double coma = uniform(-3, 3), astig = uniform(-2, 2), trefoil = uniform(-2, 2);
        const double sphere = uniform(-1.5, 1.5), focus = uniform(-1.5, 1.5), comaX = uniform(-1, 1);
        const std::vector<PupilPhaseCell> cells = disc(16, 0, 0, [&](double x, double y) {
            const double r2 = x * x + y * y;
            return coma * r2 * y + comaX * r2 * x + astig * (y * y - x * x) +
                   trefoil * (3 * x * x * y - y * y * y) + sphere * r2 * r2 + focus * r2;
        });
        EXPECT_NEAR(tiltFreeStrehl(cells), bruteForcePeak(cells, 12).strehl, 1e-6) << k;
    }
}

namespace {

// The cells of the wavefront map's statistics and of a quality sample, as the windows trace them.
std::vector<PupilPhaseCell> cellsWithData(const OpdGrid& grid, bool marked) {
    std::vector<PupilPhaseCell> cells;
    for (int i = 0; i < grid.rows(); ++i)
        for (int j = 0; j < grid.rows(); ++j)
            if (marked ? grid.hasOpd(i, j) : grid.opd(i, j) != 0)
                cells.push_back({i, j, grid.opd(i, j)});
    return cells;
}

} // namespace

// Off axis the wavefront map and every sample of a quality sweep read the peak of their own cells' point
// spread function, wherever the image has moved: the Newtonian's coma at 0.05 to 0.2 degrees, the triplet
// at 14 and 20 degrees.
TEST(TiltFreeStrehl, WavefrontMapAndQualitySweepReadThePeakOfTheirCells) {
    struct Case {
        const char* design;
        float fullField;          // the sweep's full field, degrees
        std::vector<int> samples; // the sweep samples checked, 1..21 (field (k - 1) / 20 of the full field)
    };
    const Case cases[] = {{"Newtonian", 0.2f, {6, 11, 21}}, {"CookeTriplet", 20, {15, 21}}};
    for (const Case& c : cases) {
        auto ws = test::referenceDesign(c.design);
        LensSystem lens = ws->lens;
        lens.FieldY4 = c.fullField;
        lens.FieldX4 = 0;
        FieldSweepSettings settings;
        settings.imageDistanceMm = ws->paraxial.Bfl;
        SilentProgress progress;
        const QualitySweep sweep =
            sweepQualityVersusField(lens, ws->paraxial, settings, QualityQuantity::Strehl, progress);
        for (const int k : c.samples) {
            QualitySample sample = fieldSweepSample(lens, QualityQuantity::Strehl, k);
            const double degrees = sample.fieldAngleYRad * 180 / M_PI;
            sample.wavelengthMm = opdWavelengthMm(lens, 1);
            sample.imageDistanceMm = static_cast<float>(settings.imageDistanceMm);
            OpdGrid grid;
            EvaluateWavefrontQuality(lens, ws->paraxial, lens.IndexWL1, sample, grid);
            const std::vector<PupilPhaseCell> cells = cellsWithData(grid, true);
            const double own = bruteForcePeak(cells).strehl;
            EXPECT_NEAR(sweep.results[static_cast<std::size_t>(k)], own, 1e-4) << c.design << " " << degrees;
            EXPECT_GT(own, untilted(cells) + 0.005) << c.design << " " << degrees; // the shift did count

            for (const int half : {16, 32}) {
                OpdGridSettings map;
                map.gridHalf = half;
                map.wavelengthMm = opdWavelengthMm(lens, 1);
                map.fieldY = degrees;
                map.imageDistanceMm = ws->paraxial.Bfl;
                TraceOpdGrid(lens, ws->paraxial, opdWorkIndices(lens, 1), map, grid, progress);
                const OpdStatistics s = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
                EXPECT_NEAR(s.strehl, bruteForcePeak(cellsWithData(grid, false)).strehl, 1e-4)
                    << c.design << " " << degrees << " " << 2 * half;
            }
        }
    }
}

// The triplet's wavefront map, at the window's first grid, reads its point spread function's peak as a
// pupil of 256 x 256 cells gives it.
TEST(TiltFreeStrehl, TripletMapAgreesWithTheConvergedPeak) {
    auto ws = test::referenceDesign("CookeTriplet");
    for (const double degrees : {14.0, 20.0}) {
        double strehl[2] = {};
        for (const int k : {0, 1}) {
            OpdGridSettings map;
            map.gridHalf = k == 0 ? 16 : 128;
            map.wavelengthMm = opdWavelengthMm(ws->lens, 1);
            map.fieldY = degrees;
            map.imageDistanceMm = ws->paraxial.Bfl;
            OpdGrid grid;
            SilentProgress progress;
            TraceOpdGrid(ws->lens, ws->paraxial, opdWorkIndices(ws->lens, 1), map, grid, progress);
            strehl[k] = k == 0 ? computeOpdStatistics(grid, OneSignedMap::ShiftToZero).strehl
                               : bruteForcePeak(cellsWithData(grid, false), 8, 1).strehl;
        }
        EXPECT_NEAR(strehl[0], strehl[1], 0.01) << degrees;
    }
}
