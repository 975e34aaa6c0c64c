#include "analysis/geometric/EncircledEnergy.h"
#include "analysis/geometric/GeometricPsf.h"
#include "base/Errors.h"

#include "EnergyDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::energy_designs;
using Kind = spot_overlay::Primitive::Kind;

namespace {

EncircledEnergyResult energyOf(const LensSystem& lens, const ParaxialData& paraxial,
                               EncircledEnergySettings settings = {}) {
    SilentProgress progress;
    return computeEncircledEnergy(lens, paraxial, settings, progress);
}

EncircledEnergySettings defocused(const ParaxialData& paraxial, double dz) {
    EncircledEnergySettings settings;
    settings.imageDistanceMm = paraxial.Bfl + dz;
    return settings;
}

} // namespace

// A paraboloid on axis sends every ray to one point: the whole energy lies within a radius that is only
// rounding, and the last circle holds all of it.
TEST(EncircledEnergy, ParaboloidOnAxisHoldsEverythingInATinyCircle) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraxialOf(lens);
    const EncircledEnergyResult result = energyOf(lens, paraxial);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_LT(result.rmax, 1e-9);
    EXPECT_EQ(result.radiusAxisTitle, "Distance from Chief Ray");
    if (result.radiusCount > 0) {
        EXPECT_EQ(result.share[kEncircledEnergyRadii - 1], 100);
    }
}

// Out of focus the spot is a uniformly lit disc: the share within r grows as (r / Rmax)^2, and the last
// circle, through the farthest ray, holds it all.
TEST(EncircledEnergy, DefocusedDiscGrowsWithTheSquareOfTheRadius) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraxialOf(lens);
    EncircledEnergySettings settings = defocused(paraxial, 1);
    settings.gridHalf = 40;
    const EncircledEnergyResult result = energyOf(lens, paraxial, settings);
    ASSERT_TRUE(result.valid) << result.status;
    ASSERT_EQ(result.radiusCount, kEncircledEnergyRadii);
    EXPECT_NEAR(result.rmax, 25.0 / 500, 0.001 * 0.05);
    EXPECT_NEAR(result.share[9], 25, 1.5);
    EXPECT_NEAR(result.share[4], 6.25, 1);
    EXPECT_EQ(result.share[19], 100);
    EXPECT_EQ(result.shareText[19], "100.0");
    EXPECT_EQ(result.radiusText[19], "0.0500");
    EXPECT_EQ(result.workCaption[0], "EEP....work:  5.0%....done.");
    EXPECT_EQ(result.workCaption[19], "EEP....work:  100.0%....done.");
    ASSERT_EQ(result.curve.size(), 20u);
    EXPECT_EQ(result.curve[0].x1, 100);
    EXPECT_EQ(result.curve[0].y1, 50);
    EXPECT_NEAR(result.curve[19].x2, 500, 1e-9);
    EXPECT_NEAR(result.curve[19].y2, 400, 1e-9);
    EXPECT_EQ(result.labels[0].text, "0.025");
    EXPECT_EQ(result.labels[1].text, "0.050");
    EXPECT_EQ(result.labels[3].text, "Airy Radius");
}

// The centroid of a centred system lies on X = 0; the chief ray's image is the reference even when an
// obscuration stops the chief ray.
TEST(EncircledEnergy, ReferencePoints) {
    LensSystem lens = paraboloid();
    lens.FieldY1 = 0.3;
    const ParaxialData paraxial = paraxialOf(lens);
    EncircledEnergySettings settings;
    settings.centroidReference = true;
    const EncircledEnergyResult centroid = energyOf(lens, paraxial, settings);
    ASSERT_TRUE(centroid.valid);
    EXPECT_EQ(centroid.radiusAxisTitle, "Distance from Centroid");
    EXPECT_EQ(centroid.referenceX, 0);
    EXPECT_NEAR(std::abs(centroid.referenceY), 500 * std::tan(0.3 * 3.14159265358979 / 180), 0.01);

    lens.FieldY1 = 0;
    lens.SurfaceType[1] = surface_type::Conic;
    lens.ObsInner[1] = -1;
    lens.SemiDiam[1] = 25;
    LensSystem obscured = lens;
    // A screen in front of the mirror's vertex plane casts a central shadow of radius 5.
    obscured.SurfaceCount = 2;
    obscured.Radius[2] = obscured.Radius[1];
    obscured.Conic[2] = -1;
    obscured.SurfaceType[2] = surface_type::Conic;
    obscured.SemiDiam[2] = 25;
    obscured.IndexWL1[2] = -1;
    obscured.Medium[2] = MediumCode::AirNegative;
    obscured.TiltOrder[3] = 1;
    obscured.Radius[1] = kFlatRadius;
    obscured.Conic[1] = 0;
    obscured.SurfaceType[1] = surface_type::ObsScreen;
    obscured.ObsInner[1] = -1;
    obscured.SemiDiam[1] = 5;
    obscured.IndexWL1[1] = 1;
    obscured.Medium[1] = MediumCode::AirPositive;
    const EncircledEnergyResult chief = energyOf(obscured, paraxial, defocused(paraxial, 1));
    ASSERT_TRUE(chief.valid) << chief.status;
    EXPECT_NEAR(chief.referenceX, 0, 1e-12);
    EXPECT_NEAR(chief.referenceY, 0, 1e-12);
    EXPECT_GT(chief.vignettedRays, 0);
    EXPECT_NEAR(chief.share[3], 0, 1e-12); // nothing inside the shadow's image
}

// Shares and centroid are weighted by the wavelengths' weights; without any weights every ray counts once.
TEST(EncircledEnergy, SharesAreWeightedByWavelength) {
    const std::vector<ImagePoint> points = {{1, 0, 3}, {-2, 0, 1}};
    EncircledEnergyResult result;
    PlotEncircledEnergy(points, {0, 0, 1}, false, true, 0.01, result);
    EXPECT_EQ(result.rmax, 2);
    EXPECT_EQ(result.share[9], 75);
    EXPECT_EQ(result.share[19], 100);
    PlotEncircledEnergy(points, {0, 0, 1}, true, true, 0.01, result);
    EXPECT_EQ(result.referenceX, 0.25);
    PlotEncircledEnergy({{1, 0, 0}, {-2, 0, 0}}, {0, 0, 1}, false, true, 0.01, result);
    EXPECT_EQ(result.share[9], 50);
    EXPECT_THROW(PlotEncircledEnergy({}, {0, 0, 1}, false, true, 0.01, result), DivisionByZeroError);

    // Every ray on the reference point: the frame alone, no radii.
    PlotEncircledEnergy({{1, 1, 1}}, {1, 1, 1}, false, true, 0.01, result);
    EXPECT_EQ(result.radiusCount, 0);
    EXPECT_TRUE(result.curve.empty());
    EXPECT_FALSE(result.frame.empty());
    EXPECT_EQ(result.frame.front().kind, Kind::Box);
}

// A ray stopped by an aperture that then misses is dropped; unstopped, the miss fails the run. Nothing
// ticked leaves no ray to count.
TEST(EncircledEnergy, FailuresAndEmptyRuns) {
    const ParaxialData paraxial = imagePlaneAt(10);
    const EncircledEnergyResult stopped = energyOf(stopThenSphere(5), paraxial);
    ASSERT_TRUE(stopped.valid) << stopped.status;
    EXPECT_GT(stopped.vignettedRays, 0);
    const EncircledEnergyResult failed = energyOf(stopThenSphere(20), paraxial);
    EXPECT_FALSE(failed.valid);
    EXPECT_EQ(failed.status, kEncircledEnergyErrorText);
    EncircledEnergySettings none;
    none.wavelengths = {};
    EXPECT_EQ(energyOf(stopThenSphere(5), paraxial, none).status, kAllRaysVignettedText);
}

// An obscuration screen with a conic constant is met as that conic: a hyperboloidal screen reaches rays
// that its base sphere could not, where the point spread function's trace misses.
TEST(EncircledEnergy, ObscurationScreenTakesItsConicShape) {
    LensSystem lens = stopThenSphere(20);
    lens.SurfaceCount = 1;
    lens.BeamHalfDiam = 25;
    lens.Radius[1] = 20;
    lens.Conic[1] = -3;
    lens.SurfaceType[1] = surface_type::ObsScreen;
    lens.ObsInner[1] = 29;
    lens.SemiDiam[1] = 30;
    const ParaxialData paraxial = imagePlaneAt(50);
    EXPECT_TRUE(energyOf(lens, paraxial).valid);
    SilentProgress progress;
    EXPECT_EQ(computeGeometricPsf(lens, paraxial, {}, progress).status, kPsfErrorText);
}
