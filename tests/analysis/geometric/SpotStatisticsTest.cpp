/*
 * Checks computeSpotStatistics against hand-worked point sets. The helper below fills a
 * PupilRaySet with the reference point in slot 0 and the passed rays from slot 1 on. Each test
 * then reads back the diameter, centroid, RMS and formatted texts. The second argument picks an
 * uncentred or a centred run. A centred run writes the mirror half and the doubled counts back
 * into the set, so the call changes its input. The failure tests show which texts were already
 * written when an exception leaves the routine.
 */
#include "analysis/geometric/SpotStatistics.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace orvex;

namespace {

// Brace lists give y first, so {1, 2} means y = 1, x = 2; weight is 1 when left out.
struct Point {
    double y, x;
    float weight = 1;
};

// A run's stored rays: the reference point, then the passed rays 1..P.
std::unique_ptr<PupilRaySet> storedRun(Point reference, const std::vector<Point>& passed, float vignetted) {
    // Slot 0 holds only the reference coordinates; passed point i goes to slot i + 1.
    auto set = std::make_unique<PupilRaySet>();
    set->ImageY[0] = reference.y;
    set->ImageX[0] = reference.x;
    for (std::size_t i = 0; i < passed.size(); ++i) {
        set->ImageY[static_cast<long>(i) + 1] = passed[i].y;
        set->ImageX[static_cast<long>(i) + 1] = passed[i].x;
        set->Weight[static_cast<long>(i) + 1] = passed[i].weight;
    }
    // PassedCount excludes the reference in slot 0.
    set->PassedCount = static_cast<float>(passed.size());
    set->VignettedCount = vignetted;
    return set;
}

} // namespace

TEST(SpotStatistics, UncentredRunMeasuresTheStoredPoints) {
    // Points about the reference (1, 2): extents 4 in Y and 2 in X, centroid at the reference.
    auto set = storedRun({1, 2}, {{1, 2}, {3, 2}, {-1, 2}, {1, 1}, {1, 3}}, 1);
    SpotStatistics s;
    computeSpotStatistics(*set, true, s);
    ASSERT_TRUE(s.valid);
    EXPECT_DOUBLE_EQ(s.diameter, 4);
    EXPECT_DOUBLE_EQ(s.centroidY, 0);
    EXPECT_DOUBLE_EQ(s.centroidX, 0);
    // About the centroid (1, 2) the Y offsets are 0, 2, -2 and the X offsets -1, 1, giving (4 + 4
    // + 1 + 1) / 5 and a root of 1.41421.
    EXPECT_NEAR(s.rms, std::sqrt((4.0 + 4 + 1 + 1) / 5), 1e-12);
    EXPECT_EQ(s.diameterText, "4.00000");
    EXPECT_EQ(s.rmsText, "1.41421");
    // 2.236 is the distance of the reference (1, 2) from the axis, the square root of 5.
    EXPECT_EQ(s.imageHeightText, "2.236");
    // 16.67 matches 1 vignetted against 5 passed plus 1 vignetted; the centred test's 25.00
    // matches 2 against 6 + 2.
    EXPECT_EQ(s.vignettedPercentText, "16.67");
    EXPECT_EQ(s.totalRaysText, " 7");
    EXPECT_EQ(s.passedRaysText, " 6");
    EXPECT_EQ(s.vignettedRaysText, " 1");
    // An uncentred run leaves PassedCount as stored.
    EXPECT_EQ(set->PassedCount, 5);
}

// A centred run stored the half x >= 0: its mirror half enters the statistics and doubles the counts.
TEST(SpotStatistics, CentredRunAddsTheMirrorHalfAndDoublesTheCounts) {
    auto set = storedRun({-2, 0}, {{-2, 0}, {-1, 0.5}, {-3, 0.25}}, 1);
    SpotStatistics s;
    computeSpotStatistics(*set, false, s);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(set->PassedCount, 6);
    EXPECT_EQ(set->VignettedCount, 2);
    // The mirror copies follow the three stored points, so slot 5 mirrors slot 2, (-1, 0.5), into
    // (-1, -0.5).
    EXPECT_DOUBLE_EQ(set->ImageX[5], -0.5);
    EXPECT_DOUBLE_EQ(set->ImageY[5], -1);
    EXPECT_DOUBLE_EQ(s.diameter, 2); // Y extent 2 against X extent 1
    EXPECT_DOUBLE_EQ(s.centroidX, 0);
    // Centroids are relative to the reference: the six points average to (-2, 0), the reference
    // itself.
    EXPECT_DOUBLE_EQ(s.centroidY, 0);
    EXPECT_NEAR(s.rms, std::sqrt((2 * 0.25 + 2 * 0.0625 + 2 * 1 + 2 * 1) / 6.0), 1e-12);
    EXPECT_EQ(s.imageHeightText, "-2.000");
    EXPECT_EQ(s.vignettedPercentText, "25.00");
    EXPECT_EQ(s.totalRaysText, " 8");
    EXPECT_EQ(s.passedRaysText, " 6");
    EXPECT_EQ(s.vignettedRaysText, " 2");
}

TEST(SpotStatistics, WeightsPullTheCentroid) {
    auto set = storedRun({0, 0}, {{0, 0, 1}, {0, 4, 3}}, 0);
    SpotStatistics s;
    computeSpotStatistics(*set, true, s);
    // The centroid X is (0 * 1 + 4 * 3) / 4 = 3, and the weight sum of 4 is written back into the
    // set.
    EXPECT_DOUBLE_EQ(s.centroidX, 3);
    EXPECT_NEAR(s.rms, std::sqrt((1 * 9 + 3 * 1) / 4.0), 1e-12);
    EXPECT_DOUBLE_EQ(s.diameter, 4);
    EXPECT_EQ(set->WeightSum, 4);
}

TEST(SpotStatistics, SinglePointHasNoSize) {
    auto set = storedRun({5, 5}, {{5.5, 5.5}}, 0);
    SpotStatistics s;
    computeSpotStatistics(*set, true, s);
    // A single point is its own centroid, so both the extents and the RMS are 0 even though it
    // lies 0.5 from the reference.
    EXPECT_EQ(s.diameterText, "0.00000");
    EXPECT_EQ(s.rmsText, "0.00000");
    EXPECT_EQ(s.vignettedPercentText, "0.00");
}

TEST(SpotStatistics, NoPassedRayLeavesEveryTextUnwritten) {
    auto set = storedRun({0, 0}, {}, 12);
    SpotStatistics s;
    computeSpotStatistics(*set, false, s);
    // With no passed ray the call returns invalid before any text is written and before the
    // centred run doubles VignettedCount.
    EXPECT_FALSE(s.valid);
    EXPECT_TRUE(s.diameterText.empty());
    EXPECT_TRUE(s.totalRaysText.empty());
    EXPECT_EQ(set->VignettedCount, 12);
}

TEST(SpotStatistics, FailuresKeepWhatWasWrittenBefore) {
    auto unweighted = storedRun({0, 0}, {{0, 0, 0}, {1, 0, 0}}, 0);
    SpotStatistics s;
    // Zero weights make the weight sum 0; the X extent of 1 is already formatted when the division
    // throws, but the RMS text is not.
    EXPECT_THROW(computeSpotStatistics(*unweighted, true, s), DivisionByZeroError);
    EXPECT_EQ(s.diameterText, "1.00000");
    EXPECT_TRUE(s.rmsText.empty());

    // The mirror half must fit the 32000 stored points.
    auto large = std::make_unique<PupilRaySet>();
    // 16001 doubled is 32002, more than the 32000 stored points. Weight is filled with 1 so the
    // weight sum cannot fail first.
    large->PassedCount = 16001;
    large->Weight.fill(1);
    SpotStatistics t;
    EXPECT_THROW(computeSpotStatistics(*large, false, t), IndexOutOfRangeError);
}
