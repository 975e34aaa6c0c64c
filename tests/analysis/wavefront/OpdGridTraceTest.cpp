#include "WavefrontDesigns.h"
#include "analysis/geometric/windows/DesignFixture.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/OpdStatistics.h"
#include "base/Errors.h"
#include "focus/WavefrontBestFocus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::wavefront;
using namespace orvex::wavefront_designs;

namespace {

constexpr double kRadius = 1000;
constexpr double kBeam = 50;

OpdGridSettings onAxis(const LensSystem& lens, double imageDistance, int n = 16) {
    OpdGridSettings s;
    s.gridHalf = n;
    s.wavelengthMm = opdWavelengthMm(lens, 1);
    s.imageDistanceMm = imageDistance;
    return s;
}

OpdGridChief trace(const LensSystem& lens, const ParaxialData& paraxial, const OpdGridSettings& s,
                   OpdGrid& grid) {
    SilentProgress progress;
    return TraceOpdGrid(lens, paraxial, opdWorkIndices(lens, 1), s, grid, progress);
}

double pupilRadiusSquared(const OpdGrid& grid, int i, int j) {
    return (grid.pupilX(i, j) * grid.pupilX(i, j) + grid.pupilY(i, j) * grid.pupilY(i, j)) / (kBeam * kBeam);
}

} // namespace

TEST(TraceOpdGrid, ParaboloidOnAxisIsPerfect) {
    const LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    OpdGrid grid;
    SilentProgress progress;
    const OpdGridChief chief = TraceOpdGrid(lens, mirrorParaxial(kRadius), opdWorkIndices(lens, 1),
                                            onAxis(lens, -500), grid, progress);
    EXPECT_EQ(chief.tracedCells, 812); // 32 x 32 cell centres inside the beam
    EXPECT_EQ(chief.blockedCells, 0);
    EXPECT_NEAR(chief.exitPupilMm, 0, 1e-9);
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
    EXPECT_EQ(progress.reports(), 32); // once a pupil row
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            EXPECT_LT(std::abs(grid.opd(i, j)), 1e-6);
    const OpdStatistics s = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
    EXPECT_LT(s.peakValley, 1e-6);
    EXPECT_LT(s.rms, 1e-6);
    EXPECT_NEAR(s.strehl, 1, 1e-9);
}

TEST(TraceOpdGrid, SphericalMirrorAtParaxialFocusShowsThirdOrderSpherical) {
    const LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    OpdGrid grid;
    trace(lens, mirrorParaxial(kRadius), onAxis(lens, -500), grid);
    const double w040 = sphereW040Mm(kRadius, kBeam) / (kWavelengthUm / 1000); // 2.84 waves
    int checked = 0;
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            const double rho2 = pupilRadiusSquared(grid, i, j);
            if (rho2 < 0.25 || rho2 > 1)
                continue;
            // Positive: the sphere's rim meets the rays ahead of the paraboloid's, shortening their path.
            EXPECT_NEAR(grid.opd(i, j) / (rho2 * rho2), w040, 0.02 * w040) << i << "," << j;
            ++checked;
        }
    EXPECT_GT(checked, 500);
    const OpdStatistics s = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
    EXPECT_NEAR(s.peakValley, w040, 0.05 * w040); // the outermost cell centres lie just inside the rim
    EXPECT_EQ(s.min, 0);
}

TEST(TraceOpdGrid, SphericalMirrorAtBestFocusHasTheBalancedRms) {
    const LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    const ParaxialData paraxial = mirrorParaxial(kRadius);
    FocusResult focus;
    SilentProgress progress;
    const FocusOutcome best = BestFocusWavefront(lens, paraxial, 1, paraxial.Bfl, focus, progress);
    ASSERT_TRUE(best.valid) << best.status;
    OpdGrid grid;
    trace(lens, paraxial, onAxis(lens, paraxial.Bfl + best.shift, 64), grid);
    const OpdStatistics s = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
    // rho^4 balanced by rho^2 leaves (6 rho^4 - 6 rho^2 + 1) / 6 plus piston: RMS W040 / (6 sqrt 5).
    const double w040 = sphereW040Mm(kRadius, kBeam) / (kWavelengthUm / 1000);
    EXPECT_NEAR(s.rms, w040 / (6 * std::sqrt(5.0)), 0.03 * w040 / (6 * std::sqrt(5.0)));
    // The Strehl ratio: |mean of exp(2 pi i W040 (rho^4 - rho^2))|^2 over the disc, by the midpoint rule.
    double re = 0, im = 0;
    const int steps = 4000;
    for (int k = 0; k < steps; ++k) {
        const double rho = (k + 0.5) / steps;
        const double phase = 2 * M_PI * w040 * (std::pow(rho, 4) - rho * rho);
        re += std::cos(phase) * 2 * rho / steps;
        im += std::sin(phase) * 2 * rho / steps;
    }
    EXPECT_NEAR(s.strehl, re * re + im * im, 0.01);
}

TEST(TraceOpdGrid, MirrorWithObjectAtItsCentreOfCurvatureIsPerfect) {
    // A finite object: the sphere images its centre of curvature onto itself.
    LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    lens.ObjectDistance = kRadius;
    lens.Thickness[1] = -kRadius;
    OpdGrid grid;
    const OpdGridChief chief = trace(lens, mirrorParaxial(kRadius), onAxis(lens, -kRadius), grid);
    EXPECT_DOUBLE_EQ(chief.objectHeightMm, 1e-6); // the axial object point is nudged off the axis
    const OpdStatistics s = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
    EXPECT_LT(s.peakValley, 1e-4);
}

TEST(TraceOpdGrid, DiagonalFieldOfAMonocentricMirrorMatchesTheAxis) {
    // Stop at the centre of curvature and an image surface concentric with the mirror: every field
    // sees the axial wavefront, whatever its direction.
    const double h = 25;
    LensSystem lens = concaveMirror(kRadius, 0, h);
    lens.SemiDiam[1] = 200; // the beams of every field move across the mirror
    ParaxialData paraxial = mirrorParaxial(kRadius);
    paraxial.EntrancePupil = kRadius;
    const auto rmsAt = [&](double fieldY, double fieldX) {
        OpdGridSettings s = onAxis(lens, -kRadius / 2, 32);
        s.imageRadiusMm = -kRadius / 2;
        s.fieldY = fieldY;
        s.fieldX = fieldX;
        OpdGrid grid;
        trace(lens, paraxial, s, grid);
        return computeOpdStatistics(grid, OneSignedMap::ShiftToZero).rms;
    };
    const double axis = rmsAt(0, 0);
    EXPECT_GT(axis, 0.001); // the sphere's own spherical aberration
    EXPECT_NEAR(rmsAt(2, 0), axis, 0.02 * axis);
    EXPECT_NEAR(rmsAt(2, 2), axis, 0.02 * axis);
    EXPECT_NEAR(rmsAt(-1.5, 2.5), axis, 0.02 * axis);
}

TEST(TraceOpdGrid, DiagonalFieldOfACentredLensEqualsTheSameAngleAlongY) {
    // A centred design is symmetric about its axis: a field at 45 degrees of azimuth shows the wavefront
    // of the field of the same angle to the axis along Y, turned.
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    const double a = 10 * M_PI / 180;
    const ChiefDirection beam = chiefDirection(a, a);
    const double along = std::acos(beam.N) * 180 / M_PI;
    const auto rmsAt = [&](double fieldY, double fieldX) {
        OpdGridSettings s;
        s.gridHalf = 64;
        s.wavelengthMm = opdWavelengthMm(lens, 1);
        s.imageDistanceMm = ws->paraxial.Bfl;
        s.fieldY = fieldY;
        s.fieldX = fieldX;
        OpdGrid grid;
        SilentProgress progress;
        TraceOpdGrid(lens, ws->paraxial, opdWorkIndices(lens, 1), s, grid, progress);
        return computeOpdStatistics(grid, OneSignedMap::ShiftToZero).rms;
    };
    const double y = rmsAt(along, 0);
    EXPECT_GT(y, 0.1);
    EXPECT_NEAR(rmsAt(10, 10), y, 0.01 * y);
    EXPECT_NEAR(rmsAt(0, along), y, 0.01 * y);
}

TEST(TraceOpdGrid, ReverseNegatesEveryCell) {
    const LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    OpdGrid plain, reversed;
    OpdGridSettings s = onAxis(lens, -500);
    trace(lens, mirrorParaxial(kRadius), s, plain);
    s.reverse = true;
    trace(lens, mirrorParaxial(kRadius), s, reversed);
    for (int i = 0; i <= 32; ++i)
        for (int j = 0; j <= 32; ++j)
            EXPECT_EQ(reversed.opd(i, j), -plain.opd(i, j));
}

TEST(TraceOpdGrid, ObscurationScreenBlocksOnlyItsAnnulus) {
    // A flat screen in front of the mirror, blocking radii between 0 and 15 mm; its semi-diameter is its
    // outer radius, so a ray beyond it passes. A sphere, so that no traced cell falls on an OPD of exactly 0.
    LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    lens.SurfaceCount = 2;
    lens.Radius[2] = lens.Radius[1];
    lens.Thickness[2] = lens.Thickness[1];
    lens.SemiDiam[2] = lens.SemiDiam[1];
    lens.SurfaceType[2] = lens.SurfaceType[1];
    lens.IndexWL1[2] = -1;
    lens.TiltOrder[3] = 1;
    lens.Radius[1] = kFlatRadius;
    lens.Thickness[1] = 100;
    lens.SurfaceType[1] = surface_type::ObsScreen;
    lens.Conic[1] = 0;
    lens.SemiDiam[1] = 15;
    lens.ObsInner[1] = 0;
    lens.IndexWL1[1] = 1;
    OpdGrid grid;
    const OpdGridChief chief = trace(lens, mirrorParaxial(kRadius), onAxis(lens, -500), grid);
    int central = 0, outer = 0;
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            const double r = std::sqrt(pupilRadiusSquared(grid, i, j)) * kBeam;
            if (r < 15) {
                EXPECT_EQ(grid.opd(i, j), 0) << r;
                ++central;
            } else if (r < kBeam) {
                EXPECT_NE(grid.opd(i, j), 0) << r;
                ++outer;
            }
        }
    EXPECT_EQ(chief.blockedCells, central);
    EXPECT_GT(outer, 600);
}

TEST(TraceOpdGrid, ARayThatMissesEndsTheRunWithAnError) {
    // A convex sphere of radius 40 cannot catch a beam of radius 50.
    LensSystem lens = concaveMirror(40, 0, kBeam);
    lens.Radius[1] = 40;
    OpdGrid grid;
    EXPECT_THROW(trace(lens, mirrorParaxial(40), onAxis(lens, 20), grid), RayFailureError);
}

TEST(TraceOpdGrid, UnusableInputsThrowInsteadOfGivingNumbers) {
    const LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    OpdGrid grid;
    OpdGridSettings s = onAxis(lens, -500);
    s.wavelengthMm = 0;
    EXPECT_THROW(trace(lens, mirrorParaxial(kRadius), s, grid), DivisionByZeroError);
    // A wavelength whose indices are 0 (an option left selected after the wavelength was removed).
    SilentProgress progress;
    EXPECT_THROW(TraceOpdGrid(lens, mirrorParaxial(kRadius), opdWorkIndices(lens, 2), onAxis(lens, -500),
                              grid, progress),
                 DivisionByZeroError);
    EXPECT_THROW(opdWorkIndices(lens, 7), IndexOutOfRangeError);
    EXPECT_THROW(fieldPointValues(lens, 0), IndexOutOfRangeError);
}

TEST(PupilLattice, CellCentresRowsNearTheAxisAndSinglePrecisionSteps) {
    OpdGrid grid;
    const float start = layoutPupilLattice(grid, 10, 4, LatticeRounding::RowByMultiple);
    EXPECT_EQ(grid.rows(), 8);
    EXPECT_FLOAT_EQ(start, -8.75f);
    EXPECT_DOUBLE_EQ(grid.pupilY(0, 3), 8.75);
    EXPECT_DOUBLE_EQ(grid.pupilY(7, 0), -8.75);
    EXPECT_DOUBLE_EQ(grid.pupilX(2, 7), 8.75);
    EXPECT_EQ(grid.pupilX(8, 8), 0); // row and column 2N are never laid out
    EXPECT_EQ(grid.opd(8, 8), 0);
    EXPECT_THROW(grid.opd(9, 0), IndexOutOfRangeError);

    // A beam so small that a row falls within 0.005 of the axis: that row is moved to 5e-7.
    layoutPupilLattice(grid, 0.008, 1, LatticeRounding::RowByStep);
    EXPECT_DOUBLE_EQ(grid.pupilY(0, 0), 0.0000005);
    EXPECT_DOUBLE_EQ(grid.pupilY(1, 1), 0.0000005);
    EXPECT_NEAR(grid.pupilX(1, 1), 0.004, 1e-9); // X is never moved

    layoutPupilLattice(grid, 1.1, 3, LatticeRounding::SinglePrecisionSteps);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grid.pupilY(i, 0), static_cast<float>(grid.pupilY(i, 0)));
}

TEST(OpdStatistics, OneSignedMapsShiftToZeroTwoSignedMapsStay) {
    OpdGrid grid;
    grid.reset(1);
    grid.opd(0, 0) = 0.5;
    grid.opd(0, 1) = 1.5;
    grid.opd(1, 1) = 2.5;
    OpdStatistics s = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
    EXPECT_DOUBLE_EQ(s.peakValley, 2);
    EXPECT_DOUBLE_EQ(s.max, 2);
    EXPECT_EQ(s.min, 0);
    EXPECT_EQ(grid.opd(0, 0), 1e-10); // still data
    EXPECT_EQ(s.cells, 3);
    EXPECT_NEAR(s.mean, 1, 1e-9);
    EXPECT_NEAR(s.rms, std::sqrt(2.0 / 3), 1e-9);

    grid.reset(1);
    grid.opd(0, 0) = -1;
    grid.opd(1, 0) = 3;
    s = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
    EXPECT_DOUBLE_EQ(s.peakValley, 4);
    EXPECT_EQ(s.min, -1);
    EXPECT_EQ(grid.opd(0, 0), -1);
    EXPECT_NEAR(s.strehl, 1, 1e-12); // cells whole waves apart add up in phase

    grid.reset(1);
    grid.opd(0, 0) = 2;
    grid.opd(0, 1) = 3;
    s = computeOpdStatistics(grid, OneSignedMap::Keep);
    EXPECT_EQ(s.min, 2);
    EXPECT_DOUBLE_EQ(s.peakValley, 1);

    grid.reset(2);
    EXPECT_THROW(computeOpdStatistics(grid, OneSignedMap::ShiftToZero), DivisionByZeroError);
}

// An image surface so far away that the path lengths overflow leaves no wave front to show: the trace
// fails rather than hand NaN or infinite OPDs on.
TEST(TraceOpdGrid, AnImageSurfaceBeyondTheRangeOfNumbersFails) {
    const LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    for (double distance : {1e154, 1e200, -1e300}) {
        OpdGrid grid;
        EXPECT_THROW(trace(lens, mirrorParaxial(kRadius), onAxis(lens, distance), grid), OrvexError)
            << distance;
    }
}
