#include "DefocusPeak.h"
#include "WavefrontDesigns.h"

#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/QualitySweep.h"
#include "analysis/wavefront/WavefrontQuality.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace orvex;
using namespace orvex::wavefront;
using namespace orvex::wavefront_designs;

namespace {

constexpr double kMirrorRadius = 1000; // f = 500
constexpr double kBeam = 50;           // f/5

QualitySample onAxisAt(const LensSystem& lens, double imageDistance) {
    QualitySample s;
    s.wavelengthMm = opdWavelengthMm(lens, 1);
    s.imageDistanceMm = imageDistance;
    return s;
}

} // namespace

TEST(EvaluateWavefrontQuality, LatticeOfSixteenMillimetresTraces812CellsOnUnitPitch) {
    const LensSystem lens = concaveMirror(kMirrorRadius, -1, 16);
    OpdGrid grid;
    const WavefrontQuality q = EvaluateWavefrontQuality(lens, mirrorParaxial(kMirrorRadius), lens.IndexWL1,
                                                        onAxisAt(lens, -500), grid);
    EXPECT_EQ(q.tracedCells, 812);
    EXPECT_EQ(q.valuedCells, 812);
    ASSERT_EQ(grid.rows(), 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_DOUBLE_EQ(grid.pupilY(i, 0), 15.5 - i);
        EXPECT_DOUBLE_EQ(grid.pupilX(0, i), -15.5 + i);
    }
}

TEST(EvaluateWavefrontQuality, ParaboloidAtFocusIsPerfect) {
    const LensSystem lens = concaveMirror(kMirrorRadius, -1, kBeam);
    OpdGrid grid;
    const WavefrontQuality q = EvaluateWavefrontQuality(lens, mirrorParaxial(kMirrorRadius), lens.IndexWL1,
                                                        onAxisAt(lens, -500), grid);
    EXPECT_LT(q.rms, 1e-3);
    EXPECT_NEAR(q.strehl, 1, 1e-4);
    EXPECT_EQ(q.valuedCells, 812);
}

namespace {

// The intensity at the centre of the PSF with a waves of defocus at the rim of a uniform disc: the mean of
// exp(2 pi i a rho^2) over the disc is (exp(2 pi i a) - 1) / (2 pi i a), of squared modulus
// (sin(pi a) / (pi a))^2.
double defocusCentre(double a) {
    const double x = M_PI * a;
    return x == 0 ? 1 : std::pow(std::sin(x) / x, 2);
}

} // namespace

TEST(EvaluateWavefrontQuality, DefocusedParaboloidHasTheThirdOrderRmsAndTheTrueStrehl) {
    // The test's sum over the pupil's rings finds the centre brightest for half a wave and less, and darker
    // than a ring about it for a wave.
    for (const double a : {0.1, 0.3, 0.5})
        EXPECT_NEAR(test::defocusPsfPeak(a), defocusCentre(a), 1e-6) << a;
    EXPECT_GT(test::defocusPsfPeak(1), defocusCentre(1) + 0.04);

    // W020 = delta / (8 N^2) at the rim, and a pure focus term has RMS W020 / sqrt(12). The Strehl ratio
    // is the PSF's peak: at the centre for the smaller shifts, on a ring for the larger.
    const LensSystem lens = concaveMirror(kMirrorRadius, -1, kBeam);
    const double N = (kMirrorRadius / 2) / (2 * kBeam);
    for (const double delta : {0.05, 0.2, -0.1, 0.08}) {
        OpdGrid grid;
        const WavefrontQuality q = EvaluateWavefrontQuality(
            lens, mirrorParaxial(kMirrorRadius), lens.IndexWL1, onAxisAt(lens, -500 + delta), grid);
        const double w020 = std::abs(delta) / (8 * N * N) / (kWavelengthUm / 1000.0);
        EXPECT_NEAR(q.rms, w020 / std::sqrt(12.0), 0.02 * w020 / std::sqrt(12.0)) << delta;
        // Not exp(-(2 pi RMS)^2), which reads 0.51 for 0.45 wave of defocus and 0.16 for 0.73.
        EXPECT_NEAR(q.strehl, test::defocusPsfPeak(w020), 0.01) << delta;
    }
}

TEST(WavefrontQuality, StatisticsCountMarkedCellsWhateverTheirValue) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> marked; // (column in row 0, OPD)
        double rms;
        int cells;
    };
    const Case cases[] = {
        {"an OPD of exactly 0 counts", {{0, 0.0}, {1, 2.0}}, 1.0, 2},
        {"piston leaves the RMS", {{0, 10.0}, {1, 12.0}}, 1.0, 2},
        {"one cell has no spread", {{5, 0.0}}, 0.0, 1},
    };
    for (const Case& c : cases) {
        OpdGrid grid;
        grid.reset(2);
        grid.opd(1, 1) = 7; // a value in a cell without an OPD is ignored
        for (const auto& [column, value] : c.marked) {
            grid.opd(0, column % 4) = value;
            grid.markOpd(0, column % 4);
        }
        const WavefrontQuality q = qualityOfGrid(grid);
        EXPECT_DOUBLE_EQ(q.rms, c.rms) << c.what;
        EXPECT_EQ(q.valuedCells, c.cells) << c.what;
    }
    OpdGrid empty;
    empty.reset(2);
    EXPECT_THROW(qualityOfGrid(empty), DivisionByZeroError);
}

TEST(EvaluateWavefrontQuality, FailsOnARayThatMissesAndOnABeamWithNoOpd) {
    LensSystem lens = concaveMirror(kMirrorRadius, 0, kBeam);
    OpdGrid grid;
    lens.Radius[1] = -40; // a sphere smaller than the beam
    EXPECT_THROW(EvaluateWavefrontQuality(lens, mirrorParaxial(kMirrorRadius), lens.IndexWL1,
                                          onAxisAt(lens, -500), grid),
                 RayMissError);
    lens = concaveMirror(kMirrorRadius, -1, kBeam);
    lens.SemiDiam[1] = 1; // every grid ray stopped
    EXPECT_THROW(EvaluateWavefrontQuality(lens, mirrorParaxial(kMirrorRadius), lens.IndexWL1,
                                          onAxisAt(lens, -500), grid),
                 DivisionByZeroError);
}

TEST(FocusSweep, ImageDistancesAccumulateInSinglePrecision) {
    const std::vector<float> z = focusSweepDistances(1000, 0.100);
    ASSERT_EQ(z.size(), 22u);
    EXPECT_EQ(z[1], 999.900024f);
    EXPECT_EQ(z[2], 999.910034f);
    EXPECT_EQ(z[3], 999.920044f);
    EXPECT_EQ(z[11], 1000.000122f);
    EXPECT_EQ(z[21], 1000.10022f);
    const std::vector<float> down = focusSweepDistances(1000, -0.100);
    EXPECT_GT(down[1], down[21]);
    const std::vector<float> still = focusSweepDistances(1000, 0);
    EXPECT_TRUE(std::all_of(still.begin() + 1, still.end(), [](float v) { return v == 1000.0f; }));
}

TEST(FocusSweep, DefocusedParaboloidGivesASymmetricCurve) {
    const LensSystem lens = concaveMirror(kMirrorRadius, -1, kBeam);
    FocusSweepSettings settings;
    settings.actualBflMm = -500;
    settings.defocusMm = 0.1;
    SilentProgress progress;
    const QualitySweep rms = sweepQualityVersusFocus(lens, mirrorParaxial(kMirrorRadius), settings,
                                                     QualityQuantity::Rms, progress);
    ASSERT_EQ(rms.sampleCount(), 21);
    EXPECT_EQ(progress.reports(), 21);
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
    const float largest = *std::max_element(rms.results.begin() + 1, rms.results.end());
    for (int j = 1; j <= 10; ++j)
        EXPECT_NEAR(rms.results[11 - j], rms.results[11 + j], 0.01 * largest) << j;
    EXPECT_LT(rms.results[11], 1e-3);

    const QualitySweep strehl = sweepQualityVersusFocus(lens, mirrorParaxial(kMirrorRadius), settings,
                                                        QualityQuantity::Strehl, progress);
    // Pure defocus: the rim coefficient is sqrt(12) times the RMS.
    for (int k = 1; k <= 21; ++k)
        EXPECT_NEAR(strehl.results[k], test::defocusPsfPeak(std::sqrt(12.0) * rms.results[k]), 0.01) << k;
}
