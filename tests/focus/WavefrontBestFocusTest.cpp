#include "focus/WavefrontBestFocus.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace orvex;
using namespace orvex::test_designs;

namespace {

FocusOutcome wavefrontFocus(const LensSystem& lens, const ParaxialData& paraxial, int wavelength,
                            FocusResult& focus) {
    SilentProgress progress;
    return BestFocusWavefront(lens, paraxial, wavelength, paraxial.Bfl, focus, progress);
}

double shiftOverLongitudinal(double R, double h) {
    const LensSystem lens = mirror(R, 0, h);
    const ParaxialData paraxial = paraxialOf(lens);
    FocusResult focus;
    const FocusOutcome outcome = wavefrontFocus(lens, paraxial, 1, focus);
    EXPECT_TRUE(outcome.valid) << outcome.status;
    return outcome.shift / (sphereMirrorCrossing(R, h) - paraxial.Bfl);
}

// A screen in front of the mirror, blocking the ring between inner and outer (mm from the axis).
LensSystem screenedMirror(double inner, double outer) {
    LensSystem lens = mirror(-2000, 0, 50);
    lens.SurfaceCount = 2;
    lens.Radius[2] = lens.Radius[1];
    lens.SurfaceType[2] = lens.SurfaceType[1];
    lens.SemiDiam[2] = 50;
    lens.IndexWL1[2] = -1;
    lens.TiltOrder[3] = 1;
    lens.Radius[1] = kFlatRadius;
    lens.SurfaceType[1] = surface_type::ObsScreen;
    lens.IndexWL1[1] = 1;
    lens.SemiDiam[1] = outer;
    lens.ObsInner[1] = inner;
    return lens;
}

// Third-order focus term balanced against the spherical term over a pupil sampled evenly in area, as a
// fraction of the longitudinal aberration: half the regression slope of rho^4 on rho^2, taken over the
// ranges of u = rho^2 (pupil radius 1) that the rays fill.
double thirdOrderFraction(std::initializer_list<std::pair<double, double>> ranges) {
    auto moment = [&](int power) {
        double sum = 0, length = 0;
        for (auto [a, b] : ranges) {
            sum += (std::pow(b, power + 1) - std::pow(a, power + 1)) / (power + 1);
            length += b - a;
        }
        return sum / length;
    };
    const double variance = moment(2) - moment(1) * moment(1);
    return (moment(3) - moment(2) * moment(1)) / variance / 2;
}

} // namespace

// Third-order theory: the smallest RMS wavefront lies half-way between the paraxial and marginal foci.
TEST(WavefrontBestFocus, SphericalMirrorFocusLiesHalfWayToTheMarginalFocus) {
    const double fraction = shiftOverLongitudinal(-2000, 50);
    EXPECT_NEAR(fraction, 0.504, 0.003);
    EXPECT_NEAR(fraction, thirdOrderFraction({{0, 1}}), 0.01);
}

TEST(WavefrontBestFocus, ParaboloidOnAxisNeedsNoShift) {
    const LensSystem lens = mirror(-2000, -1, 50);
    FocusResult focus;
    focus.FieldAngleY = 0.3;
    const FocusOutcome outcome = wavefrontFocus(lens, paraxialOf(lens), 1, focus);
    ASSERT_TRUE(outcome.valid) << outcome.status;
    EXPECT_NEAR(outcome.shift, 0, 1e-6);
    EXPECT_EQ(focus.FieldAngleY, 0);
}

// Scaled four times, the design scales its focus shift four times: every grid column is laid, wide
// beams included.
TEST(WavefrontBestFocus, WideBeamsUseTheWholeGrid) {
    EXPECT_NEAR(shiftOverLongitudinal(-8000, 200), shiftOverLongitudinal(-2000, 50), 1e-6);
    EXPECT_NEAR(shiftOverLongitudinal(-20000, 500), shiftOverLongitudinal(-2000, 50), 1e-6);
}

// An obscuration screen blocks only the ring between its inner radius and its semi-diameter.
TEST(WavefrontBestFocus, ObscurationScreenBlocksOnlyItsRing) {
    const LensSystem plain = mirror(-2000, 0, 50);
    const ParaxialData paraxial = paraxialOf(plain);
    const double longitudinal = sphereMirrorCrossing(-2000, 50) - paraxial.Bfl;
    FocusResult focus;
    const double open = wavefrontFocus(plain, paraxial, 1, focus).shift;

    const FocusOutcome emptyRing = wavefrontFocus(screenedMirror(30, 30), paraxial, 1, focus);
    ASSERT_TRUE(emptyRing.valid) << emptyRing.status;
    EXPECT_NEAR(emptyRing.shift, open, 1e-9);

    // A ring from 20 to 30 mm of a 50 mm beam leaves u = rho^2 in 0..0.16 and 0.36..1.
    const FocusOutcome ring = wavefrontFocus(screenedMirror(20, 30), paraxial, 1, focus);
    ASSERT_TRUE(ring.valid) << ring.status;
    const double expected = thirdOrderFraction({{0, 0.16}, {0.36, 1}});
    const double centreBlocked = thirdOrderFraction({{0.36, 1}});
    ASSERT_GT(std::abs(expected - centreBlocked), 0.1);
    EXPECT_NEAR(ring.shift / longitudinal, expected, 0.02);
}

TEST(WavefrontBestFocus, FailuresReturnAMessageAndKeepTheShift) {
    const LensSystem lens = mirror(-2000, 0, 50);
    const LensSystem steep = mirror(-40, 0, 50);
    LensSystem noBeam = lens;
    noBeam.BeamHalfDiam = 0;
    struct Case {
        const LensSystem* design;
        int wavelength;
    };
    for (const Case& c :
         {Case{&lens, 0}, Case{&lens, 7}, Case{&lens, 2}, Case{&steep, 1}, Case{&noBeam, 1}}) {
        FocusResult focus;
        focus.Shift = 0.125f;
        const FocusOutcome outcome = wavefrontFocus(*c.design, paraxialOf(*c.design), c.wavelength, focus);
        EXPECT_FALSE(outcome.valid) << c.wavelength;
        EXPECT_EQ(outcome.status.rfind(kWavefrontFocusErrorText, 0), 0u) << outcome.status;
        EXPECT_GT(outcome.status.size(), std::string(kWavefrontFocusErrorText).size());
        EXPECT_EQ(focus.Shift, 0.125f);
    }
}

// The shift is measured from the reference distance passed in, not from the paraxial focus.
TEST(WavefrontBestFocus, ShiftIsRelativeToTheReferenceDistance) {
    const LensSystem lens = mirror(-2000, -1, 50);
    const ParaxialData paraxial = paraxialOf(lens);
    FocusResult focus;
    SilentProgress progress;
    const FocusOutcome outcome = BestFocusWavefront(lens, paraxial, 1, paraxial.Bfl + 0.5, focus, progress);
    ASSERT_TRUE(outcome.valid) << outcome.status;
    EXPECT_NEAR(outcome.shift, -0.5, 1e-3);
}
