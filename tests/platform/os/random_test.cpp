// The 15-bit generator: range, repeatability from a seed, and safe use from many threads.
#include "platform/os/random.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace vintrel::os;

namespace {

// Draws 2^20 = 1048576 values from one seed: each must lie in 0..kRandomMax, and some must land in
// the lowest 64 and some in the highest 64, so a generator that never reaches one end fails.
TEST(RandomTest, ValuesStayWithinFifteenBitsAndCoverBothEnds) {
    RandomState state(12345);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 1 << 20; ++i) {
        int value = state.next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandomMax);
        sawLow |= value < 64;
        sawHigh |= value > kRandomMax - 64;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(RandomTest, SharedGeneratorFollowsTheSameSequenceAsAnOwnerState) {
    seedRandom(42);
    RandomState own(42);
    // seedRandom(42) must put the shared generator where RandomState(42) starts, and each random15
    // call must advance it just as next() does.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random15(), own.next());
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    RandomState a(1);
    RandomState b(2);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += a.next() == b.next();
    EXPECT_LT(same, 10);
}

// Four threads draw from the one shared generator at once; only the range is checked, since the
// interleaving decides which thread gets which value.
TEST(RandomTest, ManyThreadsDrawWithoutLosingTheRange) {
    std::atomic<bool> outOfRange{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                int value = random15();
                if (value < 0 || value > kRandomMax) outOfRange = true;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_FALSE(outOfRange);
}

}  // namespace
