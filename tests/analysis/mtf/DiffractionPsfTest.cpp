#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/mtf/ImagePlaneHuygens.h"
#include "analysis/mtf/PsfPictures.h"
#include "analysis/wavefront/WavefrontDesigns.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace orvex;
using namespace orvex::mtf;
using namespace orvex::wavefront_designs;

namespace {

// The f/5 paraboloid: 1000 mm vertex radius, 100 mm beam, focus 500 mm in front of it.
constexpr double kRadius = 1000;
constexpr double kBeam = 50;

LensSystem paraboloid() {
    return concaveMirror(kRadius, -1, kBeam);
}

ParaxialData paraboloidParaxial() {
    ParaxialData p = mirrorParaxial(kRadius);
    p.FNumber = 5;
    return p;
}

PsfRun runParaboloid(const LensSystem& lens, int gridHalf, double fieldDegrees = 0) {
    PsfRunSettings s;
    s.gridHalf = gridHalf;
    s.wavelengthMm = kWavelengthUm / 1000.0;
    s.fieldY = fieldDegrees;
    s.imageDistanceMm = -kRadius / 2;
    PsfWork work;
    SilentProgress progress;
    return ComputeDiffractionPsf(lens, paraboloidParaxial(), lens.IndexWL1, nullptr, s, work, progress);
}

struct Peak {
    int i = 0;
    int j = 0;
};

Peak peakOf(const PsfMap& map) {
    Peak p;
    for (int i = 0; i < map.size; ++i)
        for (int j = 0; j < map.size; ++j)
            if (map.at(i, j) > map.at(p.i, p.j))
                p = {i, j};
    return p;
}

} // namespace

TEST(ComputeDiffractionPsf, PupilBlockSitsInTheMiddleWithBothSubscriptsReversed) {
    struct Case {
        int gridHalf;
        int N;
        int first; // first element of the block
    };
    for (const Case c : {Case{16, 128, 48}, Case{32, 256, 96}, Case{64, 256, 64}, Case{128, 256, 0}}) {
        EXPECT_EQ(psfTransformSize(2 * c.gridHalf, PsfTransformSize::ByGrid), c.N);
        wavefront::OpdGrid grid;
        wavefront::layoutPupilLattice(grid, kBeam, c.gridHalf,
                                      wavefront::LatticeRounding::SinglePrecisionSteps);
        const int n = grid.rows();
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                grid.opd(a, b) = 0.25; // sin 1, cos 0
                grid.markOpd(a, b);
            }
        grid.opd(c.gridHalf, 0) = 0.125;      // the leftmost lit cell of the middle row
        grid.opd(c.gridHalf, c.gridHalf) = 0; // a traced cell of no aberration is still clear aperture
        ComplexField field;
        placePupilFunction(grid, kBeam, c.N, field);
        const int last = c.first + n - 1;
        int lit = 0;
        for (int i = 0; i < c.N; ++i)
            for (int j = 0; j < c.N; ++j)
                if (field.Re(i, j) != 0 || field.Im(i, j) != 0) {
                    ++lit;
                    EXPECT_TRUE(i >= c.first && i <= last && j >= c.first && j <= last) << i << "," << j;
                }
        EXPECT_GT(lit, 0.75 * n * n);
        EXPECT_LT(lit, 0.80 * n * n); // the corners outside the beam stay dark
        EXPECT_NEAR(field.Re(last - c.gridHalf, last), std::sin(M_PI / 4), 1e-12);
        EXPECT_NEAR(field.Im(last - c.gridHalf, last), std::cos(M_PI / 4), 1e-12);
        EXPECT_EQ(field.Re(last - c.gridHalf, last - c.gridHalf), 0);
        EXPECT_EQ(field.Im(last - c.gridHalf, last - c.gridHalf), 1);
    }
}

TEST(ComputeDiffractionPsf, ZeroFrequencyLandsInTheCentre) {
    ComplexField field;
    field.reset(8);
    field.Re(0, 0) = 3;
    field.Im(0, 0) = 4;
    PsfMap map;
    centredIntensity(field, map);
    EXPECT_EQ(map.at(4, 4), 25);
    EXPECT_EQ(map.at(0, 0), 0);
}

TEST(ComputeDiffractionPsf, PerfectParaboloidGivesTheAiryPattern) {
    const PsfRun run = runParaboloid(paraboloid(), 32);
    EXPECT_NEAR(run.strehl, 1, 1e-3);
    EXPECT_LT(run.rms, 1e-3);
    ASSERT_EQ(run.map.size, 256);
    const Peak peak = peakOf(run.map);
    EXPECT_EQ(peak.i, 128);
    EXPECT_EQ(peak.j, 128);
    // The first dark ring at 1.22 lambda F, a sample being lambda F / 4: sample 5 within one.
    int minimum = 1;
    while (run.map.at(128, 128 + minimum + 1) < run.map.at(128, 128 + minimum))
        ++minimum;
    EXPECT_NEAR(minimum, 5, 1);
    EXPECT_NEAR(run.map.at(128, 128 + minimum), run.map.at(128 + minimum, 128), 1e-6 * run.map.at(128, 128));
    const PsfSampling sampling = psfSampling(
        kWavelengthUm / 1000.0, imageSpaceNA(paraboloid(), paraboloidParaxial(), paraboloid().IndexWL1),
        run.gridCount, run.map.size);
    EXPECT_NEAR(sampling.samplePitchMm, kWavelengthUm / 1000.0 * 5 / 4, 1e-12);
}

TEST(ComputeDiffractionPsf, FieldTiltIsReferredToTheChiefRay) {
    // A hundredth of a degree tilts the incoming wave by about 16 waves over the beam; referred to the
    // chief ray's image point the PSF stays centred and nearly perfect.
    const PsfRun run = runParaboloid(paraboloid(), 32, 0.01);
    EXPECT_GT(run.strehl, 0.95);
    const Peak peak = peakOf(run.map);
    EXPECT_NEAR(peak.i, 128, 1);
    EXPECT_NEAR(peak.j, 128, 1);
}

TEST(ComputeDiffractionPsf, StrehlIsThePeakAgainstThePerfectPupilsPeak) {
    // A sphere 1.5 degrees off axis: spherical aberration and coma move the peak off the chief ray.
    const LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    PsfRunSettings s;
    s.gridHalf = 32;
    s.wavelengthMm = kWavelengthUm / 1000.0;
    s.fieldY = 0.15;
    s.imageDistanceMm = -kRadius / 2 + 0.35;
    PsfWork work;
    SilentProgress progress;
    const PsfRun run =
        ComputeDiffractionPsf(lens, paraboloidParaxial(), lens.IndexWL1, nullptr, s, work, progress);
    ASSERT_EQ(run.map.size, 256);
    // The image samples near the centre summed directly from the pupil cells, each of amplitude 1.
    const int N = run.map.size;
    const int n = run.gridCount;
    const int off = (N - n) / 2;
    double lit = 0;
    double peak = 0;
    for (int p = -12; p <= 12; ++p)
        for (int q = -12; q <= 12; ++q) {
            double re = 0, im = 0;
            lit = 0;
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) {
                    const double W = work.grid.opd(a, b);
                    const double X = work.grid.pupilX(a, b), Y = work.grid.pupilY(a, b);
                    if (W == 0 || X * X + Y * Y > kBeam * kBeam)
                        continue;
                    const double phase =
                        2 * M_PI * (W + (p * (N - 1 - off - a) + q * (N - 1 - off - b)) / double(N));
                    re += std::cos(phase);
                    im += std::sin(phase);
                    ++lit;
                }
            peak = std::max(peak, re * re + im * im);
        }
    const double ratio = peak / (lit * lit);
    EXPECT_LT(ratio, 0.6);
    EXPECT_GT(ratio, 0.05);
    EXPECT_NEAR(run.strehl, ratio, 0.01);
    // The estimate from the RMS is far from it.
    EXPECT_GT(std::abs(std::exp(-std::pow(2 * M_PI * run.rms, 2)) - ratio), 0.05);
}

TEST(ComputeDiffractionPsf, BlockedPupilIsAnError) {
    LensSystem lens = paraboloid();
    lens.SemiDiam[1] = 1; // far inside the beam
    EXPECT_THROW(runParaboloid(lens, 16), DivisionByZeroError);
}

TEST(PolychromaticSet, SixWavelengthsAroundTheDesignWavelength) {
    LensSystem lens;
    lens.WLCount = 3;
    lens.WL[1] = 0.5876f;
    lens.WL[2] = 0.4861f;
    lens.WL[3] = 0.6563f;
    const PolychromaticSet set = polychromaticWavelengths(lens);
    const double expected[] = {0, 0.4861, 0.52014, 0.55418, 0.5876, 0.62226, 0.6563};
    for (int j = 1; j <= 6; ++j)
        EXPECT_NEAR(set.wavelengthUm[static_cast<std::size_t>(j)], expected[j], 1e-6) << j;
    EXPECT_EQ(set.k, 4);
}

TEST(PolychromaticSet, WeightsRiseLinearlyFromTheEndsToTheDesignWavelength) {
    // Shortest 0.4 (weight 0.5), longest 0.9 (weight 0.2), WL(1) at element k with weight 0.7.
    const double expected[7][7] = {
        {},
        {0, 0.5, 0.84, 0.68, 0.52, 0.36, 0.2},
        {0, 0.5, 1, 0.8, 0.6, 0.4, 0.2},
        {0, 0.5, 0.75, 1, 0.2 + 0.8 * 2 / 3, 0.2 + 0.8 / 3, 0.2},
        {0, 0.5, 0.5 + 0.5 / 3, 0.5 + 1.0 / 3, 1, 0.6, 0.2},
        {0, 0.5, 0.625, 0.75, 0.875, 1, 0.2},
        {0, 0.5, 0.6, 0.7, 0.8, 0.9, 1}, // WL(1) the longest: w(6) ends as 1
    };
    for (int k = 1; k <= 6; ++k) {
        LensSystem lens;
        lens.WLCount = 3;
        lens.WL[1] = static_cast<float>(0.4 + (k - 1) * 0.1);
        lens.WL[2] = 0.4f;
        lens.WL[3] = 0.9f;
        lens.WLWeight[1] = 0.7f;
        lens.WLWeight[2] = 0.5f;
        lens.WLWeight[3] = 0.2f;
        const PolychromaticSet set = polychromaticWavelengths(lens);
        EXPECT_EQ(set.k, k);
        EXPECT_FLOAT_EQ(static_cast<float>(set.wavelengthUm[static_cast<std::size_t>(k)]), lens.WL[1]);
        for (int j = 1; j <= 6; ++j)
            EXPECT_NEAR(set.weight[static_cast<std::size_t>(j)], expected[k][j], 1e-6)
                << "k " << k << " j " << j;
    }
}

TEST(DiffractionPsfUpdate, MixOfOneWavelengthEqualsItsPsf) {
    const LensSystem lens = paraboloid();
    glass::GlassRegisters environment;
    DiffractionPsfSettings s;
    s.gridHalf = 16;
    s.imageDistanceMm = -kRadius / 2;
    PsfWork work;
    SilentProgress progress;
    const DiffractionPsfResult single =
        computeDiffractionPsfUpdate(lens, paraboloidParaxial(), environment, s, work, progress);
    s.polychromatic = true;
    const DiffractionPsfResult mix =
        computeDiffractionPsfUpdate(lens, paraboloidParaxial(), environment, s, work, progress);
    ASSERT_TRUE(single.valid) << single.status;
    ASSERT_TRUE(mix.valid) << mix.status;
    ASSERT_EQ(mix.map.size, single.map.size);
    for (std::size_t c = 0; c < single.map.value.size(); ++c)
        ASSERT_NEAR(mix.map.value[c], single.map.value[c], 1e-9 * single.range.peak) << c;
    EXPECT_NEAR(mix.strehl, single.strehl, 1e-12);
    EXPECT_DOUBLE_EQ(mix.sampling.samplePitchMm, single.sampling.samplePitchMm);
}

TEST(DiffractionPsfUpdate, StopBetweenWavelengthsLeavesNoPicture) {
    const LensSystem lens = paraboloid();
    DiffractionPsfSettings s;
    s.gridHalf = 16;
    s.polychromatic = true;
    s.imageDistanceMm = -kRadius / 2;
    PsfWork work;
    SilentProgress progress;
    progress.requestStop();
    const DiffractionPsfResult r =
        computeDiffractionPsfUpdate(lens, paraboloidParaxial(), glass::GlassRegisters(), s, work, progress);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.status, kPsfStoppedText);
    EXPECT_TRUE(r.map.value.empty());
}

TEST(DiffractionPsfUpdate, UnknownGlassNamesItsSurface) {
    LensSystem lens = paraboloid();
    lens.Medium[1] = MediumCode::Schott;
    lens.GlassSchott[1] = "NO-SUCH-GLASS";
    EXPECT_THROW(IndicesAtWavelength(lens, glass::GlassRegisters(), 0.55f), GlassNotFoundError);
    DiffractionPsfSettings s;
    s.gridHalf = 16;
    s.polychromatic = true;
    s.imageDistanceMm = -kRadius / 2;
    PsfWork work;
    SilentProgress progress;
    const DiffractionPsfResult r =
        computeDiffractionPsfUpdate(lens, paraboloidParaxial(), glass::GlassRegisters(), s, work, progress);
    EXPECT_FALSE(r.valid);
    EXPECT_NE(r.status.find("surface 1"), std::string::npos) << r.status;
}

TEST(PsfSampling, PitchAndPatchFollowTheGrid) {
    LensSystem lens;
    ParaxialData f10;
    f10.FNumber = 10;
    const double na = imageSpaceNA(lens, f10, lens.IndexWL1);
    EXPECT_DOUBLE_EQ(na, 0.05);
    const PsfSampling grid64 = psfSampling(0.0005, na, 64, 256);
    EXPECT_NEAR(grid64.samplePitchMm, 0.00125, 1e-15);
    EXPECT_NEAR(grid64.patchSizeMm, 0.32, 1e-14);
    EXPECT_EQ(psfPatchText(grid64.patchSizeMm), "patch size:0.3200x0.3200");
    const PsfSampling grid32 = psfSampling(0.0005, na, 32, 128);
    EXPECT_NEAR(grid32.samplePitchMm, 0.0005 / (2 * na) * 32 / 128, 1e-15);
    EXPECT_NEAR(grid32.patchSizeMm, 0.16, 1e-14);
    EXPECT_THROW(psfSampling(0.0005, 0, 64, 256), DivisionByZeroError);
}

TEST(PsfSampling, FiniteObjectTakesTheMarginalRaysImageSideAngle) {
    // Object 2000 mm in front of the f/5 mirror: image about 666.7 mm away, |sin U'| about 50 / 666.7.
    LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    lens.ObjectDistance = 2000;
    EXPECT_NEAR(imageSpaceNA(lens, ParaxialData(), lens.IndexWL1), 0.075, 2e-3);
}

TEST(ResamplePsf, MovesSamplesToTheNewPitchAboutTheCentre) {
    PsfMap map;
    map.size = 16;
    map.value.assign(256, 0.0);
    auto at = [&](int i, int j) -> double& { return map.value[static_cast<std::size_t>(i * 16 + j)]; };
    at(8, 8) = 10;
    at(8, 12) = 4; // 4 samples right of the centre at pitch 1
    at(8, 13) = 2;
    const PsfMap coarse = resamplePsf(map, 1, 2);
    EXPECT_NEAR(coarse.at(8, 8), 10, 1e-9);
    EXPECT_NEAR(coarse.at(8, 10), 4, 1e-9); // 4 units of length are 2 samples at pitch 2
    EXPECT_DOUBLE_EQ(coarse.at(8, 15), 0);  // beyond the map: dark
    // Between samples: the band-limited pattern the samples were taken from.
    auto pattern = [](double i, double j) {
        return 2 + std::cos(2 * M_PI * 3 * (i - 8) / 16) * std::cos(2 * M_PI * 2 * (j - 8) / 16 + 0.3);
    };
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            at(i, j) = pattern(i, j);
    const PsfMap fine = resamplePsf(map, 1, 0.5);
    for (const int i : {3, 8, 11})
        for (const int j : {0, 5, 9, 15})
            EXPECT_NEAR(fine.at(i, j), pattern(8 + (i - 8) * 0.5, 8 + (j - 8) * 0.5), 1e-9) << i << "," << j;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            at(i, j) = i == 8 && j == 8 ? 10 : 0;
    // A pitch 1e30 times the map's (a wavelength far beyond the catalogs'): the centre stays, every
    // other sample lies far outside the map and is dark.
    for (const double to : {1e30, -1e30, std::numeric_limits<double>::infinity()}) {
        const PsfMap far = resamplePsf(map, 1, to);
        EXPECT_DOUBLE_EQ(far.at(8, 8), std::isinf(to) ? 0 : 10) << to;
        EXPECT_DOUBLE_EQ(far.at(8, 9), 0) << to;
        EXPECT_DOUBLE_EQ(far.at(0, 15), 0) << to;
    }
}

namespace {

// An Airy pattern sampled four times per lambda F about the centre of an N x N map, as the PSF windows
// sample a perfect pupil; r in samples.
double airy(double r) {
    const double v = M_PI * r / 4;
    return v < 1e-9 ? 1.0 : std::pow(2 * std::cyl_bessel_j(1.0, v) / v, 2);
}

PsfMap airyMap(int N) {
    PsfMap map;
    map.size = N;
    map.value.resize(static_cast<std::size_t>(N) * N);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            map.value[static_cast<std::size_t>(i * N + j)] = airy(std::hypot(i - N / 2, j - N / 2));
    return map;
}

} // namespace

TEST(ResamplePsf, FollowsAnAiryPatternBetweenItsSamples) {
    // The intensity is band-limited, so the resampled map must follow the closed form at the new pitch,
    // finer and coarser, wherever the pattern lies well inside the map.
    const int N = 256;
    const double H = N / 2;
    const PsfMap map = airyMap(N);
    for (const double ratio : {0.61, 1.37}) {
        const PsfMap out = resamplePsf(map, 1, ratio);
        double worst = 0;
        for (int a = 0; a < N; ++a)
            for (int b = 0; b < N; ++b) {
                const double r = std::hypot(a - H, b - H) * ratio;
                if (r < H - 24)
                    worst = std::max(worst, std::abs(out.at(a, b) - airy(r)));
            }
        EXPECT_LT(worst, 2e-5) << ratio;
    }
}

TEST(PlacePupilOnImagePlane, StretchesThePatternByCosCubedAlongTheAzimuthAndCosAcross) {
    // A perfect pupil 64 cells across in a transform of 256, as a flat exit pupil 1000 mm from the plane
    // of its image point, which lies 30 degrees off the axis along Y, along X and on a diagonal: each
    // cell's direction is that of the line from it to the image point. The Airy pattern lies on the plane
    // as an ellipse 1 / cos^3 long along the azimuth and 1 / cos across it. The map runs down the image
    // (-Y) and across it (+X).
    const int N = 256;
    const double H = N / 2;
    const double D = 1000;
    const double c = std::cos(30 * M_PI / 180);
    const double tangent = std::tan(30 * M_PI / 180);
    wavefront::OpdGrid grid;
    wavefront::layoutPupilLattice(grid, kBeam, 32, wavefront::LatticeRounding::SinglePrecisionSteps);
    for (int a = 0; a < grid.rows(); ++a)
        for (int b = 0; b < grid.rows(); ++b)
            grid.markOpd(a, b);
    for (const double azimuthDeg : {0.0, 90.0, 35.0, -120.0}) {
        const double tY = std::cos(azimuthDeg * M_PI / 180);
        const double tX = std::sin(azimuthDeg * M_PI / 180);
        PupilDirections directions;
        directions.reset(grid.rows());
        for (int a = 0; a < grid.rows(); ++a)
            for (int b = 0; b < grid.rows(); ++b) {
                const double dx = D * tangent * tX - grid.pupilX(a, b);
                const double dy = D * tangent * tY - grid.pupilY(a, b);
                const double r = std::sqrt(dx * dx + dy * dy + D * D);
                const std::size_t k = directions.at(a, b);
                directions.L[k] = dx / r;
                directions.M[k] = dy / r;
                directions.known[k] = 1;
            }
        ComplexField field;
        FourierWork fourier;
        // An axial image of the same pupil spreads its directions 1 / D per mm.
        const int lit = placePupilOnImagePlane(grid, directions, kBeam, 1 / D, N, field);
        // The beam's directions fill an ellipse c^3 by c of the axial circle.
        EXPECT_NEAR(lit, M_PI * 32 * 32 * c * c * c * c, 0.02 * lit) << azimuthDeg;
        Fourier2D(field, fourier);
        PsfMap map;
        centredIntensity(field, map);
        const double peak = map.at(N / 2, N / 2);
        EXPECT_NEAR(peak, static_cast<double>(lit) * lit, 1e-6 * peak);
        double worst = 0;
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                const double y = -(i - H), x = j - H;
                const double along = (y * tY + x * tX) * c * c * c;
                const double across = (-y * tX + x * tY) * c;
                worst = std::max(worst, std::abs(map.at(i, j) / peak - airy(std::hypot(along, across))));
            }
        EXPECT_LT(worst, 0.01) << azimuthDeg;
    }
}

namespace {

// The full width at half maximum of a profile sampled one unit apart, about its highest sample, the
// half-maximum crossings found between samples.
double widthAtHalfPeak(const std::vector<double>& p, std::size_t& peak) {
    peak = static_cast<std::size_t>(std::max_element(p.begin(), p.end()) - p.begin());
    const double half = p[peak] / 2;
    std::size_t lo = peak, hi = peak;
    while (lo > 0 && p[lo - 1] > half)
        --lo;
    while (hi + 1 < p.size() && p[hi + 1] > half)
        ++hi;
    if (lo == 0 || hi + 1 == p.size())
        return 0;
    const double left = lo - (p[lo] - half) / (p[lo] - p[lo - 1]);
    const double right = hi + (p[hi] - half) / (p[hi] - p[hi + 1]);
    return right - left;
}

} // namespace

TEST(DiffractionPsfUpdate, OffAxisPatternIsThatOfTheFlatImagePlane) {
    // The Cooke triplet at 20 degrees near the field's best focus, against a Huygens sum of the light of
    // every pupil cell at the same points of the image plane: the widths of the pattern across its peak,
    // tangential (down the map) and sagittal (across it). Taken about the chief ray as on axis, the
    // tangential width would come out some 15 % and the sagittal some 5 % too small.
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    const ParaxialData& paraxial = ws->paraxial;
    const DiffractionPsfSettings s = test::tripletFullFieldNearFocus(paraxial);
    PsfWork work;
    SilentProgress progress;
    const DiffractionPsfResult r =
        computeDiffractionPsfUpdate(lens, paraxial, glass::GlassRegisters(), s, work, progress);
    ASSERT_TRUE(r.valid) << r.status;
    const test::HuygensSources h =
        test::huygensSources(lens, paraxial, work.grid, lens.FieldY4, s.imageDistanceMm);
    ASSERT_TRUE(h.chiefTraced);
    ASSERT_GT(h.sources.size(), 2000u);

    const int N = r.map.size;
    const int H = N / 2;
    const int K = 24; // samples either side of the chief ray's point
    const double pitch = r.sampling.samplePitchMm;
    std::vector<double> mapT, mapS, sumT, sumS;
    for (int k = -K; k <= K; ++k) {
        mapT.push_back(r.map.at(H + k, H));
        sumT.push_back(h.intensity(0, h.chiefY + k * pitch));
    }
    std::size_t mapPeak = 0, sumPeak = 0;
    const double mapWidthT = widthAtHalfPeak(mapT, mapPeak);
    const double sumWidthT = widthAtHalfPeak(sumT, sumPeak);
    // The sagittal cut through each pattern's own peak (the map's rows may run against Y).
    for (int k = -K; k <= K; ++k) {
        mapS.push_back(r.map.at(H - K + static_cast<int>(mapPeak), H + k));
        sumS.push_back(h.intensity(k * pitch, h.chiefY + (static_cast<int>(sumPeak) - K) * pitch));
    }
    const double mapWidthS = widthAtHalfPeak(mapS, mapPeak);
    const double sumWidthS = widthAtHalfPeak(sumS, sumPeak);
    ASSERT_GT(sumWidthT, 3);
    ASSERT_GT(sumWidthS, 3);
    // The tangential rule leaves out how the triplet's pupil itself is drawn out at 20 degrees (its exit
    // rays spread 1.8 % less in direction across the pupil than cos^3 says): hence its wider bound.
    EXPECT_NEAR(mapWidthT / sumWidthT, 1, 0.025) << mapWidthT << " " << sumWidthT;
    EXPECT_NEAR(mapWidthS / sumWidthS, 1, 0.02) << mapWidthS << " " << sumWidthS;
}

TEST(DiffractionPsfUpdate, AnImageSurfaceBeyondTheRangeOfNumbersGivesNoPicture) {
    const LensSystem lens = paraboloid();
    for (bool polychromatic : {false, true})
        for (double distance : {1e154, -1e300}) {
            DiffractionPsfSettings s;
            s.gridHalf = 16;
            s.polychromatic = polychromatic;
            s.imageDistanceMm = distance;
            PsfWork work;
            SilentProgress progress;
            const DiffractionPsfResult r = computeDiffractionPsfUpdate(
                lens, paraboloidParaxial(), glass::GlassRegisters(), s, work, progress);
            EXPECT_FALSE(r.valid) << distance;
            EXPECT_FALSE(r.status.empty()) << distance;
            EXPECT_TRUE(r.map.value.empty()) << distance;
        }
}
