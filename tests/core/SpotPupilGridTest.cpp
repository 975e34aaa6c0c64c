#include "core/SpotPupilGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace orvex;

namespace {

LensSystem beam(double halfDiam, float uncentred = 0) {
    LensSystem lens;
    lens.BeamHalfDiam = halfDiam;
    lens.Uncentred = uncentred;
    return lens;
}

std::unique_ptr<PupilRaySet> gridOf(int gridHalf) {
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = static_cast<std::int16_t>(gridHalf);
    return set;
}

} // namespace

// The beam of 1 mm once took 67 samples (134 mirrored): an allowance of 0.1 mm^2 on the circle admitted
// points out to sqrt(1.1) mm and made small beams' spots too large. Accepted by their grid indices, the
// points are the same 63 at every scale.
TEST(SpotPupilGrid, CountsTheSamplesInsideTheBeamAtAnyScale) {
    struct Case {
        double radius;
        float uncentred;
        int count;
    };
    for (Case c : {Case{50, 0, 63}, Case{1, 0, 63}, Case{50, 1, 126}, Case{1, 1, 126}, Case{0.001, 0, 63},
                   Case{1e5, 0, 63}}) {
        auto set = gridOf(6);
        const PupilGridStatus status = BuildSpotPupilGrid(beam(c.radius, c.uncentred), *set);
        ASSERT_TRUE(status.valid);
        EXPECT_EQ(set->Count, c.count) << c.radius << " " << c.uncentred;
        EXPECT_EQ(set->Radius, static_cast<float>(c.radius));
        EXPECT_EQ(set->PupilX[0], 0);
        EXPECT_EQ(set->PupilY[0], 0);
    }
}

TEST(SpotPupilGrid, HalfPupilRunsRowByRowFromTheTopAndMirrorsWhenUncentred) {
    auto set = gridOf(6);
    ASSERT_TRUE(BuildSpotPupilGrid(beam(50), *set).valid);
    const double step = static_cast<double>(50.0f / 6.0f);
    std::map<long, int> perColumn;
    for (int k = 1; k <= 63; ++k) {
        EXPECT_GE(set->PupilX[k], 0);
        ++perColumn[std::lround(set->PupilX[k] / step)];
    }
    EXPECT_EQ(perColumn, (std::map<long, int>{{0, 13}, {1, 11}, {2, 11}, {3, 11}, {4, 9}, {5, 7}, {6, 1}}));
    EXPECT_EQ(set->PupilY[1], 50);
    EXPECT_EQ(set->PupilX[1], 0);
    EXPECT_NEAR(set->PupilY[63], -50, 1e-4);

    auto whole = gridOf(6);
    ASSERT_TRUE(BuildSpotPupilGrid(beam(50, 1), *whole).valid);
    for (int j = 1; j <= 63; ++j) {
        EXPECT_EQ(whole->PupilY[j], set->PupilY[j]);
        EXPECT_EQ(whole->PupilY[63 + j], set->PupilY[j]);
        EXPECT_EQ(whole->PupilX[63 + j], -set->PupilX[j]);
    }
}

// An analysis that traces the whole pupil for a field of its own asks for it, whatever the design's flag.
TEST(SpotPupilGrid, CallerChoosesTheWholePupil) {
    for (float uncentred : {0.0f, 1.0f}) {
        auto half = gridOf(6);
        auto whole = gridOf(6);
        ASSERT_TRUE(BuildSpotPupilGrid(beam(50, uncentred), false, *half).valid);
        ASSERT_TRUE(BuildSpotPupilGrid(beam(50, uncentred), true, *whole).valid);
        EXPECT_EQ(half->Count, 63);
        EXPECT_EQ(whole->Count, 126);
        EXPECT_EQ(whole->PupilX[64], -half->PupilX[1]);
    }
}

TEST(SpotPupilGrid, ClearsTheLowSamplesAndLeavesTheHighOnesOfAnEarlierSet) {
    auto set = gridOf(6);
    set->PupilY[15000] = 7;
    set->PupilY[20000] = 7;
    ASSERT_TRUE(BuildSpotPupilGrid(beam(50), *set).valid);
    EXPECT_EQ(set->PupilY[15000], 0);
    EXPECT_EQ(set->PupilY[20000], 7);
}

// Every such input once looped forever, divided by zero or went on with stale samples.
TEST(SpotPupilGrid, RejectsWhatItCannotBuildAndLeavesTheSetAsItWas) {
    struct Case {
        int gridHalf;
        double radius;
        float uncentred;
    };
    for (Case c : {Case{0, 50, 0}, Case{-3, 50, 0}, Case{6, 0, 0}, Case{6, -2, 0}, Case{6, 1e-60, 0},
                   Case{200, 50, 0}, Case{120, 50, 1}, Case{32767, 1e-7, 0}}) {
        auto set = gridOf(c.gridHalf);
        set->Count = 5;
        set->Radius = 9;
        set->PupilY[1] = 3;
        const PupilGridStatus status = BuildSpotPupilGrid(beam(c.radius, c.uncentred), *set);
        EXPECT_FALSE(status.valid) << c.gridHalf << " " << c.radius;
        EXPECT_EQ(status.status, "Error ! Check data ");
        EXPECT_EQ(set->Count, 5);
        EXPECT_EQ(set->Radius, 9);
        EXPECT_EQ(set->PupilY[1], 3);
    }
}
