#include "focus/BestFocusSearch.h"
#include "base/NumberText.h"
#include "focus/GeometricBestFocus.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace orvex;
using namespace orvex::test_designs;

namespace {

BestFocusResult bestFocus(const LensSystem& lens, const ParaxialData& paraxial,
                          BestFocusCriterion criterion = BestFocusCriterion::OnAxisMonochromatic) {
    SilentProgress progress;
    return computeBestFocus(lens, paraxial, BestFocusSettings{criterion}, progress);
}

// A plane window into glass, then a sphere of radius 5 mm back into air: parallel rays meet the sphere
// at sin(i) = height / 5, beyond the critical angle from 3.4 mm, past the sphere from 5 mm.
LensSystem glassBall(double beamHalfDiam) {
    LensSystem lens;
    lens.SurfaceCount = 2;
    lens.Radius[1] = kFlatRadius;
    lens.Radius[2] = -5;
    lens.Thickness[1] = 2;
    lens.SurfaceType[1] = surface_type::Sphere;
    lens.SurfaceType[2] = surface_type::Sphere;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1.5;
    lens.IndexWL1[2] = 1;
    lens.BeamHalfDiam = beamHalfDiam;
    lens.WL[1] = 0.5876f;
    return lens;
}

} // namespace

TEST(BestFocusSearch, PupilSetHoldsTheFiftyTwoCellCentresInsideTheBeam) {
    const auto set = BuildFocusPupilSet(40);
    ASSERT_EQ(set.size(), 52u);
    EXPECT_DOUBLE_EQ(set[0].y, 0.875 * 40);
    EXPECT_DOUBLE_EQ(set[0].x, 0.375 * 40);
    double sumX = 0, sumY = 0;
    for (const FocusPupilPoint& p : set) {
        EXPECT_LE(p.x * p.x + p.y * p.y, 40.0 * 40.0);
        sumX += p.x;
        sumY += p.y;
        // Both halves of the pupil are sampled: every point has its mirror image.
        EXPECT_NE(std::find_if(set.begin(), set.end(),
                               [&](const FocusPupilPoint& q) { return q.x == -p.x && q.y == p.y; }),
                  set.end());
    }
    EXPECT_DOUBLE_EQ(sumX, 0);
    EXPECT_DOUBLE_EQ(sumY, 0);
}

// On axis the spot about the chief ray is the spot about the centroid: the search finds the geometric
// best focus, to within the difference of the two pupil samples.
TEST(BestFocusSearch, OnAxisCriterionAgreesWithTheGeometricBestFocus) {
    const LensSystem lens = mirror(-2000, 0, 50);
    const ParaxialData paraxial = paraxialOf(lens);
    const double longitudinal = sphereMirrorCrossing(-2000, 50) - paraxial.Bfl;
    FocusResult focus;
    SilentProgress progress;
    const FocusOutcome geometric =
        BestFocusGeometric(lens, paraxial, {true, false, false, false, false, false}, focus, progress);
    ASSERT_TRUE(geometric.valid);

    const BestFocusResult result = bestFocus(lens, paraxial);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_EQ(result.iterations, kBestFocusIterations);
    EXPECT_GT(result.bfl, paraxial.Bfl);
    EXPECT_LT(result.bfl, paraxial.Bfl + longitudinal);
    EXPECT_NEAR(result.bfl, paraxial.Bfl + geometric.shift, 0.05 * longitudinal);
    EXPECT_EQ(result.text, numtext::fixedText(result.bfl, 6));
    EXPECT_EQ(result.text.size(), std::string("-999.000000").size());
}

// A paraboloid is already at its best on axis: the search keeps the start, never a rejected trial.
TEST(BestFocusSearch, SearchThatFindsNothingBetterAnswersItsStart) {
    const LensSystem lens = mirror(-2000, -1, 50);
    const ParaxialData paraxial = paraxialOf(lens);
    const BestFocusResult result = bestFocus(lens, paraxial);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_EQ(result.bfl, paraxial.Bfl);
    EXPECT_EQ(result.text, "-1000.000000");
}

// A beam of no width images every ray onto the chief ray: a spot of size 0 has converged.
TEST(BestFocusSearch, SpotOfNoSizeHasConverged) {
    LensSystem lens = mirror(-2000, 0, 50);
    lens.BeamHalfDiam = 0;
    const ParaxialData paraxial = paraxialOf(lens);
    const BestFocusResult result = bestFocus(lens, paraxial);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_NEAR(result.bfl, paraxial.Bfl, 1e-6);
    EXPECT_EQ(result.text, "-1000.000000");
}

TEST(BestFocusSearch, PolychromaticCriteriaWithOneWavelengthMatchTheMonochromaticOnes) {
    LensSystem lens = mirror(-2000, 0, 50);
    lens.FieldY4 = 0.5;
    const ParaxialData paraxial = paraxialOf(lens);
    EXPECT_EQ(bestFocus(lens, paraxial, BestFocusCriterion::OnAxisPolychromatic).bfl,
              bestFocus(lens, paraxial, BestFocusCriterion::OnAxisMonochromatic).bfl);
    EXPECT_EQ(bestFocus(lens, paraxial, BestFocusCriterion::FullFieldPolychromatic).bfl,
              bestFocus(lens, paraxial, BestFocusCriterion::FullFieldMonochromatic).bfl);

    // A second wavelength focused elsewhere moves the polychromatic answer.
    lens.SurfaceCount = 2;
    lens.Radius[2] = lens.Radius[1];
    lens.SurfaceType[2] = lens.SurfaceType[1];
    lens.IndexWL1[2] = -1;
    lens.Radius[1] = 500;
    lens.Thickness[1] = 1;
    lens.IndexWL1[1] = 1.5;
    addWavelength(lens, 2, 0.4861f, 0xFF0000);
    lens.IndexWL2[1] = 1.52;
    EXPECT_NE(bestFocus(lens, paraxial, BestFocusCriterion::OnAxisPolychromatic).bfl,
              bestFocus(lens, paraxial, BestFocusCriterion::OnAxisMonochromatic).bfl);
}

// The full field is the design's full-field angle, whatever the lens data window's boxes hold.
TEST(BestFocusSearch, FullFieldCriteriaUseTheDesignsFullFieldAngles) {
    LensSystem lens = mirror(-2000, -1, 50);
    const ParaxialData paraxial = paraxialOf(lens);
    EXPECT_EQ(bestFocus(lens, paraxial, BestFocusCriterion::FullFieldMonochromatic).bfl,
              bestFocus(lens, paraxial, BestFocusCriterion::OnAxisMonochromatic).bfl);
    lens.FieldY4 = 1;
    const double yField = bestFocus(lens, paraxial, BestFocusCriterion::FullFieldMonochromatic).bfl;
    EXPECT_GT(std::abs(yField - paraxial.Bfl), 1e-3);
    lens.FieldY4 = 0;
    lens.FieldX4 = 1;
    // By symmetry a field along X focuses where the same field along Y does.
    EXPECT_NEAR(bestFocus(lens, paraxial, BestFocusCriterion::FullFieldMonochromatic).bfl, yField, 1e-6);
}

TEST(BestFocusSearch, DesignsOfMoreThanFiftyFiveSurfacesAreSearched) {
    const LensSystem single = mirror(-2000, 0, 50);
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    for (int i = 1; i <= 80; ++i) {
        lens.Radius[i] = kFlatRadius;
        lens.Thickness[i] = 1;
        lens.SurfaceType[i] = surface_type::Sphere;
        lens.IndexWL1[i] = 1;
    }
    lens.SurfaceCount = 81;
    lens.Radius[81] = -2000;
    lens.SurfaceType[81] = surface_type::Sphere;
    lens.IndexWL1[81] = -1;
    lens.BeamHalfDiam = 50;
    lens.WL[1] = 0.5876f;
    const BestFocusResult many = bestFocus(lens, paraxialOf(single));
    ASSERT_TRUE(many.valid) << many.status;
    EXPECT_NEAR(many.bfl, bestFocus(single, paraxialOf(single)).bfl, 1e-6);
}

// Each failure names its own cause, whatever an earlier search left behind.
TEST(BestFocusSearch, FailuresReportTheirCause) {
    ParaxialData paraxial;
    paraxial.Bfl = 10;
    struct Case {
        LensSystem design;
        const char* message;
    };
    LensSystem noIndex = glassBall(2);
    noIndex.IndexWL1[2] = 0;
    const Case cases[] = {
        {glassBall(6), kBestFocusMissText}, {glassBall(4.5), kBestFocusReflectionText},
        {noIndex, kBestFocusErrorText},     {glassBall(4.5), kBestFocusReflectionText},
        {glassBall(6), kBestFocusMissText},
    };
    for (const Case& c : cases) {
        const BestFocusResult result = bestFocus(c.design, paraxial);
        EXPECT_FALSE(result.valid);
        EXPECT_EQ(result.status, c.message);
        EXPECT_TRUE(result.text.empty());
    }
    EXPECT_TRUE(bestFocus(glassBall(2), paraxial).valid);
}
