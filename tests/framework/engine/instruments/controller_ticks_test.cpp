// The smoothed controllers: one glide per block, ticks of 64 frames, replayed
// by every voice, and tiny values rounded to 0.
#include "framework/engine/instruments/controller_ticks.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllerTicksTest, EachTickGlidesFromTheLastTowardsTheTarget) {
    ControllerTicks c;
    c.setTarget(ControllerTicks::kModWheel, 1.0f);
    // 256 frames make 256/64 = 4 ticks, and each tick moves 0.25 of the remaining distance: 0.25,
    // then 0.25 + 0.75*0.25 = 0.4375, and in general 1 - 0.75^n after n ticks.
    c.smooth(256, 0.25f);
    ASSERT_EQ(c.tickCount(), 4);
    EXPECT_FLOAT_EQ(c.tickValue(0, ControllerTicks::kModWheel), 0.25f);
    EXPECT_FLOAT_EQ(c.tickValue(1, ControllerTicks::kModWheel), 0.4375f);
    EXPECT_FLOAT_EQ(c.tickValue(3, ControllerTicks::kModWheel),
                    1.0f - 0.75f * 0.75f * 0.75f * 0.75f);
    EXPECT_EQ(c.current(ControllerTicks::kModWheel), 0.0f);  // not until a voice steps
}

TEST(ControllerTicksTest, TickCountIsTheBlockIn64FramePieces) {
    ControllerTicks c;
    // Frames are rounded up to whole 64-frame ticks: 1 gives 1, 65 gives 2 and 256 gives 4.
    c.smooth(1, 0.1f);
    EXPECT_EQ(c.tickCount(), 1);
    c.smooth(65, 0.1f);
    EXPECT_EQ(c.tickCount(), 2);
    c.smooth(256, 0.1f);
    EXPECT_EQ(c.tickCount(), 4);
}

TEST(ControllerTicksTest, EveryVoiceReplaysTheSameTicks) {
    ControllerTicks c;
    c.setTarget(ControllerTicks::kBreath, 1.0f);
    // 128 frames at rate 0.5 make two ticks, with values 0.5 and 0.75.
    c.smooth(128, 0.5f);
    for (int voice = 0; voice < 2; ++voice) {
        // rewind goes back to before the first tick, so each voice steps through the same values.
        c.rewind();
        c.nextTick();
        EXPECT_FLOAT_EQ(c.current(ControllerTicks::kBreath), 0.5f);
        c.nextTick();
        EXPECT_FLOAT_EQ(c.current(ControllerTicks::kBreath), 0.75f);
        c.nextTick();  // past the block's ticks: stays on the last
        EXPECT_FLOAT_EQ(c.current(ControllerTicks::kBreath), 0.75f);
    }
    // lastTick goes straight to the block's final tick value.
    c.lastTick();
    EXPECT_FLOAT_EQ(c.current(ControllerTicks::kBreath), 0.75f);
}

TEST(ControllerTicksTest, TinyValuesBecomeZero) {
    ControllerTicks c;
    // Pitch bend keeps -0.5 but not -5e-6, so only its tiny values become zero. The foot gives 0
    // even for -1.0.
    c.setCurrentAndTarget(ControllerTicks::kPitchBend, -5e-6f);
    c.setCurrentAndTarget(ControllerTicks::kFoot, -1.0f);
    c.smooth(64, 0.01f);
    EXPECT_EQ(c.tickValue(0, ControllerTicks::kPitchBend), 0.0f);
    EXPECT_EQ(c.tickValue(0, ControllerTicks::kFoot), 0.0f);  // below 1e-5 is 0
    c.setCurrentAndTarget(ControllerTicks::kPitchBend, -0.5f);
    c.smooth(64, 0.01f);
    EXPECT_FLOAT_EQ(c.tickValue(0, ControllerTicks::kPitchBend), -0.5f);
}

TEST(ControllerTicksTest, JumpToTargetsSkipsTheGlide) {
    ControllerTicks c;
    c.setTarget(ControllerTicks::kExpression, 0.3f);
    // The current value takes the target at once, without any ticks.
    c.jumpToTargets();
    EXPECT_FLOAT_EQ(c.current(ControllerTicks::kExpression), 0.3f);
}

}  // namespace
