#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/mtf/DiffractionEnergy.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/mtf/ImagePlaneHuygens.h"
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/wavefront/WavefrontDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::mtf;
using namespace orvex::wavefront_designs;

namespace {

// The f/5 paraboloid: 1000 mm vertex radius, 100 mm beam, focus 500 mm in front of it.
constexpr double kRadius = 1000;

LensSystem paraboloid(float wavelengthUm = kWavelengthUm) {
    LensSystem lens = concaveMirror(kRadius, -1, 50);
    lens.WL[1] = wavelengthUm;
    lens.WLWeight[1] = 1;
    lens.FieldY2 = 0.1;
    return lens;
}

// The paraboloid in 0.5 and 0.6 um, both of weight 1.
LensSystem twoColourParaboloid() {
    LensSystem lens = paraboloid(0.5f);
    lens.WLCount = 2;
    lens.WL[2] = 0.6f;
    lens.WLWeight[2] = 1;
    lens.IndexWL2 = lens.IndexWL1;
    return lens;
}

ParaxialData paraboloidParaxial() {
    ParaxialData p = mirrorParaxial(kRadius);
    p.FNumber = 5;
    return p;
}

DiffractionPsfSettings at(int gridHalf, int field = 1, bool polychromatic = false) {
    DiffractionPsfSettings s;
    s.gridHalf = gridHalf;
    s.field = field;
    s.polychromatic = polychromatic;
    s.imageDistanceMm = -kRadius / 2;
    return s;
}

DiffractionMtfResult mtfOf(const LensSystem& lens, const DiffractionPsfSettings& s) {
    PsfWork work;
    SilentProgress progress;
    return computeDiffractionMtfPlot(lens, paraboloidParaxial(), glass::GlassRegisters(), s, work, progress);
}

DiffractionEnergyResult energyOf(const LensSystem& lens, const DiffractionPsfSettings& s, EnergyKind kind) {
    PsfWork work;
    SilentProgress progress;
    DiffractionEnergySettings e;
    e.psf = s;
    e.kind = kind;
    return computeDiffractionEnergy(lens, paraboloidParaxial(), glass::GlassRegisters(), e, work, progress);
}

} // namespace

TEST(IdealMtf, ClosedFormAtAnyCutoff) {
    EXPECT_DOUBLE_EQ(IdealMtf(0, 200), 1);
    EXPECT_NEAR(IdealMtf(100, 200), 0.3910, 5e-5);
    EXPECT_EQ(IdealMtf(200, 200), 0);
    EXPECT_EQ(IdealMtf(250, 200), 0);
    // F/2 at 0.4 um: a cutoff past a thousand cycles/mm has its curve all the way.
    ParaxialData fast;
    fast.FNumber = 2;
    const double cutoff = MtfCutoff(LensSystem(), fast, 0.0004);
    EXPECT_NEAR(cutoff, 1250, 1e-9);
    EXPECT_NEAR(IdealMtf(1200, cutoff), IdealMtf(0.96, 1), 1e-12);
    EXPECT_GT(IdealMtf(1200, cutoff), 0);
    ParaxialData f10;
    f10.FNumber = 10;
    EXPECT_NEAR(MtfCutoff(LensSystem(), f10, 0.0005), 200, 1e-9);
    EXPECT_THROW(MtfCutoff(LensSystem(), ParaxialData(), 0.0005), DivisionByZeroError);
}

TEST(DiffractionMtf, SamplingOptionsLayHalfTheTransformInPupilCells) {
    const LensSystem lens = paraboloid();
    const int expectedN[] = {32, 64, 128, 256};
    for (std::size_t k = 0; k < kMtfGridHalves.size(); ++k) {
        const DiffractionMtfResult r = mtfOf(lens, at(kMtfGridHalves[k]));
        ASSERT_TRUE(r.valid) << r.status;
        EXPECT_EQ(r.N, expectedN[k]);
        EXPECT_EQ(r.gridCount, expectedN[k] / 2);
        EXPECT_EQ(r.tangential.size(), static_cast<std::size_t>(expectedN[k] / 2 + 1));
        EXPECT_NEAR(r.frequency(r.N / 2), 1 / (5 * 0.00055), 1e-4);
    }
}

TEST(DiffractionMtf, AberrationFreeMirrorFollowsTheIdealCurve) {
    const LensSystem lens = paraboloid();
    for (const int gridHalf : {16, 32, 64}) {
        const DiffractionMtfResult r = mtfOf(lens, at(gridHalf));
        ASSERT_TRUE(r.valid) << r.status;
        for (int k = 0; k <= r.N / 2; ++k) {
            const double ideal = IdealMtf(r.frequency(k), r.cutoff);
            EXPECT_NEAR(r.tangential[static_cast<std::size_t>(k)], ideal, 0.01) << gridHalf << " k " << k;
            EXPECT_NEAR(r.sagittal[static_cast<std::size_t>(k)], ideal, 0.01) << gridHalf << " k " << k;
        }
    }
}

TEST(DiffractionMtf, ModulusIgnoresWherePsfSits) {
    PsfMap psf;
    psf.size = 32;
    psf.value.assign(32 * 32, 0.0);
    // An asymmetric blob, and the same moved down by one sample.
    const double blob[3][3] = {{0.2, 1, 0.1}, {0.5, 3, 0.4}, {0, 0.7, 0.05}};
    PsfMap moved = psf;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            psf.value[static_cast<std::size_t>((15 + i) * 32 + 15 + j)] = blob[i][j];
            moved.value[static_cast<std::size_t>((16 + i) * 32 + 15 + j)] = blob[i][j];
        }
    ComplexField field;
    FourierWork fourier;
    const MtfRun a = mtfOfPsf(psf, 16, field, fourier);
    const MtfRun b = mtfOfPsf(moved, 16, field, fourier);
    for (int k = 0; k <= 16; ++k) {
        EXPECT_NEAR(a.tangential[static_cast<std::size_t>(k)], b.tangential[static_cast<std::size_t>(k)],
                    1e-12);
        EXPECT_NEAR(a.sagittal[static_cast<std::size_t>(k)], b.sagittal[static_cast<std::size_t>(k)], 1e-12);
    }
    // The blob is not symmetric: its transform has a phase that a real part alone would lose.
    EXPECT_GT(a.tangential[4], 0.1);
    PsfMap dark = psf;
    dark.value.assign(dark.value.size(), 0.0);
    EXPECT_THROW(mtfOfPsf(dark, 16, field, fourier), DivisionByZeroError);
}

TEST(DiffractionMtf, PolychromaticMixIsFormedOnTheFrequencyAxisOfWavelengthOne) {
    const DiffractionMtfResult mix = mtfOf(twoColourParaboloid(), at(32, 1, true));
    ASSERT_TRUE(mix.valid) << mix.status;
    EXPECT_NEAR(mix.cutoff, 400, 1e-6);
    const double k = 100 / (mix.cutoff / (mix.N / 2)); // 100 cycles/mm, sample 8
    EXPECT_NEAR(mix.tangential[static_cast<std::size_t>(k)], 0.654, 0.01);
    EXPECT_NEAR(mix.sagittal[static_cast<std::size_t>(k)], 0.654, 0.01);
}

TEST(DiffractionMtf, OneWavelengthMixEqualsWavelengthOneOffAxis) {
    const LensSystem lens = paraboloid();
    const DiffractionMtfResult single = mtfOf(lens, at(16, 2));
    const DiffractionMtfResult mix = mtfOf(lens, at(16, 2, true));
    ASSERT_TRUE(single.valid && mix.valid) << single.status << mix.status;
    for (std::size_t k = 0; k < single.tangential.size(); ++k) {
        EXPECT_NEAR(mix.tangential[k], single.tangential[k], 1e-6);
        EXPECT_NEAR(mix.sagittal[k], single.sagittal[k], 1e-6);
    }
    const DiffractionEnergyResult e1 = energyOf(lens, at(16, 2), EnergyKind::Encircled);
    const DiffractionEnergyResult e6 = energyOf(lens, at(16, 2, true), EnergyKind::Encircled);
    ASSERT_TRUE(e1.valid && e6.valid) << e1.status << e6.status;
    EXPECT_DOUBLE_EQ(e6.sampling.samplePitchMm, e1.sampling.samplePitchMm);
    for (std::size_t r = 0; r < e1.fraction.size(); ++r)
        EXPECT_NEAR(e6.fraction[r], e1.fraction[r], 1e-6);
}

TEST(DiffractionEnergy, GridSizesAndSamplePitch) {
    const LensSystem lens = paraboloid();
    const int expectedN[] = {16, 32, 64, 128, 256};
    for (std::size_t k = 0; k < kEnergyGridHalves.size(); ++k) {
        const DiffractionEnergyResult r = energyOf(lens, at(kEnergyGridHalves[k]), EnergyKind::Encircled);
        ASSERT_TRUE(r.valid) << r.status;
        EXPECT_EQ(r.N, expectedN[k]);
        EXPECT_EQ(r.fraction.size(), static_cast<std::size_t>(expectedN[k] / 2 + 1));
        // lambda / (2 NA) x 0.5 = lambda F / 2.
        EXPECT_NEAR(r.sampling.samplePitchMm, 0.00055 * 5 / 2, 1e-10);
    }
}

TEST(DiffractionEnergy, AiryCoreAndFullSquare) {
    const LensSystem lens = paraboloid();
    for (const int gridHalf : {16, 32, 64}) {
        const DiffractionEnergyResult circle = energyOf(lens, at(gridHalf), EnergyKind::Encircled);
        const DiffractionEnergyResult square = energyOf(lens, at(gridHalf), EnergyKind::Ensquared);
        ASSERT_TRUE(circle.valid && square.valid) << circle.status << square.status;
        // Two samples are lambda F, where the Airy pattern holds 1 - J0(pi)^2 - J1(pi)^2 of its energy.
        EXPECT_NEAR(circle.fraction[2], 0.826, 0.002) << gridHalf;
        EXPECT_NEAR(square.fraction.back(), 1, 1e-12);
        EXPECT_LT(circle.fraction.back(), 1);
        EXPECT_DOUBLE_EQ(square.abscissaMm(3), 6 * square.sampling.samplePitchMm);
        EXPECT_DOUBLE_EQ(circle.abscissaMm(3), 3 * circle.sampling.samplePitchMm);
        for (std::size_t r = 1; r < circle.fraction.size(); ++r)
            EXPECT_GE(circle.fraction[r], circle.fraction[r - 1]);
    }
}

namespace {

// The Airy pattern's energy inside the circle of radius rho (in lambda F).
double airyEncircled(double rho) {
    const double v = M_PI * rho;
    return 1 - std::pow(std::cyl_bessel_j(0, v), 2) - std::pow(std::cyl_bessel_j(1, v), 2);
}

// The Airy pattern's energy inside the square of side `side` (in lambda F), by the midpoint rule over one
// quadrant: the pattern is (2 J1(v) / v)^2 with v = pi rho, holding 4 / pi in all.
double airyEnsquared(double side) {
    const int n = 400;
    const double h = side / 2 / n;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double v = M_PI * std::hypot((i + 0.5) * h, (j + 0.5) * h);
            const double a = 2 * std::cyl_bessel_j(1, v) / v;
            sum += a * a;
        }
    return 4 * sum * h * h / (4 / M_PI);
}

} // namespace

TEST(DiffractionEnergy, PerfectSystemFollowsTheAiryPatternFromTheCentre) {
    const LensSystem lens = paraboloid();
    for (const int gridHalf : {32, 64}) {
        const DiffractionEnergyResult circle = energyOf(lens, at(gridHalf), EnergyKind::Encircled);
        const DiffractionEnergyResult square = energyOf(lens, at(gridHalf), EnergyKind::Ensquared);
        ASSERT_TRUE(circle.valid && square.valid) << circle.status << square.status;
        EXPECT_EQ(circle.fraction[0], 0);
        EXPECT_EQ(square.fraction[0], 0);
        const double lambdaF = 0.00055 * 5;
        // Out to a tenth of the patch, where the sampled pupil and the periodic transform still hold
        // the Airy pattern.
        for (int r = 1; r <= circle.N / 20; ++r) {
            const double rho = circle.abscissaMm(r) / lambdaF;
            EXPECT_NEAR(circle.fraction[static_cast<std::size_t>(r)], airyEncircled(rho), 0.005)
                << gridHalf << " r " << r;
        }
        // The side of the square shown is that of the square integrated.
        for (const int r : {1, 2, 4}) {
            const double side = square.abscissaMm(r) / lambdaF;
            EXPECT_NEAR(square.fraction[static_cast<std::size_t>(r)], airyEnsquared(side), 0.005)
                << gridHalf << " r " << r;
        }
        EXPECT_NEAR(square.fraction[1], 0.529, 0.005); // a square of side lambda F
    }
}

TEST(DiffractionMtf, OffAxisCurvesAreThoseOfTheFlatImagePlane) {
    // The Cooke triplet at 14 and 20 degrees, at the paraxial focus and 0.3 mm inside it, and on axis:
    // its MTF against a Huygens sum of the light of pupil points on the image plane itself (each point's
    // phase from its traced optical path), whose intensity over a patch about the chief ray is transformed
    // here at each of the curves' own frequencies up to 100 cycles/mm. With one obliquity for the whole
    // pupil, taken from the chief ray, the curves were off by up to 0.021 at 20 degrees.
    auto ws = test::openReferenceDesign("CookeTriplet");
    LensSystem lens = ws->lens;
    const ParaxialData& paraxial = ws->paraxial;
    lens.FieldY3 = 14;
    struct Case {
        int field;
        double insideMm;
    } const cases[] = {{1, 0}, {3, 0}, {3, 0.3}, {4, 0}, {4, 0.3}};
    for (const Case& c : cases) {
        DiffractionPsfSettings s = test::tripletFullFieldNearFocus(paraxial);
        s.field = c.field;
        s.gridHalf = 64;
        s.imageDistanceMm = paraxial.Bfl - c.insideMm;
        PsfWork work;
        SilentProgress progress;
        const DiffractionMtfResult mtf =
            computeDiffractionMtfPlot(lens, paraxial, glass::GlassRegisters(), s, work, progress);
        ASSERT_TRUE(mtf.valid) << mtf.status;
        const double fieldDeg = c.field == 1 ? lens.FieldY1 : c.field == 3 ? lens.FieldY3 : lens.FieldY4;
        // 96 sources across the pupil: the images their lattice repeats lie 0.28 mm or more away, clear
        // of the patch.
        wavefront::OpdGrid sources;
        wavefront::layoutPupilLattice(sources, lens.BeamHalfDiam, 48, wavefront::LatticeRounding::RowByStep);
        const test::HuygensSources h =
            test::huygensSources(lens, paraxial, sources, fieldDeg, s.imageDistanceMm);
        ASSERT_TRUE(h.chiefTraced);
        ASSERT_GT(h.sources.size(), 6000u);
        // The image plane sampled at 2 um over 0.2 mm about the chief ray; the pattern is inside it.
        const double pitch = 0.002;
        const int half = 50;
        std::vector<double> intensity;
        double total = 0, rim = 0;
        for (int i = -half; i <= half; ++i)
            for (int j = -half; j <= half; ++j) {
                intensity.push_back(h.intensity(j * pitch, h.chiefY + i * pitch));
                total += intensity.back();
                if (std::max(std::abs(i), std::abs(j)) >= half - 4)
                    rim += intensity.back();
            }
        ASSERT_LT(rim, 2e-3 * total) << fieldDeg;
        // The samples hold the intensity's frequencies up to 250 cycles/mm, less what folds back from its
        // cutoff of 340.
        for (int f = 1; mtf.frequency(f) <= 100; ++f) {
            const double nu = mtf.frequency(f);
            double tRe = 0, tIm = 0, sRe = 0, sIm = 0;
            std::size_t k = 0;
            for (int i = -half; i <= half; ++i)
                for (int j = -half; j <= half; ++j, ++k) {
                    tRe += intensity[k] * std::cos(2 * M_PI * nu * i * pitch);
                    tIm += intensity[k] * std::sin(2 * M_PI * nu * i * pitch);
                    sRe += intensity[k] * std::cos(2 * M_PI * nu * j * pitch);
                    sIm += intensity[k] * std::sin(2 * M_PI * nu * j * pitch);
                }
            const auto at = static_cast<std::size_t>(f);
            EXPECT_NEAR(mtf.tangential[at], std::hypot(tRe, tIm) / total, 0.01)
                << fieldDeg << " deg, " << c.insideMm << " mm inside, " << nu;
            EXPECT_NEAR(mtf.sagittal[at], std::hypot(sRe, sIm) / total, 0.01)
                << fieldDeg << " deg, " << c.insideMm << " mm inside, " << nu;
        }
    }
}

TEST(DiffractionEnergy, PatternOffTheCentreIntegratesOverTheTrueShapes) {
    // Two Gaussian spots off the centre and of different sizes (an asymmetric pattern, smooth enough to be
    // band-limited at this sampling): the fractions inside a circle and a square about the centre sample
    // against the integrals of the same function, by quadrature over the disc and by error functions
    // over the square.
    const int N = 64;
    struct Spot {
        double y, x, sigma, height;
    };
    const Spot spots[2] = {{-3, 5, 3, 1}, {0, -7, 2.5, 0.5}};
    PsfMap map;
    map.size = N;
    map.value.assign(static_cast<std::size_t>(N) * N, 0.0);
    double total = 0;
    for (const Spot& g : spots)
        total += g.height * 2 * M_PI * g.sigma * g.sigma;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            for (const Spot& g : spots) {
                const double dy = i - N / 2 - g.y, dx = j - N / 2 - g.x;
                map.value[static_cast<std::size_t>(i * N + j)] +=
                    g.height * std::exp(-(dy * dy + dx * dx) / (2 * g.sigma * g.sigma));
            }
    // Sizes of any spacing, and the evenly spaced radii of a curve (more than sixteen of them) with the
    // last ones held at a fixed size, as a curve at the edge of the patch is.
    std::vector<double> curve;
    for (int r = 0; r < 24; ++r)
        curve.push_back(std::min(r * 0.7, 13.0));
    for (const std::vector<double>& sizes : {std::vector<double>{0.5, 2, 4.5, 8, 13}, curve}) {
        EnergyWork work;
        const std::vector<double> circle = energyInside(map, EnergyKind::Encircled, sizes, work);
        const std::vector<double> square = energyInside(map, EnergyKind::Ensquared, sizes, work);
        for (std::size_t r = 0; r < sizes.size(); ++r) {
            const double a = sizes[r];
            double disc = 0;
            const int rings = 400, spokes = 400;
            for (int u = 0; u < rings; ++u)
                for (int v = 0; v < spokes; ++v) {
                    const double rho = (u + 0.5) * a / rings, phi = (v + 0.5) * 2 * M_PI / spokes;
                    for (const Spot& g : spots) {
                        const double dy = rho * std::sin(phi) - g.y, dx = rho * std::cos(phi) - g.x;
                        disc += g.height * std::exp(-(dy * dy + dx * dx) / (2 * g.sigma * g.sigma)) * rho *
                                (a / rings) * (2 * M_PI / spokes);
                    }
                }
            double box = 0;
            for (const Spot& g : spots) {
                auto side = [&](double centre) {
                    const double s = g.sigma * std::sqrt(2.0);
                    return std::sqrt(M_PI / 2) * g.sigma *
                           (std::erf((a - centre) / s) - std::erf((-a - centre) / s));
                };
                box += g.height * side(g.y) * side(g.x);
            }
            EXPECT_NEAR(circle[r], disc / total, 2e-5) << a;
            EXPECT_NEAR(square[r], box / total, 2e-5) << a;
        }
    }
}

TEST(DiffractionEnergy, MixOfWavelengthsIsTheWeightedSumOfTheirEnergies) {
    // 0.4 and 0.8 um of weight 1: the six wavelengths 0.4 .. 0.8 um, all of weight 1.
    LensSystem lens = paraboloid(0.4f);
    lens.WLCount = 2;
    lens.WL[2] = 0.8f;
    lens.WLWeight[2] = 1;
    lens.IndexWL2 = lens.IndexWL1;
    for (const EnergyKind kind : {EnergyKind::Encircled, EnergyKind::Ensquared}) {
        const DiffractionEnergyResult mix = energyOf(lens, at(64, 1, true), kind);
        ASSERT_TRUE(mix.valid) << mix.status;
        const double F = 5;
        for (int r = 1; r <= 12; ++r) {
            double expected = 0;
            for (int j = 0; j < 6; ++j) {
                const double lambdaF = (0.4 + 0.08 * j) / 1000 * F;
                expected += (kind == EnergyKind::Encircled ? airyEncircled(mix.abscissaMm(r) / lambdaF)
                                                           : airyEnsquared(mix.abscissaMm(r) / lambdaF)) /
                            6;
            }
            EXPECT_NEAR(mix.fraction[static_cast<std::size_t>(r)], expected, 0.005) << r;
        }
        EXPECT_EQ(mix.fraction[0], 0);
    }
}

TEST(DiffractionPsfUpdate, MixWeighsEachWavelengthByItsShareOfTheEnergy) {
    LensSystem lens = paraboloid(0.4f);
    lens.WLCount = 2;
    lens.WL[2] = 0.8f;
    lens.WLWeight[2] = 1;
    lens.IndexWL2 = lens.IndexWL1;
    DiffractionPsfSettings s = at(64, 1, true);
    PsfWork work;
    SilentProgress progress;
    const DiffractionPsfResult mix =
        computeDiffractionPsfUpdate(lens, paraboloidParaxial(), glass::GlassRegisters(), s, work, progress);
    ASSERT_TRUE(mix.valid) << mix.status;
    // The picture's samples lie 0.4 um x F / 2 apart.
    const std::vector<double> circle = energyFractions(mix.map, EnergyKind::Encircled);
    const double F = 5;
    for (const int r : {2, 4, 6, 10}) {
        double expected = 0;
        for (int j = 0; j < 6; ++j)
            expected += airyEncircled(r * mix.sampling.samplePitchMm / ((0.4 + 0.08 * j) / 1000 * F)) / 6;
        EXPECT_NEAR(circle[static_cast<std::size_t>(r)], expected, 0.01) << r;
    }
}
