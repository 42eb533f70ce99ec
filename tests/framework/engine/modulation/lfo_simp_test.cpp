// The LFO: its stored layout and item texts, segment lengths with their
// carried fractions, tempo lock, the "Sync" switch, the random waveforms,
// symmetry, phase setting and the cycle that is shorter than a tick.
#include "framework/engine/modulation/lfo_simp.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/engine/modulation/modulation_test_support.h"

namespace {

using modulation_test::kControlRate;
using modulation_test::LayoutRow;
using modulation_test::Rig;
using L = LFOSimp_c;

// The defaults are waveform 1, a frequency of 1.00 Hz, Sync on, note value -13 (shown as "Off")
// and a symmetry of 50 %.
TEST(LFOSimpTest, StoredLayout) {
    const LayoutRow rows[] = {
        {"Version", "", 200, 9900, 2, 200, 0.0f, false},
        {"S0 On/Off", "", 0, 1, 3, 1, 0.0f, false},
        {"Waveform", "", 0, 5, 6, 1, 0.0f, false},
        {"Frequency", "Hz", 1, 3200, 2, 100, 4.0f, false},
        {"Sync", "", 0, 1, 3, 1, 0.0f, false},
        {"Frequency", "Notes", -13, 26, 5, -13, 0.0f, false},
        {"Unused", "", 0, 96, 0, 0, 0.0f, false},
        {"Reserve", "", 0, 1, 0, 0, 0.0f, false},
        {"Reserve", "", 0, 1, 0, 0, 0.0f, false},
        {"Unused", "", 0, 1, 0, 0, 0.0f, false},
        {"Symmetry", "%", 4, 96, 2, 50, 0.0f, false},
    };
    modulation_test::expectLayout<L>(rows, L::kParameterCount);
    EXPECT_EQ(L().getPartId(), 0x4D4C3032);
}

// Sets a parameter in slot 0 and answers the display text that slot then shows for it.
std::string shown(Rig<L>& rig, int param, int value) {
    rig.set(param, value);
    char text[Parameter_c::kTextBufferLength];
    rig.mod.getDisplayText(0, param, text, sizeof text);
    return text;
}

TEST(LFOSimpTest, ItemTexts) {
    Rig<L> rig;
    // Note texts are padded to five characters, with a star on some entries; waveform texts are
    // padded to six.
    const std::pair<int, const char*> notes[] = {
        {-13, "Off  "}, {-12, "16/1*"}, {0, "1/1* "},  {7, "1/4  "},
        {18, "1/64 "},  {23, "11/16"},  {26, "15/16"},
    };
    for (const auto& [value, text] : notes) EXPECT_EQ(shown(rig, L::kNoteValue, value), text);
    EXPECT_EQ(shown(rig, L::kWaveform, L::kSine), "Sine  ");
    EXPECT_EQ(shown(rig, L::kWaveform, L::kSampleAndHold), "Sam&Ho");
}

TEST(LFOSimpTest, TriangleAtOneHertzCarriesAnEighthOfATick) {
    Rig<L> rig;
    rig.start();
    EXPECT_EQ(rig.mod.getStage(), 0);
    // At 1 Hz one cycle is 5512.5 ticks, split into four segments of 1378.125. The first segment
    // takes 1378 ticks and carries the 0.125 left over.
    EXPECT_EQ(rig.cells.ticks, 1378);
    EXPECT_FLOAT_EQ(rig.mod.getTicksCarry(), 0.125f);
    EXPECT_FLOAT_EQ(rig.cells.increment, 1.0f / 1378);
    int total = 1378;
    for (int segment = 1; segment < 8; ++segment) {
        rig.step(rig.cells.ticks);
        EXPECT_EQ(rig.mod.getStage(), segment % 4);
        // The carry grows by 0.125 per segment. At the eighth segment it reaches a whole tick, so
        // that segment lasts 1379 and the carry returns to 0.
        EXPECT_EQ(rig.cells.ticks, segment == 7 ? 1379 : 1378) << segment;
        total += rig.cells.ticks;
    }
    EXPECT_EQ(total, 11025);  // two cycles of 5512.5
    EXPECT_FLOAT_EQ(rig.mod.getTicksCarry(), 0.0f);
}

TEST(LFOSimpTest, TriangleReachesItsLevels) {
    Rig<L> rig;
    rig.start();
    const float levels[] = {1.0f, 0.0f, -1.0f, 0.0f};
    for (float level : levels) {
        // The loop steps one short of the segment end and adds the last increment by hand. A real
        // last step would start the next segment and overwrite the value being checked. Setting
        // ticks to 1 then lets a single step move on.
        rig.step(rig.cells.ticks - 1);
        rig.cells.value += rig.cells.increment;
        EXPECT_NEAR(rig.cells.value, level, 1e-4);
        rig.cells.ticks = 1;
        rig.step();
    }
}

TEST(LFOSimpTest, SquareJumpsAndHolds) {
    Rig<L> rig;
    rig.set(L::kWaveform, L::kSquare);
    rig.start();
    // Segments 0 and 2 of the square have no length, so a start lands in segment 1. It holds +1
    // with no increment, and after half a cycle segment 3 holds -1.
    EXPECT_EQ(rig.mod.getStage(), 1);
    EXPECT_EQ(rig.cells.value, 1.0f);
    EXPECT_EQ(rig.cells.increment, 0.0f);
    rig.step(rig.cells.ticks);
    EXPECT_EQ(rig.mod.getStage(), 3);
    EXPECT_EQ(rig.cells.value, -1.0f);
    EXPECT_EQ(rig.cells.increment, 0.0f);
}

TEST(LFOSimpTest, SquareRestartedFromItsHighHalfStartsAFullHalf) {
    Rig<L> rig;
    rig.set(L::kWaveform, L::kSquare);
    rig.start();
    rig.step(100);
    rig.start();  // segment 0 has no length: the restart passes it into segment 1
    EXPECT_EQ(rig.mod.getStage(), 1);
    EXPECT_EQ(rig.cells.value, 1.0f);
    // 2756 is half of 5512.5, truncated. A restart gives a full high half, not just the rest of
    // the old one.
    EXPECT_GE(rig.cells.ticks, 2756);
}

TEST(LFOSimpTest, QuarterNoteAt120BpmRunsAtTwoHertz) {
    Rig<L> rig;
    rig.set(L::kNoteValue, 7);  // "1/4"
    // getCycleRate answers cycles per control tick, so multiplying by the control rate gives Hz.
    // Note value 7 is a quarter note, and at 120 BPM that is 2 Hz.
    EXPECT_FLOAT_EQ(rig.mod.getCycleRate(0) * kControlRate, 2.0f);
    rig.mod.setTempo(5.0f);  // below 6 BPM the rate in Hz holds
    EXPECT_FLOAT_EQ(rig.mod.getCycleRate(0) * kControlRate, 1.0f);
}

TEST(LFOSimpTest, CycleRateOfTheRandomWaveformsIsAThirtySecond) {
    Rig<L> rig;
    rig.set(L::kWaveform, L::kNoise);
    // The random waveforms report a cycle 32 times slower than the set 1 Hz. An LFO that was never
    // given a sample rate reports 0.
    EXPECT_FLOAT_EQ(rig.mod.getCycleRate(0) * kControlRate, 1.0f / 32);
    L unset;
    EXPECT_EQ(unset.getCycleRate(0), 0.0f);
}

TEST(LFOSimpTest, SyncOffClearsTheNoteValueAndShowsSyncOn) {
    Rig<L> rig;
    rig.set(L::kNoteValue, 7);
    // Turning Sync off sets the note value to off, and Sync still reads as on afterwards.
    rig.set(L::kSync, 0);
    EXPECT_EQ(rig.mod.getValue(0, L::kNoteValue), L::kNoteValueOff);
    EXPECT_TRUE(rig.mod.isOn(0, L::kSync));
    rig.set(L::kNoteValue, 10);
    // A change reported for another parameter leaves a freshly set note value in place.
    rig.mod.parameterChanged(0, L::kFrequency);  // another parameter: kept
    EXPECT_EQ(rig.mod.getValue(0, L::kNoteValue), 10);
}

// The level of a random table entry: 0 .. 255 over -1 .. 1.
float levelOf(int byte) {
    // Byte 0 maps to -1 and byte 255 maps to +1; values in between are linear.
    return static_cast<float>(byte * (1.0 / 255.0) * 2.0 - 1.0);
}

TEST(LFOSimpTest, SampleAndHoldAtOneHertzStepsEveryEighthSecond) {
    Rig<L> rig;
    rig.set(L::kWaveform, L::kSampleAndHold);
    rig.start();
    for (int i = 0; i < 3; ++i) {
        // Each held step lasts 5512 / 8 = 689 ticks at a level taken from the table. The table
        // position then advances by one and wraps at 256.
        EXPECT_EQ(rig.cells.ticks, 689);  // 5512 frames, an eighth of a second
        EXPECT_EQ(rig.cells.increment, 0.0f);
        const int position = rig.mod.getRandomPosition();
        EXPECT_FLOAT_EQ(rig.cells.value, levelOf(rig.mod.getRandomByte(position)));
        rig.step(689);
        EXPECT_EQ(rig.mod.getRandomPosition(), (position + 1) % 256);
    }
}

TEST(LFOSimpTest, NoiseRampsToEachRandomLevel) {
    Rig<L> rig;
    rig.set(L::kWaveform, L::kNoise);
    rig.start();
    for (int i = 0; i < 3; ++i) {
        const float level = rig.mod.getTarget();
        // The noise ramps for 688 steps and the test adds the last increment by hand, for the same
        // reason as in the triangle test.
        rig.step(688);
        rig.cells.value += rig.cells.increment;
        EXPECT_NEAR(rig.cells.value, level, 1e-4);
        rig.cells.ticks = 1;
        rig.step();
    }
}

TEST(LFOSimpTest, EachLfoHasItsOwnRandomTable) {
    L first, second;
    int same = 0;
    for (int i = 0; i < L::kRandomTableSize; ++i) {
        same += first.getRandomByte(i) == second.getRandomByte(i) ? 1 : 0;
    }
    // The two tables are built separately, so fewer than 32 entries may be equal by chance.
    EXPECT_LT(same, 32);
}

TEST(LFOSimpTest, QuarterSymmetryShortensTheFirstHalf) {
    Rig<L> rig;
    rig.set(L::kWaveform, L::kSine);
    rig.set(L::kSymmetry, 25);
    rig.start();
    int firstHalf = 0, secondHalf = 0;
    // The sine with symmetry has seven segments per half. At 25 % the first half is 0.25 × 5512.5
    // ≈ 1378 ticks and the second about 4134, each within a tick.
    for (int segment = 0; segment < 14; ++segment) {
        (segment < 7 ? firstHalf : secondHalf) += rig.cells.ticks;
        rig.step(rig.cells.ticks);
    }
    EXPECT_NEAR(firstHalf, 5512.5 * 0.25, 1.0);
    EXPECT_NEAR(secondHalf, 5512.5 * 0.75, 1.0);
}

TEST(LFOSimpTest, PhaseSetsTheValueAndTheRestOfTheSegment) {
    Rig<L> rig;
    rig.start();
    // Phase 0.125 is halfway through segment 0, which rises from 0 to 1. That gives a value of
    // 0.5, 689 of its 1378 ticks left, and an increment of 0.5 / 689.
    rig.mod.setPhase(0.125f);
    EXPECT_EQ(rig.mod.getStage(), 0);
    EXPECT_FLOAT_EQ(rig.cells.value, 0.5f);
    EXPECT_EQ(rig.cells.ticks, 689);
    EXPECT_FLOAT_EQ(rig.cells.increment, 0.5f / 689);
    rig.mod.setPhase(0.75f);  // the start of the last segment, at the bottom
    EXPECT_EQ(rig.mod.getStage(), 3);
    EXPECT_FLOAT_EQ(rig.cells.value, -1.0f);
    rig.mod.setPhase(2.0f);  // limited to the end of the cycle
    EXPECT_EQ(rig.mod.getStage(), 3);
    EXPECT_NEAR(rig.cells.value, 0.0f, 1e-6);
    EXPECT_EQ(rig.cells.ticks, 1);
}

TEST(LFOSimpTest, PhaseOfSampleAndHoldPicksItsTableEntry) {
    Rig<L> rig;
    rig.set(L::kWaveform, L::kSampleAndHold);
    rig.start();
    // With the random cycle at 1/32 Hz, 256 entries of 689 ticks make up one cycle. Phase 0.1 is
    // therefore position 25.6, and 0.4 × 689 = 275.6 truncates to 275 ticks.
    rig.mod.setPhase(0.1f);  // position 25.6: the step to entry 26 has 0.4 of its time left
    EXPECT_EQ(rig.mod.getRandomPosition(), 26);
    EXPECT_FLOAT_EQ(rig.cells.value, levelOf(rig.mod.getRandomByte(26)));
    EXPECT_EQ(rig.cells.ticks, 275);
}

TEST(LFOSimpTest, CycleShorterThanATickHoldsInsteadOfLooping) {
    // At 32 Hz one cycle is a sixteenth of a tick. The LFO then writes a flat segment of 8 ticks
    // with no increment.
    Rig<L> rig(16.0f);  // control rate 2: a 1 Hz cycle is 2 ticks
    rig.set(L::kFrequency, 3200);
    rig.start();
    EXPECT_EQ(rig.cells.increment, 0.0f);
    EXPECT_EQ(rig.cells.ticks, 8);
}

TEST(LFOSimpTest, NothingBeforeANoteOrWithoutCells) {
    Rig<L> rig;
    // Before any note, both a segment request and a phase change leave the cells exactly as the
    // test set them.
    rig.cells = {0.3f, 0.1f, 1};
    rig.mod.nextSegment();
    rig.mod.setPhase(0.5f);
    EXPECT_EQ(rig.cells.value, 0.3f);
    EXPECT_EQ(rig.cells.ticks, 1);
}

TEST(LFOSimpTest, KeepingTheLevelLeavesTheCellsAlone) {
    Rig<L> rig;
    rig.start();
    rig.step(100);
    const ModulatorCells before = rig.cells;
    // A restart that keeps both level and phase writes nothing to the cells.
    rig.start(true, true);
    EXPECT_EQ(rig.cells.value, before.value);
    EXPECT_EQ(rig.cells.ticks, before.ticks);
    rig.mod.setRateFactors(2.0f, 1.5f);
    rig.start(false, false);  // a restart puts the factors back
    // After a restart that keeps neither, both rate factors are back at 1.
    EXPECT_EQ(rig.mod.getRateFactorA(), 1.0f);
    EXPECT_EQ(rig.mod.getRateFactorB(), 1.0f);
}

}  // namespace
