#include "base/ThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

using namespace orvex;

// Every task runs once, on any number of threads, and a task may itself hand out tasks.
TEST(ThreadPool, RunsEveryTaskOnceAndNestedListsInline) {
    ThreadPool pool(3);
    for (unsigned threads : {0u, 1u, 2u, 7u}) {
        std::vector<int> done(1000, 0);
        std::atomic<int> inner{0};
        pool.run(
            done.size(),
            [&](std::size_t i) {
                ++done[i];
                if (i % 100 == 0)
                    pool.run(10, [&](std::size_t) { ++inner; });
            },
            threads);
        EXPECT_EQ(done, std::vector<int>(1000, 1)) << threads;
        EXPECT_EQ(inner.load(), 100) << threads;
    }
}

// Of several failing tasks the lowest one's error comes back, whichever thread met it first, and the pool
// still works afterwards.
TEST(ThreadPool, RethrowsTheLowestFailingTask) {
    ThreadPool pool(3);
    for (int round = 0; round < 20; ++round) {
        try {
            pool.run(64, [](std::size_t i) {
                if (i == 17 || i == 40 || i == 63)
                    throw std::runtime_error(std::to_string(i));
            });
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "17");
        }
    }
    std::atomic<int> count{0};
    pool.run(5, [&](std::size_t) { ++count; });
    EXPECT_EQ(count.load(), 5);
}

#if defined(__linux__)
// A thread allowed on one core (or two) counts one core (or two), whatever the machine has.
TEST(ThreadPool, UsableCoresFollowTheAffinityMask) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &original))
            allowed.push_back(cpu);
    EXPECT_EQ(ThreadPool::usableCores(), allowed.size());
    for (std::size_t want = 1; want <= std::min<std::size_t>(2, allowed.size()); ++want) {
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (std::size_t k = 0; k < want; ++k)
            CPU_SET(allowed[k], &limited);
        ASSERT_EQ(sched_setaffinity(0, sizeof limited, &limited), 0);
        EXPECT_EQ(ThreadPool::usableCores(), want);
        ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    }
}
#endif
