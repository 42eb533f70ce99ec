// When a processor runs: tail length in whole blocks, restarts only after the
// tail has run out, the input bus deciding activity, and the pass-through.
#include "framework/engine/effects/variator_base.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/engine/buses/bus_test_support.h"
#include "framework/engine/effects/variator_test_support.h"

namespace {

// Frames per call; at 44100 Hz a 0.1 s tail of 4410 frames spans 4410 / 256 = 17.2 blocks, so it
// runs for 18.
constexpr int kBlock = 256;

class VariatorTailTest : public testing::Test {
protected:
    // The sample rate turns the tail's seconds into frames, and the tail tests below count their
    // blocks at 44100 Hz.
    VariatorTailTest() { fx.setSampleRate(44100.0f); }

    // Runs silent blocks until one is not processed; answers how many ran.
    int silentBlocksProcessed() {
        // The call that returns false is not counted, so the result is the number of blocks the
        // tail still ran.
        int processed = 0;
        while (fx.processWithTail(false, kBlock)) ++processed;
        return processed;
    }

    // Counts the blocks it processed and the restarts it took, so each test can tell whether
    // processAudio ran.
    CountingVariator<VariatorBase_c> fx;
};

// Before any block nothing is pending and no tail is running.
TEST_F(VariatorTailTest, IsRoutableAndIdleAtConstruction) {
    EXPECT_TRUE(fx.isRoutable());
    EXPECT_FALSE(fx.wasInputActive());
    EXPECT_EQ(fx.getTailFrames(), 0);
    EXPECT_FALSE(fx.isRestartPending());
}

// With no earlier active block there is no tail to run, so silence never reaches processAudio.
TEST_F(VariatorTailTest, SilentInputAtStartProcessesNothing) {
    EXPECT_FALSE(fx.processWithTail(false, kBlock));
    EXPECT_EQ(fx.blocks, 0);
}

// The first active block takes the pending restart. Busy holds only inside processAudio's
// BusyScope, so it reads false once the call has returned.
TEST_F(VariatorTailTest, FirstActiveBlockRestartsAndProcesses) {
    EXPECT_TRUE(fx.processWithTail(true, kBlock));
    EXPECT_EQ(fx.blocks, 1);
    EXPECT_EQ(fx.restarts, 1);
    EXPECT_TRUE(fx.busyDuringBlock);
    EXPECT_FALSE(fx.isBusy());
}

// The first silent block fixes the tail at 0.1 × 44100 = 4410 frames and takes 256 from it.
// Processing goes on while frames remain, so 17 more blocks run and the count ends at 4410 − 18 ×
// 256 = −198, which later silent calls leave unchanged.
TEST_F(VariatorTailTest, TenthOfASecondTailRunsEighteenBlocksAt44100) {
    fx.processWithTail(true, kBlock);
    EXPECT_TRUE(fx.processWithTail(false, kBlock));
    EXPECT_EQ(fx.getTailFrames(), 4410 - kBlock);
    EXPECT_EQ(1 + silentBlocksProcessed(), 18);
    EXPECT_EQ(fx.getTailFrames(), 4410 - 18 * kBlock);  // -198
    EXPECT_FALSE(fx.processWithTail(false, kBlock));
    EXPECT_EQ(fx.blocks, 1 + 18);
}

// Two silent blocks use 512 of the 4410 tail frames, so the returning input finds the processor
// still running and takes no second restart.
TEST_F(VariatorTailTest, InputBackWithinTheTailContinuesWithoutRestart) {
    fx.processWithTail(true, kBlock);
    fx.processWithTail(false, kBlock);
    fx.processWithTail(false, kBlock);
    fx.processWithTail(true, kBlock);
    EXPECT_EQ(fx.restarts, 1);
    EXPECT_EQ(fx.blocks, 4);
}

// Once the tail has run out, the next active block counts as a fresh start.
TEST_F(VariatorTailTest, InputBackAfterTheTailRestarts) {
    fx.processWithTail(true, kBlock);
    silentBlocksProcessed();
    fx.processWithTail(true, kBlock);
    EXPECT_EQ(fx.restarts, 2);
}

// The first silent block fixed 4410 frames, leaving 4154. The 17 blocks that follow match that
// tail, not ten seconds.
TEST_F(VariatorTailTest, TailIsComputedOnceAtTheFirstSilentBlock) {
    fx.processWithTail(true, kBlock);
    fx.processWithTail(false, kBlock);
    fx.tailSeconds = 10.0f;  // a later change does not stretch the running tail
    EXPECT_EQ(silentBlocksProcessed(), 17);
}

// A tail of zero frames leaves nothing to run, so the first silent block is already refused.
TEST_F(VariatorTailTest, ZeroTailStopsAtOnce) {
    fx.tailSeconds = 0.0f;
    fx.processWithTail(true, kBlock);
    EXPECT_FALSE(fx.processWithTail(false, kBlock));
}

// 768000 × about 1e9 frames is far past INT_MAX. The count is clamped to INT_MAX, and the first
// silent block then takes its 256 frames from it.
TEST_F(VariatorTailTest, HugeTailSaturatesInsteadOfOverflowing) {
    fx.setSampleRate(768000.0f);
    fx.tailSeconds = 999999999.9f;
    fx.processWithTail(true, kBlock);
    EXPECT_TRUE(fx.processWithTail(false, kBlock));
    EXPECT_EQ(fx.getTailFrames(), INT_MAX - kBlock);
}

// Neither call runs a block: restart only marks one pending for the next processAudio.
TEST(VariatorBaseTest, RestartAndRoutingModeOnlySetFields) {
    CountingVariator<VariatorBase_c> fx;
    fx.restart();
    fx.setRoutingMode(3);
    EXPECT_TRUE(fx.isRestartPending());
    EXPECT_EQ(fx.getRoutingMode(), 3);
    EXPECT_EQ(fx.blocks, 0);
}

// With no input bus set there is nothing to read activity from, so no block runs.
TEST(VariatorBaseTest, ProcessInputWithoutInputBusDoesNothing) {
    CountingVariator<VariatorBase_c> fx;
    fx.processInput(kBlock);
    EXPECT_EQ(fx.blocks, 0);
    EXPECT_FALSE(fx.wasInputActive());
}

// In is mono and out is stereo, each prefilled with the fill pattern, so a write can be told apart
// from the pattern left in place.
class VariatorBusTest : public testing::Test {
protected:
    VariatorBusTest() {
        in.setup("In", kBlock, 1, bus_test::fill(), false, false);
        out.setup("Out", kBlock, 2, bus_test::fill(), false, false);
        fx.setSampleRate(44100.0f);
        fx.setInputBus(&in);
        fx.setOutputBuses(&out, nullptr);
        in.startBlock(kBlock);
        out.startBlock(kBlock);
    }

    InBuffer2_c in, out;
    CountingVariator<VariatorBase_c> fx;
};

// Unwritten input with no tail running runs nothing, and a written block runs. After startBlock
// clears the input, the next block still runs as tail but reports the input inactive.
TEST_F(VariatorBusTest, ProcessInputFollowsTheInputBusActivity) {
    fx.processInput(kBlock);
    EXPECT_EQ(fx.blocks, 0);
    const auto signal = bus_test::constant(kBlock, 0.5f);
    in.writeMono(signal.data(), kBlock);
    fx.processInput(kBlock);
    EXPECT_EQ(fx.blocks, 1);
    EXPECT_TRUE(fx.wasInputActive());
    in.startBlock(kBlock);
    fx.processInput(kBlock);
    EXPECT_EQ(fx.blocks, 2);
    EXPECT_FALSE(fx.wasInputActive());
}

// An input with nothing written gives bypass nothing to add, so the output keeps both its fill
// pattern and its write state.
TEST_F(VariatorBusTest, BypassWithUnwrittenInputLeavesOutputUntouched) {
    fx.bypass(kBlock);
    EXPECT_EQ(out.getWriteState(), InBuffer2_c::kNothingWritten);
    bus_test::expectFill(out.getChannel(0), 0, kBlock, "left");
}

// Bypass sums into the output rather than replacing it: each frame is the input's 0.5 plus the
// fill value already there.
TEST_F(VariatorBusTest, BypassAddsTheInputIntoTheOutput) {
    const auto signal = bus_test::constant(kBlock, 0.5f);
    in.writeMono(signal.data(), kBlock);
    fx.bypass(kBlock);
    EXPECT_TRUE(out.carriesSignal());
    bus_test::expectRange(
        out.getChannel(0), 0, kBlock, [](int i) { return 0.5f + bus_test::fillAt(i); }, "out");
}

// mixDryWet adds dry plus wet to the frame under the cursor, while putDryWet stores that sum. Both
// step the cursor by one and return it, so 1 + 0.25 + 0.5 = 1.75 and 0.25 + 0.5 = 0.75.
TEST(VariatorInstTest, DryWetPrimitivesAddOrStoreTheSum) {
    CountingVariator<VariatorInst_c> fx;
    float buffer[2] = {1.0f, 1.0f};
    float* cursor = buffer;
    EXPECT_EQ(fx.mixDryWet(&cursor, 0.25f, 0.5f), buffer + 1);
    EXPECT_EQ(fx.putDryWet(&cursor, 0.25f, 0.5f), buffer + 2);
    EXPECT_FLOAT_EQ(buffer[0], 1.75f);
    EXPECT_FLOAT_EQ(buffer[1], 0.75f);
    EXPECT_EQ(cursor, buffer + 2);
}

}  // namespace
