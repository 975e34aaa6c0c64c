/*
 * Checks the optical shop tests on an f/5 paraboloid: tracing to a test plane, the Ronchigram, the
 * Foucault knife-edge image, and fringe smoothing. A ShopTestResult's cells carry a pupil position
 * and a colour. The helper colourChangesAlongTheMiddleRow reduces a Ronchigram to the number of
 * band edges across the pupil's middle row, which the defocus case compares with a count worked
 * out by hand.
 */
#include "WavefrontDesigns.h"

#include "analysis/wavefront/ShopTests.h"
#include "analysis/wavefront/TestPlaneTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace orvex;
using namespace orvex::wavefront;
using namespace orvex::wavefront_designs;

namespace {

constexpr double kRadius = 1000;
constexpr double kBeam = 50;
// The colours of a bright and a dark Ronchi band in these results.
const Rgb kLight{230, 230, 230};
const Rgb kDark{0, 0, 0};

ParaxialData paraboloidParaxial() {
    ParaxialData p = mirrorParaxial(kRadius);
    // 1.22 x 0.00055 mm x 5 = 0.003355 mm, the Airy radius at f/5 and 0.55 um, which the Foucault
    // test needs to be non-zero.
    p.AiryRadius = 1.22 * kWavelengthUm / 1000 * 5; // f/5
    return p;
}

int colourChangesAlongTheMiddleRow(const ShopTestResult& r) {
    // Keying the map on x orders the middle row's cells from left to right.
    std::map<double, Rgb> row;
    for (const ShopTestCell& c : r.cells)
        if (std::abs(c.y) < r.halfCellMm * 1.01)
            row[c.x] = c.colour;
    int changes = 0;
    const Rgb* last = nullptr;
    for (const auto& [x, colour] : row) {
        if (last && !(*last == colour))
            ++changes;
        // Map nodes do not move, so a pointer to the previous colour stays valid while iterating.
        last = &colour;
    }
    return changes;
}

} // namespace

TEST(TestPlaneTrace, RaysOfAParaboloidMeetAtItsFocus) {
    const LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    // A distance of 0 asks for the plane where the rays meet, whereas -499 comes back unchanged.
    const TestPlaneTracer tracer(lens, paraboloidParaxial(), 1, testPlaneDistance(0, paraboloidParaxial()));
    // On a paraboloid, any pupil point, here (30, -20), lands on the axis at the focus.
    const TestPlaneHit hit = tracer.trace(30, -20);
    EXPECT_NEAR(hit.x, 0, 1e-9);
    EXPECT_NEAR(hit.y, 0, 1e-9);
    EXPECT_FALSE(hit.blocked);
    EXPECT_DOUBLE_EQ(testPlaneDistance(-499, paraboloidParaxial()), -499);
    EXPECT_TRUE(insideBeam(kBeam, 0.0099, kBeam));
    EXPECT_FALSE(insideBeam(kBeam, 0.011, kBeam));
}

TEST(Ronchigram, PerfectMirrorAtFocusIsOneBand) {
    const LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    RonchiSettings s;
    s.gridHalf = 30;
    SilentProgress progress;
    // At the focus every ray meets the same point, so the whole pupil falls in one band;
    // centralBright decides whether that band is light or dark.
    ShopTestResult r = computeRonchigram(lens, paraboloidParaxial(), s, progress);
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_EQ(r.cells.front().x, 0); // the pupil centre first, as the reference
    EXPECT_EQ(r.cells.front().y, 0);
    EXPECT_EQ(r.tracedRays, static_cast<int>(r.cells.size()));
    for (const ShopTestCell& c : r.cells)
        EXPECT_EQ(c.colour, kLight);
    EXPECT_DOUBLE_EQ(progress.fraction(), 1);

    s.centralBright = false;
    r = computeRonchigram(lens, paraboloidParaxial(), s, progress);
    for (const ShopTestCell& c : r.cells)
        EXPECT_EQ(c.colour, kDark);
}

TEST(Ronchigram, DefocusGivesStraightBandsHalfAPeriodWide) {
    // 2 mm inside the focus of an f/5 mirror the rim rays cross 0.2 mm from the axis; with 10 lines per
    // mm a band is 0.05 mm, so each half of the pupil crosses the boundaries at 0.025, 0.075, 0.125 and
    // 0.175 mm: four changes a side.
    const LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    RonchiSettings s;
    s.gridHalf = 60;
    // -500 + 2 puts the test plane 2 mm inside the focus, towards the mirror.
    s.testDistanceMm = -kRadius / 2 + 2;
    SilentProgress progress;
    const ShopTestResult r = computeRonchigram(lens, paraboloidParaxial(), s, progress);
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_EQ(colourChangesAlongTheMiddleRow(r), 8);
}

TEST(Ronchigram, BlockedRaysAreDarkRedAndAZeroFrequencyFails) {
    LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    // A clear semi-diameter of 30 is smaller than the 50 mm beam, so the outer zone is stopped.
    lens.SemiDiam[1] = 30;
    RonchiSettings s;
    s.gridHalf = 30;
    SilentProgress progress;
    const ShopTestResult r = computeRonchigram(lens, paraboloidParaxial(), s, progress);
    ASSERT_TRUE(r.valid);
    for (const ShopTestCell& c : r.cells)
        EXPECT_EQ(c.colour, std::hypot(c.x, c.y) > 30.1 ? (Rgb{80, 0, 0}) : kLight) << c.x << "," << c.y;
    s.linesPerMm = 0;
    // Zero lines per millimetre gives no grating period, and the result is marked invalid.
    EXPECT_FALSE(computeRonchigram(lens, paraboloidParaxial(), s, progress).valid);
}

TEST(Foucault, KnifeTransmissionRampsAcrossTheEdge) {
    // The transmission ramps from 1 at the edge minus the third argument to 0 at the edge plus it,
    // and is 0.5 on the edge.
    EXPECT_DOUBLE_EQ(knifeTransmission(-1, 0, 0.5), 1);
    EXPECT_DOUBLE_EQ(knifeTransmission(1, 0, 0.5), 0);
    EXPECT_DOUBLE_EQ(knifeTransmission(-0.5, 0, 0.5), 1);
    EXPECT_DOUBLE_EQ(knifeTransmission(0, 0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(knifeTransmission(0.5, 0, 0.5), 0);
    EXPECT_DOUBLE_EQ(knifeTransmission(0, 0, 0), 0.5); // a spot of no width crossing on the edge
}

TEST(Foucault, PerfectMirrorIsEvenMidGreyAndADefocusedOneFollowsTheKnife) {
    const LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    FoucaultSettings s;
    s.gridHalf = 32;
    SilentProgress progress;
    ShopTestResult r = computeFoucault(lens, paraboloidParaxial(), s, progress);
    ASSERT_TRUE(r.valid) << r.status;
    for (const ShopTestCell& c : r.cells)
        EXPECT_TRUE(c.colour.r == 127 || c.colour.r == 128) << c.colour.r;

    // 2 mm inside focus the spot is 0.4 mm wide, 120 Airy radii: the knife far on either side gives white
    // or black.
    s.testDistanceMm = -kRadius / 2 + 2;
    // A knife 5 mm from the axis lies far outside the 0.4 mm spot, so its side alone decides white
    // or black, and reverse swaps the two.
    s.knifeOffsetMm = 5;
    r = computeFoucault(lens, paraboloidParaxial(), s, progress);
    for (const ShopTestCell& c : r.cells)
        EXPECT_EQ(c.colour, (Rgb{255, 255, 255}));
    s.reverse = true;
    r = computeFoucault(lens, paraboloidParaxial(), s, progress);
    for (const ShopTestCell& c : r.cells)
        EXPECT_EQ(c.colour, (Rgb{0, 0, 0}));
    s.knifeOffsetMm = -5;
    s.reverse = false;
    r = computeFoucault(lens, paraboloidParaxial(), s, progress);
    for (const ShopTestCell& c : r.cells)
        EXPECT_EQ(c.colour, (Rgb{0, 0, 0}));

    LensSystem stopped = lens;
    stopped.SemiDiam[1] = -1; // every ray is stopped
    EXPECT_FALSE(computeFoucault(stopped, paraboloidParaxial(), s, progress).valid);

    ParaxialData noAiry = paraboloidParaxial();
    noAiry.AiryRadius = 0;
    // With no Airy radius the knife ramp has no width, and the result is marked invalid.
    EXPECT_FALSE(computeFoucault(lens, noAiry, s, progress).valid);
}

TEST(SmoothFringes, AveragesFiveByFiveAndBlackensTheEdges) {
    const int w = 8, h = 7;
    // Every pixel is packed as 0xRRGGBB with red 230, green 255 and blue 80.
    std::vector<int> pixels(w * h, (230 << 16) | (255 << 8) | 80);
    const std::vector<int> out = smoothFringes(pixels, w, h);
    // An interior pixel averages its 5 x 5 neighbourhood and comes out 5 lower in each channel.
    EXPECT_EQ(out[3 * w + 3], (225 << 16) | (250 << 8) | 75);
    // Pixels within two of any border, such as column 1, or column 6 of 8, are set to black.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2 * w + 1], 0);
    EXPECT_EQ(out[2 * w + 2], (225 << 16) | (250 << 8) | 75);
    EXPECT_EQ(out[2 * w + 6], 0);
}
