#include "optimize/OptimizerBestFocus.h"
#include "analysis/geometric/windows/DesignFixture.h"
#include "core/RealRayLoop.h"
#include "optimize/OptimizerDesigns.h"
#include "optimize/OptimizerTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace orvex {
namespace {

using test::paraboloid;

std::unique_ptr<FocusResult> focusRecord(float previous) {
    auto focus = std::make_unique<FocusResult>();
    focus->Shift = previous;
    return focus;
}

TEST(OptimizerBestFocus, SpotGridHoldsFortyNineLatticePointsAndTheChiefRay) {
    for (double R : {10.0, 10.3}) {
        const LensSystem lens = paraboloid(-2000, R);
        auto focus = focusRecord(0);
        OptFocusSpotInput input;
        input.imageDistance = lens.Thickness[1];
        ASSERT_TRUE(OptBestFocusSpot(lens, TrialFromDesign(lens), input, *focus).valid);
        EXPECT_EQ(focus->OptPupilCount, 49) << R;
        EXPECT_EQ(focus->OptRayCount, 150) << R;
        EXPECT_EQ(focus->OptPupilX[0], 0);
        EXPECT_DOUBLE_EQ(focus->OptPupilY[1], R);
        EXPECT_DOUBLE_EQ(focus->OptPupilX[49], 0);
        EXPECT_DOUBLE_EQ(focus->OptPupilY[49], -R);
    }
}

TEST(OptimizerBestFocus, SpotShiftFindsWhereTheRaysMeet) {
    // A paraboloid from infinity and a sphere imaging its centre of curvature onto itself are both
    // perfect; the shift brings the plane back to their focus.
    const LensSystem infinite = paraboloid(-2000, 100);
    const LensSystem finite = [] {
        LensSystem lens = test_designs::mirror(-200, 0, 20);
        lens.Stop = 1;
        lens.ObjectDistance = 200;
        lens.ObjectHeight = 5;
        return lens;
    }();
    for (double delta : {0.0, 0.4, -0.7}) {
        for (const LensSystem* lens : {&infinite, &finite}) {
            OptFocusSpotInput input;
            input.objectDistance = lens->ObjectDistance;
            const double focusDistance = lens == &infinite ? -1000 : -200;
            input.imageDistance = focusDistance - delta;
            auto focus = focusRecord(9);
            const FocusOutcome outcome = OptBestFocusSpot(*lens, TrialFromDesign(*lens), input, *focus);
            ASSERT_TRUE(outcome.valid) << outcome.status;
            EXPECT_NEAR(outcome.shift, delta, 1e-5) << delta;
            EXPECT_EQ(focus->Shift, outcome.shift);
            EXPECT_EQ(focus->OptRayCount, lens == &infinite ? 150 : 50);
        }
    }
}

TEST(OptimizerBestFocus, TheFocusFoundIsAFixedPointWhateverThePlaneItStartsFrom) {
    // The triplet at its three default field points, two of them off axis, in three colours; and on
    // axis for the wavefront focus. Refocusing from the focus found moves nothing, and starting from
    // planes either side of it finds the same focus.
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    const TrialDesign trial = TrialFromDesign(lens);
    const double P = ws->paraxial.EntrancePupil;
    const double B = ws->paraxial.Bfl;
    OptFocusSpotInput spot;
    spot.wavelengths = {true, true, true, false, false, false};
    spot.entrancePupil = P;
    auto focusFrom = [&](bool wavefront, double start) {
        auto focus = focusRecord(0);
        spot.imageDistance = start;
        const FocusOutcome outcome = wavefront ? OptBestFocusWavefront(lens, trial, start, P, 0, *focus)
                                               : OptBestFocusSpot(lens, trial, spot, *focus);
        EXPECT_TRUE(outcome.valid) << outcome.status;
        return start + outcome.shift;
    };
    for (const bool wavefront : {false, true}) {
        const double found = focusFrom(wavefront, B);
        EXPECT_GT(std::abs(found - B), 0.05) << wavefront;
        EXPECT_NEAR(focusFrom(wavefront, found), found, 1e-6) << wavefront;
        EXPECT_NEAR(focusFrom(wavefront, B - 0.3), found, 1e-6) << wavefront;
        EXPECT_NEAR(focusFrom(wavefront, B + 0.3), found, 1e-6) << wavefront;
    }
}

TEST(OptimizerBestFocus, SpotFocusWeighsEachRayAsTheOptimisersSpotMerit) {
    // The triplet at its three default field points (weights 1, 0.7, 0.7) in three colours of weights
    // 1, 0.5 and 0.25: the focus is where the weighted sum of squares of the image points about their
    // weighted mean is least, each point taken from its field point's chief ray in the first colour. The
    // test finds that plane itself, tracing the rays to each trial plane and narrowing the interval.
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    const double P = ws->paraxial.EntrancePupil;
    const double B = ws->paraxial.Bfl;
    OptFocusSpotInput spot;
    spot.wavelengths = {true, true, true, false, false, false};
    spot.waveWeights = {1, 0.5f, 0.25f, 1, 1, 1};
    spot.entrancePupil = P;
    spot.imageDistance = B;
    auto focus = focusRecord(0);
    const FocusOutcome outcome = OptBestFocusSpot(lens, TrialFromDesign(lens), spot, *focus);
    ASSERT_TRUE(outcome.valid) << outcome.status;

    const double R = lens.BeamHalfDiam;
    std::vector<std::pair<double, double>> pupil = {{0, 0}};
    for (int row = 4; row >= -4; --row)
        for (int column = -4; column <= 4; ++column)
            if (row * row + column * column <= 16)
                pupil.emplace_back(R * column / 4, R * row / 4);
    const SurfaceIndices* colours[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3};
    const double colourWeight[] = {1, 0.5, 0.25};
    auto spread = [&](double plane) {
        double sW = 0, sX = 0, sY = 0, sXX = 0, sYY = 0;
        for (const OptimizerFieldPoint& field : spot.fields) {
            const double angle = field.fraction * lens.FieldY4 * M_PI / 180;
            TraceSettings trace;
            trace.entrancePupilMm = P;
            trace.beamM = std::sin(angle);
            trace.beamN = std::cos(angle);
            trace.imageDistanceMm = plane;
            double refX = 0, refY = 0;
            for (int c = 0; c < 3; ++c) {
                SurfaceIndices index = *colours[c];
                index[0] = 1;
                for (std::size_t i = 0; i < pupil.size(); ++i) {
                    TraceRay ray;
                    TraceThroughSystem(ray, lens, index, trace, pupil[i].first, pupil[i].second);
                    if (c == 0 && i == 0) {
                        refX = ray.PosX;
                        refY = ray.PosY;
                    }
                    const double w = field.weight * colourWeight[c];
                    const double x = ray.PosX - refX, y = ray.PosY - refY;
                    sW += w;
                    sX += w * x;
                    sY += w * y;
                    sXX += w * x * x;
                    sYY += w * y * y;
                }
            }
        }
        return (sXX + sYY) / sW - (sX * sX + sY * sY) / (sW * sW);
    };
    double lo = B - 0.5, hi = B + 0.5;
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    double fa = spread(a), fb = spread(b);
    while (hi - lo > 1e-6) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - g * (hi - lo);
            fa = spread(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + g * (hi - lo);
            fb = spread(b);
        }
    }
    const double own = (lo + hi) / 2;
    ASSERT_GT(own - (B - 0.5), 0.01);
    ASSERT_GT(B + 0.5 - own, 0.01);
    EXPECT_NEAR(B + outcome.shift, own, 0.5e-3);
}

TEST(OptimizerBestFocus, SpotCarriesSixWavelengthsAndReportsFailures) {
    LensSystem lens = paraboloid(-2000, 100);
    for (int k = 2; k <= 6; ++k)
        test_designs::addWavelength(lens, k, 0.5f + 0.02f * static_cast<float>(k), 0x0000FF);
    OptFocusSpotInput input;
    input.imageDistance = -1000.25;
    for (int flagged : {5, 6}) {
        for (int k = 0; k < 6; ++k)
            input.wavelengths[static_cast<std::size_t>(k)] = k < flagged;
        auto focus = focusRecord(0);
        const FocusOutcome outcome = OptBestFocusSpot(lens, TrialFromDesign(lens), input, *focus);
        ASSERT_TRUE(outcome.valid) << outcome.status;
        EXPECT_EQ(focus->OptRayCount, 3 * flagged * 50);
        EXPECT_NEAR(outcome.shift, 0.25, 1e-5);
    }

    input.wavelengths = {};
    LensSystem small = test_designs::mirror(-50, 0, 100); // the beam is wider than the mirror's sphere
    small.Thickness[1] = -25;
    for (const LensSystem* failing : {&lens, &small}) {
        auto focus = focusRecord(3.5f);
        const FocusOutcome outcome = OptBestFocusSpot(*failing, TrialFromDesign(*failing), input, *focus);
        EXPECT_FALSE(outcome.valid);
        EXPECT_EQ(outcome.shift, 0);
        EXPECT_EQ(outcome.status.rfind(kOptFocusErrorText, 0), 0u) << outcome.status;
        EXPECT_EQ(focus->Shift, 3.5f);
        input.wavelengths[0] = true;
    }
}

TEST(OptimizerBestFocus, WavefrontShiftUndoesADefocus) {
    // The same paraboloid alone, and behind a flat dummy surface 500 mm before it (pupil off surface 1).
    const LensSystem alone = paraboloid(-2000, 100);
    LensSystem behind = alone;
    behind.SurfaceCount = 2;
    behind.Radius[2] = alone.Radius[1];
    behind.Conic[2] = -1;
    behind.SurfaceType[2] = surface_type::Conic;
    behind.IndexWL1[2] = -1;
    behind.Thickness[2] = alone.Thickness[1];
    behind.SemiDiam[2] = 100;
    behind.TiltOrder[3] = 1;
    behind.Radius[1] = kFlatRadius;
    behind.SurfaceType[1] = surface_type::Sphere;
    behind.Conic[1] = 0;
    behind.IndexWL1[1] = 1;
    behind.Thickness[1] = 500;
    behind.Stop = 2;
    ASSERT_NEAR(OptEntrancePupil(behind), -500, 1e-9);
    for (const LensSystem* lens : {&alone, static_cast<const LensSystem*>(&behind)}) {
        const double P = OptEntrancePupil(*lens);
        for (double s : {0.0, 0.01, 0.3, -0.5}) {
            auto focus = focusRecord(7);
            const FocusOutcome outcome =
                OptBestFocusWavefront(*lens, TrialFromDesign(*lens), -1000 + s, P, 0, *focus);
            ASSERT_TRUE(outcome.valid) << outcome.status;
            // The rate of each OPD with focus is taken from the ray's height at the last surface, a
            // first-order estimate: the shift comes within a few tenths of a percent.
            EXPECT_NEAR(outcome.shift, -s, 5e-3 * std::abs(s) + 1e-7)
                << s << " surfaces " << lens->SurfaceCount;
            EXPECT_EQ(focus->Shift, outcome.shift);
        }
    }
}

TEST(OptimizerBestFocus, WavefrontFailureLeavesTheLastShift) {
    LensSystem small = test_designs::mirror(-50, 0, 100); // the beam is wider than the mirror's sphere
    small.Thickness[1] = -25;
    auto focus = focusRecord(2.5f);
    const FocusOutcome outcome = OptBestFocusWavefront(small, TrialFromDesign(small), -25, 0, 0, *focus);
    EXPECT_FALSE(outcome.valid);
    EXPECT_EQ(outcome.shift, 0);
    EXPECT_EQ(focus->Shift, 2.5f);
}

} // namespace
} // namespace orvex
