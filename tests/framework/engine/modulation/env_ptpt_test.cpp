// The pitch envelope: its stored layout and its two glides.
#include "framework/engine/modulation/env_ptpt.h"

#include <gtest/gtest.h>

#include "framework/engine/modulation/modulation_test_support.h"

namespace {

using modulation_test::LayoutRow;
using modulation_test::Rig;
using E = EnvPTPT_c;
constexpr int32_t kEndless = Modulator_c::kEndlessTicks;

TEST(EnvPTPTTest, StoredLayout) {
    const LayoutRow rows[] = {
        {"Version", "", 200, 9900, 2, 200, 0.0f, false},
        {"Pitch 1", "sem", -48, 48, 0, 0, 0.0f, false},
        {"Time  1", "sec", 1, 1000, 3, 100, 4.0f, false},
        {"Pitch 2", "sem", -48, 48, 0, 0, 0.0f, false},
        {"Time  2", "sec", 1, 8001, 3, 250, 4.0f, true},
        {"T1 curve", "", 15, 185, 2, 100, 0.0f, false},
        {"T2 curve", "", 15, 185, 2, 100, 0.0f, false},
    };
    modulation_test::expectLayout<E>(rows, E::kParameterCount);
    EXPECT_EQ(E().getPartId(), 0x4D453039);
}

TEST(EnvPTPTTest, GlidesFromPitchOneToPitchTwoThenToZero) {
    Rig<E> rig;
    // Pitch values are semitones on a scale of ±48. So 12 starts the value at 0.25, and -24 sets
    // the first glide's target to -0.5.
    rig.set(E::kPitch1, 12);
    rig.set(E::kPitch2, -24);
    rig.start();
    EXPECT_FLOAT_EQ(rig.cells.value, 0.25f);
    EXPECT_FLOAT_EQ(rig.mod.getTarget(), -0.5f);
    // Time 1 defaults to 100 with three decimals, which is 0.1 s or 551 ticks.
    EXPECT_EQ(rig.stepsToStage(E::kSecond), 551);
    EXPECT_NEAR(rig.cells.value, -0.5f, 1e-5);
    // Time 2 defaults to 0.25 s, or 1378 ticks, for the glide from -0.5 back to 0.
    EXPECT_EQ(rig.stepsToEnd(), 1378);
    EXPECT_EQ(rig.cells.value, 0.0f);
}

TEST(EnvPTPTTest, InfiniteSecondTimeGlidesForEver) {
    Rig<E> rig;
    rig.set(E::kPitch1, 48);
    rig.set(E::kTime1, 1);
    // 8001 is the Time 2 maximum and reads as infinite. The second glide then heads for zero over
    // the endless count instead of a finite length.
    rig.set(E::kTime2, 8001);
    rig.start();
    rig.stepsToStage(E::kSecond);
    EXPECT_EQ(rig.cells.ticks, kEndless);
    EXPECT_FLOAT_EQ(rig.cells.increment, -rig.cells.value / 2147482624.0f);
}

TEST(EnvPTPTTest, SecondTimeInputShortensTheSecondGlide) {
    Rig<E> rig;
    rig.set(E::kPitch1, 12);
    rig.start();
    *rig.mod.getModulationInput(3) = 0.5f;  // read when the second glide starts
    rig.stepsToStage(E::kSecond);
    // With input 0.5, the default 0.25 s second time is expected to become 0.12 s, which ticksFor
    // turns into 661 ticks.
    EXPECT_EQ(rig.stepsToEnd(), Modulator_c::ticksFor(0.5f * 0.26f - 0.01f, 5512.5f));
}

TEST(EnvPTPTTest, ZeroControlRateEndsAtOnce) {
    // At control rate zero the envelope is finished right at the note start and rests at 0 instead
    // of gliding from the pitch.
    Rig<E> still(0.0f);
    still.set(E::kPitch1, 24);
    still.start();
    EXPECT_TRUE(still.mod.isFinished());
    EXPECT_EQ(still.cells.value, 0.0f);
}

}  // namespace
