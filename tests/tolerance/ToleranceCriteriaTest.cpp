/*
 * Tests the spot and wavefront criteria that the tolerance code computes for a design. It covers
 * the pupil lattice those criteria trace through, the statistics they reduce the traced points to,
 * and how wavelengths are combined. Whole-criterion tests run on a paraboloid, a vignetting
 * two-surface lens and the triplet variants, and compare results with geometric values or with
 * rays traced one at a time through the same detail steps. onAxisAt supplies a default input that
 * differs only in image distance.
 */
#include "tolerance/ToleranceCriteria.h"

#include "core/RealRayLoop.h"
#include "optimize/OptimizerDesigns.h"
#include "optimize/OptimizerTrace.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::tolerance;

namespace {

// All other fields keep the CriterionInput defaults, which the tests use as the on-axis case with
// the default wavelengths.
CriterionInput onAxisAt(double imageDistance) {
    CriterionInput input;
    input.imageDistanceMm = imageDistance;
    return input;
}

// A lattice's point count depends only on its half-size N, never on the radius, and it always
// starts at the top rim (y = R) and ends at the bottom rim (y = -R).
TEST(TolerancePupilLattice, KeepsEveryRimPointWhateverTheRadius) {
    const int counts[] = {317, 197, 149, 113, 81, 49};
    for (int wavelengths = 1; wavelengths <= 6; ++wavelengths) {
        const int N = SpotLatticeHalf(wavelengths);
        for (double R : {1.0, 7.3, 10.0, 100.0, 0.37}) {
            const std::vector<PupilPoint> lattice = TolerancePupilLattice(R, N);
            ASSERT_EQ(static_cast<int>(lattice.size()), counts[wavelengths - 1]) << N << " " << R;
            EXPECT_DOUBLE_EQ(lattice.front().y, R); // the top rim point comes first
            EXPECT_DOUBLE_EQ(lattice.back().y, -R);
        }
    }
    // The wavefront lattice has the same 197 points as the two-wavelength spot lattice.
    EXPECT_EQ(TolerancePupilLattice(10, kWavefrontLatticeHalf).size(), 197u);
    // With no wavelengths, the half-size is 0.
    EXPECT_EQ(SpotLatticeHalf(0), 0);
}

TEST(ToleranceSpotStatistics, ExtentsAndWeightedRms) {
    const SpotCriterion wide = SpotStatistics({{0, 0, 1}, {0.03, 0.01, 1}, {0.01, 0.02, 1}});
    ASSERT_TRUE(wide.valid);
    // geomSpot is the wider of the two spans: 0.03 in x against 0.02 in y.
    EXPECT_NEAR(wide.geomSpot, 0.03, 1e-12);

    // Weights 1 and 3: the centroid sits at 0.75 and the heavy point counts three times.
    const SpotCriterion weighted = SpotStatistics({{0, 0, 1}, {0, 1, 3}});
    ASSERT_TRUE(weighted.valid);
    // The centroid is at y = 3/4. The squared deviations are 0.5625 and 3·0.0625 = 0.1875, summing
    // to 0.75, and over a total weight of 4 this gives 0.1875, so the RMS is about 0.433.
    EXPECT_NEAR(weighted.rmsSpot, std::sqrt((0.75 * 0.75 + 3 * 0.25 * 0.25) / 4), 1e-12);

    const SpotCriterion none = SpotStatistics({});
    EXPECT_FALSE(none.valid);
    // An empty set is invalid and must carry a reason.
    EXPECT_FALSE(none.status.empty());
}

TEST(ToleranceWavefront, CombinesWavelengthsByWeightOverWavelengthSquared) {
    // With weight/λ² factors of 4e6 and 1e6, the mean square is (4e6·0.01 + 1e6·0.04) / 5e6 =
    // 0.016.
    EXPECT_NEAR(CombinedRmsOpd({{0.1, 0.5e-3, 1}, {0.2, 1.0e-3, 1}}), std::sqrt(0.016), 1e-12);
    EXPECT_NEAR(CombinedRmsOpd({{0.1, 0.5e-3, 1}, {0.2, 1.0e-3, 1}}), 0.1265, 5e-5);
}

TEST(ToleranceCriteria, PerfectParaboloidOnAxis) {
    const LensSystem lens = test::paraboloid(-2000, 100);
    const CriterionInput input = onAxisAt(-1000);
    const SpotCriterion spot = ToleranceSpotCriterion(lens, input);
    ASSERT_TRUE(spot.valid) << spot.status;
    // The 318 rays are the chief ray plus the 317-point lattice for one wavelength.
    EXPECT_EQ(spot.tracedRays, 318);
    EXPECT_EQ(spot.storedRays, 318);
    EXPECT_NEAR(spot.geomSpot, 0, 1e-9);
    EXPECT_NEAR(spot.rmsSpot, 0, 1e-9);

    const WavefrontCriterion wave = ToleranceWavefrontCriterion(lens, input);
    ASSERT_TRUE(wave.valid) << wave.status;
    EXPECT_EQ(wave.samples, 197);
    EXPECT_NEAR(wave.rmsOpd, 0, 1e-6);
    EXPECT_NEAR(wave.strehl, 1, 1e-9);
    EXPECT_NEAR(wave.peakToValley, 0, 1e-6);
}

TEST(ToleranceCriteria, DefocusedParaboloidMatchesTheGeometry) {
    // 2 mm of defocus behind an f/10 beam: a uniform disc of radius 0.2 mm, RMS 0.2 / sqrt 2.
    const LensSystem lens = test::paraboloid(-2000, 100);
    // The paraxial focus is at R/2 = -1000, so -1002 places the image plane 2 mm beyond it.
    const SpotCriterion spot = ToleranceSpotCriterion(lens, onAxisAt(-1002));
    ASSERT_TRUE(spot.valid);
    // The tolerance is 2% of the expected 0.1414.
    EXPECT_NEAR(spot.rmsSpot, 0.2 / std::sqrt(2.0), 0.02 * 0.1414);
    EXPECT_NEAR(spot.geomSpot, 0.4, 0.4 * 0.01);
    // Defocus W020 = d u^2 / 2 at the rim (u = 0.1); its RMS about the mean is W020 / sqrt 12.
    const WavefrontCriterion wave = ToleranceWavefrontCriterion(lens, onAxisAt(-1002));
    ASSERT_TRUE(wave.valid);
    // 2·0.01/2 = 0.01 mm, divided by 0.5876e-3 mm, is about 17.02 waves. Its RMS is then about
    // 17.02/3.464 ≈ 4.91 waves.
    const double w020 = 2 * 0.1 * 0.1 / 2 / 0.5876e-3;
    EXPECT_NEAR(wave.rmsOpd, w020 / std::sqrt(12.0), 0.03 * w020 / std::sqrt(12.0));
    EXPECT_NEAR(wave.peakToValley, w020, 0.03 * w020);
}

TEST(ToleranceCriteria, FailuresAreReportedNotStale) {
    LensSystem lens = test::paraboloid(-2000, 100);
    CriterionInput none = onAxisAt(-1000);
    // With no wavelength selected, both criteria must fail rather than report old values.
    none.wavelengths = {};
    EXPECT_FALSE(ToleranceSpotCriterion(lens, none).valid);
    EXPECT_FALSE(ToleranceWavefrontCriterion(lens, none).valid);

    lens.Radius[1] = -50; // the rim of a 100 mm beam misses a 50 mm sphere
    // -25 is the paraxial focus R/2 of the new radius.
    const SpotCriterion spot = ToleranceSpotCriterion(lens, onAxisAt(-25));
    EXPECT_FALSE(spot.valid);
    EXPECT_FALSE(spot.status.empty());
    EXPECT_FALSE(ToleranceWavefrontCriterion(lens, onAxisAt(-25)).valid);
}

TEST(ToleranceSpotCriterion, AVignettedRayStopsWhereItIsStopped) {
    // A 5 mm aperture before a sphere of radius 6: the rim rays of the 10 mm beam would miss the sphere.
    LensSystem lens;
    lens.SurfaceCount = 2;
    lens.Radius[1] = kFlatRadius;
    lens.Thickness[1] = 1;
    lens.SemiDiam[1] = 5;
    lens.Radius[2] = 6;
    lens.SemiDiam[2] = 10;
    for (int i = 0; i <= 2; ++i)
        lens.IndexWL1[i] = 1;
    for (int i = 1; i <= 3; ++i)
        lens.TiltOrder[i] = 1;
    lens.SurfaceType[1] = lens.SurfaceType[2] = surface_type::Sphere;
    lens.BeamHalfDiam = 10;
    lens.WL[1] = 0.55f;
    lens.WLWeight[1] = 1;
    lens.WLCount = 1;
    const SpotCriterion spot = ToleranceSpotCriterion(lens, onAxisAt(10));
    ASSERT_TRUE(spot.valid) << spot.status;
    EXPECT_EQ(spot.tracedRays, 318);
    // Rays count as stored when they pass surface 1 within its semi-diameter plus the 0.5 mm
    // aperture margin, so within 5.5.
    int inside = 1; // the chief ray
    for (const PupilPoint& p : TolerancePupilLattice(10, 10))
        inside += std::hypot(p.x, p.y) <= 5.5 ? 1 : 0;
    EXPECT_EQ(spot.storedRays, inside);
    EXPECT_NEAR(spot.geomSpot, 10, 1e-9); // the stored rays run straight on: the pupil to +-5
}

TEST(ToleranceSpotCriterion, EqualsTheStatisticsOfRaysTracedOneAtATime) {
    // Over the triplet, the triplet with a high-order and a conic surface, and the triplet with a
    // narrowed front aperture and an obscuration screen at the stop: each lattice ray traced alone,
    // ending where an aperture (0.5 mm margin) or the screen's annulus stops it.
    const std::vector<LensSystem> variants = test::tripletVariants();
    for (const LensSystem& variant : variants) {
        const LensSystem* lens = &variant;
        // The image plane is placed at the last surface's thickness.
        CriterionInput input = onAxisAt(lens->Thickness[lens->SurfaceCount]);
        input.fieldFraction = 1;
        // Only the first three wavelengths are traced, which is why the expected traced count is
        // three times the start points.
        input.wavelengths = {true, true, true, false, false, false};
        input.entrancePupilMm = OptEntrancePupil(*lens);
        const SpotCriterion spot = ToleranceSpotCriterion(*lens, input);
        ASSERT_TRUE(spot.valid) << spot.status;

        TraceSettings trace;
        trace.entrancePupilMm = input.entrancePupilMm;
        // A field fraction of 1 aims the chief direction at the full field angle FieldY4.
        const ChiefDirection beam = ChiefDirectionOf(FieldAngleRadians(1, lens->FieldY4), 0);
        trace.beamL = beam.L;
        trace.beamM = beam.M;
        trace.beamN = beam.N;
        trace.imageDistanceMm = input.imageDistanceMm;
        std::vector<PupilPoint> starts = {{0, 0}};
        for (const PupilPoint& p : TolerancePupilLattice(lens->BeamHalfDiam, SpotLatticeHalf(3)))
            starts.push_back(p);
        std::vector<SpotPoint> points;
        for (int wl = 1; wl <= 3; ++wl) {
            const SurfaceIndices index = SinglePrecisionIndices(*lens, wl);
            for (const PupilPoint& p : starts) {
                TraceRay ray;
                detail::startRay(ray, *lens, trace, p.x, p.y);
                bool blocked = false;
                // This is the index before surface 1; each step then passes the index after the
                // surface it traced.
                double before = 1;
                for (int s = 1; s <= lens->SurfaceCount && !blocked; ++s) {
                    detail::traceSurface(ray, *lens, s, before, index[s]);
                    const double h = std::hypot(ray.PosX, ray.PosY);
                    // An obscuration screen stops rays inside its annulus, between ObsInner and
                    // SemiDiam. Any other surface stops rays beyond its semi-diameter plus 0.5 mm.
                    blocked = lens->SurfaceType[s] == surface_type::ObsScreen
                                  ? lens->ObsInner[s] < h && h < lens->SemiDiam[s]
                                  : h > lens->SemiDiam[s] + 0.5;
                    before = index[s];
                }
                if (blocked)
                    continue;
                detail::traceImageStep(ray, *lens, trace);
                points.push_back({ray.PosX, ray.PosY, lens->WLWeight[wl]});
            }
        }
        const SpotCriterion expected = SpotStatistics(points);
        // Traced rays include the blocked ones; only stored rays exclude them.
        EXPECT_EQ(spot.tracedRays, 3 * static_cast<int>(starts.size()));
        EXPECT_EQ(spot.storedRays, expected.storedRays);
        // Exact equality requires the criterion to follow the same arithmetic as this
        // one-ray-at-a-time trace.
        EXPECT_EQ(spot.rmsSpot, expected.rmsSpot);
        EXPECT_EQ(spot.geomSpot, expected.geomSpot);
        // Only the last variant is expected to lose rays.
        if (lens == &variants.back()) { // the stopped one
            EXPECT_LT(spot.storedRays, spot.tracedRays);
        }
    }
}

TEST(ToleranceCriteria, FiniteObjectFollowsTheFieldFraction) {
    LensSystem lens = test::paraboloid(-2000, 100);
    lens.ObjectDistance = 10000;
    lens.ObjectHeight = 200;
    // With f = 1000 and the object at 10000, 1/1000 - 1/10000 = 9/10000, which puts the image
    // 1111.1 mm from the mirror on the focus side.
    CriterionInput input = onAxisAt(-10000.0 / 9);
    const SpotCriterion axis = ToleranceSpotCriterion(lens, input);
    input.fieldFraction = 1;
    const SpotCriterion edge = ToleranceSpotCriterion(lens, input);
    ASSERT_TRUE(axis.valid && edge.valid);
    // At the field edge, the spot must be clearly larger than on axis, by more than 1%.
    EXPECT_GT(edge.rmsSpot, axis.rmsSpot * 1.01);
    const WavefrontCriterion waveEdge = ToleranceWavefrontCriterion(lens, input);
    input.fieldFraction = 0;
    const WavefrontCriterion waveAxis = ToleranceWavefrontCriterion(lens, input);
    ASSERT_TRUE(waveAxis.valid && waveEdge.valid) << waveAxis.status << waveEdge.status;
    // The edge wavefront error must exceed the on-axis error by more than 1e-3.
    EXPECT_GT(waveEdge.rmsOpd, waveAxis.rmsOpd + 1e-3);
}

} // namespace
