// The AHDSR envelope: its stored layout and its stage sequence.
#include "framework/engine/modulation/env_ahdsr.h"

#include <gtest/gtest.h>

#include "framework/engine/modulation/modulation_test_support.h"

namespace {

using modulation_test::kControlRate;
using modulation_test::LayoutRow;
using modulation_test::Rig;
using E = EnvAHDSR_c;
// The tick count reported for a stage that has no end.
constexpr int32_t kEndless = Modulator_c::kEndlessTicks;

TEST(EnvAHDSRTest, StoredLayout) {
    const LayoutRow rows[] = {
        {"Version", "", 200, 9900, 2, 200, 0.0f, false},
        {"A Time", "sec", 0, 500, 3, 0, 4.0f, false},
        {"H Time", "sec", 0, 2000, 3, 0, 4.0f, false},
        {"D Time", "sec", 4, 2000, 3, 100, 4.0f, false},
        {"S Level", "", 0, 1000, 3, 1000, 0.0f, false},
        {"R Time", "sec", 4, 4001, 3, 4001, 4.0f, true},
        {"A c", "", 15, 185, 2, 100, 0.0f, false},
        {"D c", "", 15, 185, 2, 100, 0.0f, false},
        {"R c", "", 15, 185, 2, 100, 0.0f, false},
        {"S Time", "sec", 0, 10001, 3, 10001, 4.0f, true},
    };
    modulation_test::expectLayout<E>(rows, E::kParameterCount);
    EXPECT_EQ(E().getPartId(), 0x4D453034);
}

class AHDSRTest : public testing::Test {
protected:
    AHDSRTest() {
        // S Level 500 gives a sustain of 0.5, as the tests below read back.
        rig.set(E::kSLevel, 500);
        rig.set(E::kRTime, 1000);  // 1 s
    }
    Rig<E> rig;
};

TEST_F(AHDSRTest, ZeroAttackAndHoldJumpToOneDecayToSustainAndHold) {
    rig.start();
    EXPECT_EQ(rig.cells.value, 1.0f);
    EXPECT_EQ(rig.mod.getStage(), E::kDecay);
    // D Time keeps its stored default of 100, which is 0.1 s; 551 ticks at the control rate.
    EXPECT_EQ(rig.stepsToStage(E::kSustain), Modulator_c::ticksFor(0.1f, kControlRate));
    EXPECT_NEAR(rig.cells.value, 0.5f, 1e-5);
    // The default S Time of 10001 keeps the sustain going through any number of steps until the
    // release.
    rig.step(200000);
    EXPECT_EQ(rig.mod.getStage(), E::kSustain);
    EXPECT_NEAR(rig.cells.value, 0.5f, 1e-5);
    rig.release();
    EXPECT_EQ(rig.mod.getStage(), E::kRelease);
    EXPECT_FALSE(rig.mod.isReleaseScaled());
    // The 1 s release takes 5512 ticks, ten times the 551 of 0.1 s.
    EXPECT_EQ(rig.stepsToEnd(), 5512);
    EXPECT_EQ(rig.cells.value, 0.0f);
    EXPECT_EQ(rig.mod.getStage(), E::kEnded);
}

TEST_F(AHDSRTest, FiniteSustainTimeIgnoresTheNoteEnd) {
    rig.set(E::kSTime, 500);
    rig.start();
    rig.step(10);
    rig.release();  // changes nothing
    EXPECT_EQ(rig.mod.getStage(), E::kDecay);
    const int toRelease = 10 + rig.stepsToStage(E::kRelease);
    // S Time 500 gives 0.5 s = 2756 ticks, counted after the decay's 551, including the 10 already
    // stepped.
    EXPECT_EQ(toRelease, 551 + 2756);  // decay 0.1 s, then 0.5 s of sustain
    EXPECT_EQ(rig.stepsToEnd(), 5512);
}

TEST_F(AHDSRTest, ReleaseDuringTheAttackLastsTheLevelTimesTheReleaseTime) {
    rig.set(E::kATime, 500);
    rig.start();
    EXPECT_EQ(rig.mod.getStage(), E::kAttack);
    rig.stepUntil([&] { return rig.cells.value >= 0.4f; });
    const float level = rig.cells.value;
    EXPECT_NEAR(level, 0.4f, 0.001f);
    rig.release();
    EXPECT_TRUE(rig.mod.isReleaseScaled());
    EXPECT_EQ(rig.mod.getStage(), E::kRelease);
    // Starting from level 0.4, the release lasts 0.4 × 1 s worth of ticks instead of the whole
    // second.
    EXPECT_EQ(rig.stepsToEnd(), Modulator_c::ticksFor(1.0f * level, kControlRate));
}

TEST_F(AHDSRTest, AttackHoldAndDecayFollowTheirTimes) {
    rig.set(E::kATime, 100);
    rig.set(E::kHTime, 200);
    rig.start();
    // A Time 100 is 0.1 s = 551 ticks; H Time 200 is 0.2 s = 1102.
    EXPECT_EQ(rig.stepsToStage(E::kHold), 551);
    EXPECT_NEAR(rig.cells.value, 1.0f, 1e-5);
    EXPECT_EQ(rig.stepsToStage(E::kDecay), 1102);
    EXPECT_EQ(rig.stepsToStage(E::kSustain), 551);
}

TEST_F(AHDSRTest, TimeInputShortensAStage) {
    rig.start();
    *rig.mod.getModulationInput(E::kDecay) = 2.0f;  // about 1/16
    EXPECT_NEAR(rig.mod.stageTicks(E::kDecay), 551 / 16.0, 1.0);
}

TEST_F(AHDSRTest, SustainInputMovesTheSustainLevel) {
    rig.start();
    EXPECT_NEAR(rig.mod.getTarget(), 0.5f, 1e-6);
    *rig.mod.getModulationInput(E::kSustain) = 0.75f;  // read when the sustain starts
    // The input only takes effect once the sustain starts, so the envelope is stepped there before
    // the target is read.
    rig.stepsToStage(E::kSustain);
    EXPECT_FLOAT_EQ(rig.mod.getTarget(), 1.0f);  // limited to 0..1
}

TEST_F(AHDSRTest, InfiniteReleaseHoldsAboveTheFloor) {
    rig.set(E::kRTime, 4001);
    rig.start();
    rig.stepsToStage(E::kSustain);
    rig.release();
    EXPECT_EQ(rig.mod.getPieceCount(), Envelope_c::kMaxPieces);  // 32 pieces over ever
    EXPECT_EQ(rig.mod.stageTicks(E::kRelease), kEndless);
    rig.cells.value = 0.0005f;
    // When the level drops to 0.0005, the endless release turns into 4.001 s worth of ticks.
    EXPECT_EQ(rig.mod.stageTicks(E::kRelease), Modulator_c::ticksFor(4.001f, kControlRate));
}

TEST_F(AHDSRTest, EndlessSustainAtAHighRateSaturatesInsteadOfOverflowing) {
    // At 768000 per second the endless sustain's tick count is held at kEndless rather than
    // overflowing, and the count remains positive after stepping into the sustain.
    Rig<E> fast(768000.0f);
    fast.start();
    EXPECT_EQ(fast.mod.stageTicks(E::kSustain), kEndless);
    fast.stepsToStage(E::kSustain);
    EXPECT_GT(fast.cells.ticks, 0);
}

TEST_F(AHDSRTest, ZeroControlRatePassesEveryStageAtOnce) {
    // At a rate of 0 every stage lasts zero ticks, so the start runs straight to the end.
    Rig<E> still(0.0f);
    still.start();
    EXPECT_TRUE(still.mod.isFinished());
    EXPECT_EQ(still.mod.getStage(), E::kEnded);
    EXPECT_EQ(still.cells.ticks, kEndless);
}

TEST_F(AHDSRTest, NoteEndAfterTheEndKeepsTheRestingCount) {
    rig.set(E::kSTime, 0);
    rig.set(E::kRTime, 4);
    rig.start();
    rig.stepsToEnd();
    // A stale count set after the end; the release must replace it with kEndless.
    rig.cells.ticks = 5;
    rig.release();
    EXPECT_EQ(rig.cells.ticks, kEndless);
}

TEST(EnvAHDSRTest, NoteStartWithoutRowOrCellsDoesNothing) {
    // Without parameters the start neither writes the bound cell, which keeps its 0.3, nor leaves
    // the envelope running.
    EnvAHDSR_c unset;  // no parameters
    ModulatorCells cells;
    unset.setSampleRate(44100.0f);
    unset.bindOutputs(cells);
    cells.value = 0.3f;
    unset.noteOn(0, Note_c(60, 100), false, false);
    EXPECT_EQ(cells.value, 0.3f);
    EXPECT_TRUE(unset.isFinished());

    ParaSet_c* shared = nullptr;
    // Parameters defined, but no cells bound: the start and a further segment both end with the
    // envelope finished.
    EnvAHDSR_c unbound;
    unbound.defineParameters(&shared, 1);
    unbound.noteOn(0, Note_c(60, 100), false, false);
    unbound.nextSegment();
    EXPECT_TRUE(unbound.isFinished());
}

TEST_F(AHDSRTest, KeepingLevelAndPhaseContinues) {
    rig.set(E::kATime, 500);
    rig.start();
    rig.step(100);
    const float level = rig.cells.value;
    // Keeping both level and phase leaves the value and the attack stage exactly as they were.
    rig.start(true, true);
    EXPECT_EQ(rig.cells.value, level);
    EXPECT_EQ(rig.mod.getStage(), E::kAttack);
    rig.start(true, false);  // restart the stages from the level reached
    EXPECT_EQ(rig.cells.value, level);
    // The piece cursor at 0 shows the stages were rebuilt from the kept level.
    EXPECT_EQ(rig.mod.getPieceCursor(), 0);
}

}  // namespace
