// The DAD envelope: its stored layout, stage times in seconds and in
// sixteenths, the infinite decay and the rest of a segment after damping.
#include "framework/engine/modulation/env_dad.h"

#include <gtest/gtest.h>

#include "framework/engine/modulation/modulation_test_support.h"

namespace {

using modulation_test::kControlRate;
using modulation_test::LayoutRow;
using modulation_test::Rig;
using E = EnvDAD_c;
constexpr int32_t kEndless = Modulator_c::kEndlessTicks;

// Each row gives name, unit, minimum, maximum, decimals, default, curve, and whether the maximum
// reads as infinite. Of the ten rows, only Dec Time turns infinite at its top.
TEST(EnvDADTest, StoredLayout) {
    const LayoutRow rows[] = {
        {"Version", "", 200, 9900, 2, 200, 0.0f, false},
        {"Del Time", "sec", 0, 10000, 3, 0, 4.0f, false},
        {"Att Time", "sec", 0, 10000, 3, 0, 4.0f, false},
        {"Dec Time", "sec", 1, 10000, 3, 250, 4.0f, true},
        {"Att curve", "", 5, 195, 2, 71, 4.0f, false},
        {"Dec curve", "", 5, 195, 2, 33, 5.0f, false},
        {"Sync", "", 0, 1, 3, 0, 0.0f, false},
        {"Del Sync", "16th", 0, 9600, 2, 100, 0.0f, false},
        {"Att Sync", "16th", 0, 9600, 2, 100, 0.0f, false},
        {"Dec Sync", "16th", 0, 9600, 2, 100, 0.0f, false},
    };
    modulation_test::expectLayout<E>(rows, E::kParameterCount);
    EXPECT_EQ(E().getPartId(), 0x4D453036);
}

// Dec Time defaults to 250 with three decimals, which is 0.25 s. The decay therefore takes
// ticksFor(0.25, 5512.5) = 1378 control steps before the stage becomes ended at 0.
TEST(EnvDADTest, DefaultsJumpToOneAndDecayToTheEnd) {
    Rig<E> rig;
    rig.start();
    EXPECT_EQ(rig.cells.value, 1.0f);
    EXPECT_EQ(rig.mod.getStage(), E::kDecay);
    EXPECT_EQ(rig.stepsToEnd(), Modulator_c::ticksFor(0.25f, kControlRate));
    EXPECT_EQ(rig.mod.getStage(), E::kEnded);
    EXPECT_EQ(rig.cells.value, 0.0f);
}

TEST(EnvDADTest, DelayHoldsThenAttackRises) {
    Rig<E> rig;
    rig.set(E::kDelTime, 100);
    rig.set(E::kAttTime, 50);
    rig.start();
    EXPECT_EQ(rig.mod.getStage(), E::kDelay);
    // Del Time 100 is 0.1 s, or 551.25 ticks truncated to 551. The level stays at 0 for the whole
    // delay.
    EXPECT_EQ(rig.stepsToStage(E::kAttack), 551);
    EXPECT_EQ(rig.cells.value, 0.0f);
    // Att Time 50 is 0.05 s, or 275 ticks, and the attack ends at the top level of 1.
    EXPECT_EQ(rig.stepsToStage(E::kDecay), 275);
    EXPECT_NEAR(rig.cells.value, 1.0f, 1e-5);
}

TEST(EnvDADTest, AttackOfFourSixteenthsAt120BpmLastsHalfASecond) {
    Rig<E> rig;
    // With Sync on, 400 with two decimals is four sixteenths. At the default 120 BPM a sixteenth
    // lasts 0.125 s, so the attack lasts 0.5 s, or 2756 ticks.
    rig.set(E::kSync, 1);
    rig.set(E::kAttSync, 400);
    rig.set(E::kDelSync, 0);
    rig.start();
    EXPECT_EQ(rig.mod.stageTicks(E::kAttack), Modulator_c::ticksFor(0.5, kControlRate));
    EXPECT_EQ(rig.stepsToStage(E::kDecay), 2756);
    // At 60 BPM the same four sixteenths last 1 s, so stageTicks answers 5512 without a new note
    // start.
    rig.mod.setTempo(60.0f);
    EXPECT_EQ(rig.mod.stageTicks(E::kAttack), 5512);
}

TEST(EnvDADTest, NoteEndChangesNothing) {
    Rig<E> rig;
    rig.start();
    rig.step(10);
    const float level = rig.cells.value;
    const int32_t ticks = rig.cells.ticks;
    // A note end leaves the value, the tick count and the decay stage exactly as they were.
    rig.release();
    EXPECT_EQ(rig.cells.value, level);
    EXPECT_EQ(rig.cells.ticks, ticks);
    EXPECT_EQ(rig.mod.getStage(), E::kDecay);
}

TEST(EnvDADTest, InfiniteDecayIsOneEndlessStraightSegment) {
    Rig<E> rig;
    // 10000 is the Dec Time maximum and reads as infinite. No pieces are planned, and one straight
    // segment falls by 1 over the endless count.
    rig.set(E::kDecTime, 10000);
    rig.start();
    EXPECT_EQ(rig.mod.getPieceCount(), 0);
    EXPECT_EQ(rig.cells.ticks, kEndless);
    EXPECT_FLOAT_EQ(rig.cells.increment, -1.0f / static_cast<float>(kEndless));
}

TEST(EnvDADTest, DampedDecayFinishesItsRemainingPiecesThenEnds) {
    Rig<E> rig;
    rig.set(E::kDecTime, 1000);
    rig.start();
    // The decay here is 1 s, so 100 steps in it is still inside one of its planned pieces.
    rig.step(100);
    const int cursor = rig.mod.getPieceCursor();
    rig.mod.damp();
    // After the 28 damping steps the cursor stands one piece further on and the envelope has not
    // finished. Further steps then bring it to its end at 0.
    rig.step(28);
    EXPECT_EQ(rig.mod.getPieceCursor(), cursor + 1);
    EXPECT_FALSE(rig.mod.isFinished());
    const int rest = rig.stepsToEnd();
    EXPECT_GT(rest, 0);
    EXPECT_EQ(rig.cells.value, 0.0f);
}

TEST(EnvDADTest, ZeroControlRateRestsAtZeroUntilAskedOn) {
    // At control rate zero the note start writes a resting segment at 0 and does not count as
    // finished. Only the next segment request ends it.
    Rig<E> still(0.0f);
    still.start();
    EXPECT_EQ(still.cells.value, 0.0f);
    EXPECT_EQ(still.cells.ticks, kEndless);
    EXPECT_FALSE(still.mod.isFinished());
    still.mod.nextSegment();
    EXPECT_TRUE(still.mod.isFinished());
}

}  // namespace
