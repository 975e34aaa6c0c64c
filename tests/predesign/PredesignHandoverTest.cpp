/*
 * Checks what the mirror-telescope handovers share and the number helpers they format with. Four
 * wizards must each write the same three-surface frame, with the stop at surface 2, the same media
 * signs and the same flags. mirrorTelescopeHandover is checked for its beam and field texts. Grid
 * indexing and the helpers' failing steps must throw their errors.
 */
#include "predesign/PredesignHandover.h"
#include "base/Errors.h"
#include "predesign/CassegrainWizard.h"
#include "predesign/CouderWizard.h"
#include "predesign/GregorianWizard.h"
#include "predesign/NewtonianWizard.h"
#include "predesign/WizardNumbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace orvex::predesign;

TEST(PredesignHandover, EveryWizardWritesTheSameFrame) {
    // Each wizard's result goes straight into its handover. A failed computation would leave an
    // empty optional, which the ASSERT in the loop stops at.
    const std::vector<std::pair<const char*, std::optional<PredesignHandover>>> handovers = {
        {"Newtonian", newtonianHandover(computeNewtonian({1000, 200, 200, 20}))},
        {"Cassegrain",
         cassegrainHandover(computeCassegrain({3000, 1000, 250, 200, 30}), CassegrainVariant::Classical)},
        {"Gregorian",
         gregorianHandover(computeGregorian({3000, 600, 250, 100, 20}), GregorianVariant::Classic)},
        {"Couder", couderHandover(computeCouder({1000, 30, 200}))},
    };
    for (const auto& [wizard, h] : handovers) {
        ASSERT_TRUE(h) << wizard;
        EXPECT_EQ(h->surfaceCount, 3) << wizard;
        EXPECT_EQ(h->surfaceCountText, " 3") << wizard;
        EXPECT_EQ(h->stopSurface, 2) << wizard;
        EXPECT_EQ(h->surface(1).stopMark, "") << wizard;
        EXPECT_EQ(h->surface(2).stopMark, "AS") << wizard;
        EXPECT_EQ(h->surface(3).stopMark, "") << wizard;
        // Light runs in positive air to the primary, in negative air after it, and in positive air
        // again after the next surface.
        const int media[] = {kMediumAirPositive, kMediumAirNegative, kMediumAirPositive};
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(h->surface(s).medium, media[s - 1]) << wizard << " surface " << s;
        EXPECT_EQ(h->surface(1).typeWord, "OBS.SCREEN") << wizard;
        EXPECT_EQ(h->surface(1).surfaceType, kSurfaceObsScreen) << wizard;
        EXPECT_EQ(h->surface(1).conic, 0.0) << wizard;
        EXPECT_EQ(h->surface(1).radius, " 0") << wizard;
        EXPECT_EQ(h->surface(3).thickness, "0") << wizard;
        EXPECT_EQ(h->firstWavelengthUm, 0.54607) << wizard;
        EXPECT_TRUE(h->fieldAsImageHeight) << wizard;
        EXPECT_TRUE(h->clearObsInner) << wizard;
        EXPECT_TRUE(h->resetDecentreTilt) << wizard;
    }
}

TEST(PredesignHandover, BeamIsHalfThePrimaryToTwoDecimals) {
    struct Case {
        double primaryDiameter;
        const char* beam;
    };
    // The beam is half the diameter to two decimals, with trailing zeros dropped and no leading
    // zero. 150.125 / 2 = 75.0625 gives " 75.06", and 0.5 / 2 gives " .25". These non-negative
    // values start with a space.
    const Case cases[] = {{150.125, " 75.06"}, {150, " 75"}, {2500, " 1250"}, {0.5, " .25"}};
    for (const auto& c : cases) {
        MirrorTelescopeLayout layout;
        layout.primaryDiameter = c.primaryDiameter;
        layout.fieldDiameter = 20;
        const PredesignHandover h = mirrorTelescopeHandover(layout);
        EXPECT_EQ(h.beamHalfDiameterText, c.beam) << c.primaryDiameter;
        EXPECT_EQ(h.fullFieldText, " 10");
        EXPECT_EQ(h.fieldPointText, (std::array<std::string, 3>{" 0", " 4", " 7"}));
    }
}

TEST(PredesignHandover, OutOfRangeRowsAndColumnsThrow) {
    // Rows run from 1 to surfaceCount (3 here) and cells from 1 to 7. Anything outside throws.
    const PredesignHandover h = mirrorTelescopeHandover({});
    EXPECT_THROW(h.surface(0), orvex::IndexOutOfRangeError);
    EXPECT_THROW(h.surface(4), orvex::IndexOutOfRangeError);
    EXPECT_THROW(h.surface(1).cell(0), orvex::IndexOutOfRangeError);
    EXPECT_THROW(h.surface(1).cell(8), orvex::IndexOutOfRangeError);
}

TEST(WizardNumbers, LabelForms) {
    struct Case {
        double value;
        const char* full;
    };
    // Values are written with up to 15 significant digits and no trailing zeros, as 1/3 shows.
    const Case cases[] = {{-2000, "-2000"},
                          {60, "60"},
                          {0.35, "0.35"},
                          {-0.67228, "-0.67228"},
                          {0, "0"},
                          {-4.125, "-4.125"},
                          {1.0 / 3.0, "0.333333333333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(fullPrecisionText(c.value), c.full) << c.value;
    // 0.125 is exact in binary and rounds up to 0.13.
    EXPECT_EQ(decimalsText(0.125, 2), "0.13");
    EXPECT_EQ(decimalsText(-5.07142857, 4), "-5.0714");
}

TEST(WizardNumbers, FailingStepsThrow) {
    EXPECT_THROW(quotient(1, 0), orvex::DivisionByZeroError);
    EXPECT_THROW(quotient(0, 0), orvex::DivisionByZeroError);
    // 1e300 / 1e-300 = 1e600 is beyond the double range.
    EXPECT_THROW(quotient(1e300, 1e-300), orvex::OverflowError);
    // Even a tiny negative argument throws, while zero is accepted.
    EXPECT_THROW(squareRoot(-1e-12), orvex::OrvexError);
    EXPECT_EQ(squareRoot(0), 0.0);
    EXPECT_DOUBLE_EQ(roundedWorking(145.8333333, 3), 145.833);
}
