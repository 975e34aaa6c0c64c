/*
 * Checks the pupil sample sets the optimiser builds: the default square set's thirteen nodes, the
 * higher square set's cells kept between obstruction and rim, the ring quadratures with six arms
 * at tabled radii, rim-only rings under full obstruction, and empty sets for an unknown density.
 * Samples sit at indices 1..Count, with index 0 holding the origin in the square set, and
 * coordinates come out scaled by the pupil radius passed in.
 */
#include "optimize/OptimizerRaySets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvex {
namespace {

// Sums weights from index 1 to Count only, so index 0 never counts toward the total the tests
// compare with 1.
double weightSum(const OptimizerRaySet& set) {
    double sum = 0;
    for (int k = 1; k <= set.Count; ++k)
        sum += set.PupilWeight[k];
    return sum;
}

TEST(OptimizerRaySets, DefaultSquareIsTheThirteenHalfRadiusNodesTopRowFirst) {
    // 10.3 is held slightly high in single precision; the rim nodes must stay all the same.
    for (double R : {10.0, 10.3, 0.01}) {
        // An obstruction of 0.7 is passed, yet the expected list still holds the centre node {0,
        // 0}, so the default square set is expected to ignore the obstruction.
        const OptimizerRaySet set = OptBuildSquareRaySet(R, 0.7, kRayDensityDefault);
        // Coordinates are in units of R, listed top row first: y = 1, then y = 0.5, 0 and -0.5
        // with x rising, then y = -1.
        const std::vector<std::pair<double, double>> expected = {
            {0, 1},   {-0.5, 0.5}, {0, 0.5},     {0.5, 0.5}, {-1, 0},     {-0.5, 0}, {0, 0},
            {0.5, 0}, {1, 0},      {-0.5, -0.5}, {0, -0.5},  {0.5, -0.5}, {0, -1}};
        ASSERT_EQ(set.Count, 13) << R;
        EXPECT_EQ(set.GridHalf, 2);
        EXPECT_EQ(set.PupilX[0], 0);
        EXPECT_EQ(set.PupilY[0], 0);
        for (int k = 1; k <= 13; ++k) {
            EXPECT_DOUBLE_EQ(set.PupilX[k], expected[k - 1].first * R) << R << " sample " << k;
            EXPECT_DOUBLE_EQ(set.PupilY[k], expected[k - 1].second * R) << R << " sample " << k;
            // All thirteen nodes share one weight, 1/13, compared in single precision.
            EXPECT_FLOAT_EQ(set.PupilWeight[k], 1.0f / 13);
        }
    }
}

TEST(OptimizerRaySets, HigherSquareKeepsCellCentresOutsideTheObstruction) {
    const struct {
        double obstruction;
        int count;
    } cases[] = {{0, 52}, {0.2, 48}, {0.3, 48}, {0.5, 40}};
    for (const auto& c : cases) {
        const OptimizerRaySet set = OptBuildSquareRaySet(10, c.obstruction, kRayDensityHigher);
        ASSERT_EQ(set.Count, c.count) << c.obstruction;
        EXPECT_EQ(set.GridHalf, 0);
        EXPECT_NEAR(weightSum(set), 1, 1e-6);
        for (int k = 1; k <= set.Count; ++k) {
            // The radius is normalised by R = 10, so each sample must lie between the obstruction
            // fraction and 1, each with a margin of 1e-12.
            const double r = std::hypot(set.PupilX[k], set.PupilY[k]) / 10;
            EXPECT_LE(r, 1 + 1e-12);
            EXPECT_GE(r, c.obstruction - 1e-12);
        }
    }
}

TEST(OptimizerRaySets, QuadraturesPutSixArmsOnEachRingAtTheTabledRadii) {
    const struct {
        RayDistribution distribution;
        int density;
        std::vector<double> radii;
        double weightSum;
    } cases[] = {
        {RayDistribution::Gaussian, kRayDensityDefault, {0.3357, 0.7071, 0.9420}, 0.999999},
        {RayDistribution::Gaussian, kRayDensityHigher, {0.2635, 0.5745, 0.8185, 0.9647}, 1},
        {RayDistribution::Radau, kRayDensityDefault, {0, 0.4608, 0.7685, 0.9547}, 1},
        {RayDistribution::Radau, kRayDensityHigher, {0, 0.3738, 0.6453, 0.8504, 0.9710}, 1},
        {RayDistribution::Lobatto, kRayDensityDefault, {0, 0.5257, 0.8507, 1}, 1},
        {RayDistribution::Lobatto, kRayDensityHigher, {0, 0.4155, 0.7071, 0.9096, 1}, 1},
    };
    // Six arms 60 degrees apart, starting at 30 degrees.
    const double armDegrees[] = {30, 90, 150, 210, 270, 330};
    for (const auto& c : cases) {
        const double R = 20;
        const OptimizerRaySet set = OptBuildRaySet(c.distribution, R, 0, c.density);
        ASSERT_EQ(set.Count, 6 * static_cast<int>(c.radii.size()));
        EXPECT_NEAR(weightSum(set), c.weightSum, 2e-7);
        for (std::size_t ring = 0; ring < c.radii.size(); ++ring) {
            for (int arm = 0; arm < 6; ++arm) {
                // Samples run ring by ring, six arms each: ring 1, arm 2 is k = 6 + 2 + 1 = 9.
                const int k = static_cast<int>(6 * ring) + arm + 1;
                const double theta = armDegrees[arm] * 3.14159265358979 / 180;
                // The radii are tabled to four decimals, so the tolerance is 6e-5 of R.
                EXPECT_NEAR(set.PupilX[k], R * c.radii[ring] * std::cos(theta), R * 6e-5) << k;
                EXPECT_NEAR(set.PupilY[k], R * c.radii[ring] * std::sin(theta), R * 6e-5) << k;
                // Every arm of a ring carries the same weight as that ring's first sample.
                EXPECT_EQ(set.PupilWeight[k], set.PupilWeight[static_cast<int>(6 * ring) + 1]);
            }
        }
    }
}

TEST(OptimizerRaySets, FullObstructionPutsEveryRingOnTheRim) {
    for (RayDistribution d : {RayDistribution::Gaussian, RayDistribution::Radau, RayDistribution::Lobatto}) {
        // With obstruction 1, every sample of every distribution must land on the rim of radius 5.
        const OptimizerRaySet set = OptBuildRaySet(d, 5, 1, kRayDensityHigher);
        ASSERT_GT(set.Count, 0);
        for (int k = 1; k <= set.Count; ++k)
            EXPECT_NEAR(std::hypot(set.PupilX[k], set.PupilY[k]), 5, 1e-12);
    }
}

// A density of 2 matches neither kRayDensityDefault nor kRayDensityHigher, and every distribution,
// Square included, then yields Count 0.
TEST(OptimizerRaySets, UnknownDensityBuildsAnEmptySet) {
    for (RayDistribution d : {RayDistribution::Square, RayDistribution::Gaussian, RayDistribution::Radau,
                              RayDistribution::Lobatto})
        EXPECT_EQ(OptBuildRaySet(d, 5, 0, 2).Count, 0);
}

} // namespace
} // namespace orvex
