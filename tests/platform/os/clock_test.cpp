// The millisecond clock: monotonic readings, wrap-safe differences, sleep of at least the time
// asked.
#include "platform/os/clock.h"

#include <gtest/gtest.h>

using namespace vintrel::os;

namespace {

// A reading behind the one before shows as a step of more than half the
// clock's range forward, which no pause between two readings comes near.
TEST(ClockTest, ReadingsNeverGoBack) {
    constexpr uint32_t kHalfRange = 0x80000000u;
    uint32_t previous = clockMs();
    for (int i = 0; i < 1000; ++i) {
        uint32_t now = clockMs();
        EXPECT_LT(elapsedMs(previous, now), kHalfRange);
        previous = now;
    }
}

TEST(ClockTest, ElapsedTimeIsCorrectAcrossTheWrap) {
    struct Case {
        uint32_t earlier;
        uint32_t later;
        uint32_t elapsed;
    };
    const Case cases[] = {
        {100, 250, 150},
        {0xFFFFFFF0u, 0x10u, 0x20u},
        {0xFFFFFFFFu, 0u, 1u},
        {7, 7, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(elapsedMs(c.earlier, c.later), c.elapsed);
}

TEST(ClockTest, SleepLastsAtLeastTheTimeAsked) {
    uint32_t start = clockMs();
    sleepMs(5);
    EXPECT_GE(elapsedMs(start, clockMs()), 5u);
}

}  // namespace
