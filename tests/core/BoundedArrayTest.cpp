/*
 * Tests that BoundedArray accepts indices from its lower to its upper bound, both ends included,
 * and throws IndexOutOfRangeError on either side. They also check that a command's handler catches
 * that error as an OrvexError.
 */
#include "core/BoundedArray.h"

#include <gtest/gtest.h>

using orvex::BoundedArray;

TEST(BoundedArray, IndexesWithinItsRangeAndThrowsOutside) {
    BoundedArray<double, 1, 10> wl;
    wl[1] = 0.5;
    wl[10] = 0.7;
    EXPECT_DOUBLE_EQ(wl[1], 0.5);
    EXPECT_DOUBLE_EQ(wl[10], 0.7);
    // Index 0 is just below the lower bound 1, and 11 is just above 10.
    EXPECT_THROW(wl[0], orvex::IndexOutOfRangeError);
    EXPECT_THROW(wl[11], orvex::IndexOutOfRangeError);
    BoundedArray<int, 0, 125> tilt;
    EXPECT_NO_THROW(tilt[125]);
    EXPECT_THROW(tilt[-1], orvex::IndexOutOfRangeError);
}

TEST(BoundedArray, OutOfRangeReachesACommandsCatchAsAnOrvexError) {
    BoundedArray<double, 0, 102> radius;
    auto command = [&] {
        try {
            radius[103] = 1.0;
            return std::string("ok");
        } catch (const orvex::OrvexError&) {
            return std::string(" Data Input ERROR ! ");
        }
    };
    EXPECT_EQ(command(), " Data Input ERROR ! ");
}
