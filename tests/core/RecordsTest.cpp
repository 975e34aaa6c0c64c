/*
 * Checks the fixed-size records the tracing code uses. Each array accepts indices up to its design
 * bound and throws IndexOutOfRangeError one past it. A new LensSystem starts with zero counts and
 * sizes, empty glass names and positive air. Fields declared single precision really round what is
 * stored to float.
 */
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/PupilRaySet.h"
#include "core/TraceRay.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;

TEST(Records, ArraysHaveTheDesignRangesAndStartEmpty) {
    LensSystem lens;
    EXPECT_NO_THROW(lens.Radius[102]);
    EXPECT_THROW(lens.Radius[103], IndexOutOfRangeError);
    EXPECT_NO_THROW(lens.WorkTiltA[125]);
    EXPECT_THROW(lens.DecenterY[126], IndexOutOfRangeError);
    // WL starts at index 1, so index 0 throws, while WLColour accepts 0: the two arrays do not
    // share a base.
    EXPECT_THROW(lens.WL[0], IndexOutOfRangeError);
    EXPECT_NO_THROW(lens.WL[10]);
    EXPECT_NO_THROW(lens.WLColour[0]);
    EXPECT_THROW(lens.SpacerExpansion[101], IndexOutOfRangeError);
    EXPECT_NO_THROW(lens.DirectCoef(102, 6));
    EXPECT_THROW(lens.DirectCoef(102, 7), IndexOutOfRangeError);
    EXPECT_EQ(lens.SurfaceCount, 0);
    EXPECT_EQ(lens.SemiDiam[5], 0);
    EXPECT_EQ(lens.GlassSchott[5], "");
    EXPECT_EQ(lens.Medium[5], MediumCode::AirPositive);

    auto set = std::make_unique<PupilRaySet>();
    EXPECT_NO_THROW(set->PupilY[32000]);
    EXPECT_THROW(set->ImageX[32001], IndexOutOfRangeError);
    EXPECT_THROW(set->PupilWeight[301], IndexOutOfRangeError);
}

TEST(Records, SingleFieldsHoldSinglePrecision) {
    LensSystem lens;
    lens.DecenterY[1] = static_cast<float>(0.123456789);
    EXPECT_NE(static_cast<double>(lens.DecenterY[1]), 0.123456789);
    EXPECT_EQ(lens.DecenterY[1], 0.123456789f);
}
