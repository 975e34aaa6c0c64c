/*
 * Checks that ScopeExit runs its callable exactly once when the enclosing scope ends, whether by a
 * return or by a thrown exception.
 */
#include "base/ScopeExit.h"

#include <gtest/gtest.h>

#include <stdexcept>

using orvex::ScopeExit;

TEST(ScopeExit, RunsOnceWhenTheScopeEndsByAReturnOrAnError) {
    int runs = 0;
    const auto leave = [&](bool fail) {
        const ScopeExit count([&runs] { ++runs; });
        if (fail)
            throw std::runtime_error("failed");
        return 1;
    };
    EXPECT_EQ(leave(false), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(leave(true), std::runtime_error);
    EXPECT_EQ(runs, 2);
}
