// Tone modules: recalculation at note start, and the panner over real buses
// and as a plain kernel (gain ramp, pan smoothing and its limits).
#include "framework/engine/effects/variator_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/engine/buses/bus_test_support.h"
#include "framework/engine/effects/pan_kernel.h"
#include "framework/engine/effects/variator_test_support.h"

namespace {

using Tone = CountingVariator<VariatorTone_c>;

// beginNote asks for one recalculation tagged as a note start for the slot, with −1 in place of a
// parameter.
TEST(VariatorToneTest, BeginNoteRecalculatesForTheNote) {
    Tone tone;
    tone.beginNote(5, Note_c(60, 100), false);
    ASSERT_EQ(tone.recalculations.size(), 1u);
    EXPECT_EQ(tone.recalculations[0].reason, Part_c::kNoteStarted);
    EXPECT_EQ(tone.recalculations[0].slot, 5);
    EXPECT_EQ(tone.recalculations[0].param, -1);
}

// noteOn's own recalculation and the one from the base beginNote both name slot 2.
TEST(VariatorToneTest, NoteOnRecalculatesTwiceWithTheBaseBeginNote) {
    Tone tone;
    tone.noteOn(2, Note_c(60, 100), false, false);
    ASSERT_EQ(tone.recalculations.size(), 2u);
    for (const auto& r : tone.recalculations) {
        EXPECT_EQ(r.reason, Part_c::kNoteStarted);
        EXPECT_EQ(r.slot, 2);
    }
}

// Each gain and pan entry covers 8 frames, so 32 frames take 4 entries.
constexpr int kFrames = 32;

class PanToStereoTest : public testing::Test {
protected:
    // The input carries 1.0 on every frame and the output keeps its fill pattern, so output minus
    // pattern is the weight applied.
    PanToStereoTest() {
        in.setup("PanIn", kFrames, 1, bus_test::fill(), false, false);
        out.setup("PanOut", kFrames, 2, bus_test::fill(), false, false);
        tone.setInputBus(&in);
        tone.setOutputBuses(&out, nullptr);
        in.startBlock(kFrames);
        out.startBlock(kFrames);
        const auto one = bus_test::constant(kFrames, 1.0f);
        in.writeMono(one.data(), kFrames);
    }

    InBuffer2_c in, out;
    Tone tone;
    std::vector<float> gains = std::vector<float>(kFrames / 8, 1.0f);
    std::vector<float> pans = std::vector<float>(kFrames / 8, 0.0f);
    // A gain state of 0 starts the ramp from silence. A pan state of 1.0 weights both sides by 1,
    // since left takes 2 − pan and right takes pan.
    float gainState = 0.0f;
    float panState = 1.0f;
};

// Over each 8-frame step the gain moves linearly from its state to the step's entry, here 0.125 a
// frame, so frame i gets min(0.125·(i + 1), 1). Pan entries of 0 keep the state at 1.0, so both
// sides match and are added onto the pattern.
TEST_F(PanToStereoTest, GainRampsFromZeroToOneWithinEightFrames) {
    tone.panToStereo(kFrames, gains.data(), pans.data(), &gainState, &panState);
    EXPECT_EQ(out.getContent(), InBuffer2_c::Content::Stereo);
    EXPECT_EQ(out.getWriteState(), InBuffer2_c::kMerged);
    auto expected = [](int i) { return std::min(0.125f * (i + 1), 1.0f) + bus_test::fillAt(i); };
    bus_test::expectRange(out.getChannel(0), 0, kFrames, expected, "left");
    bus_test::expectRange(out.getChannel(1), 0, kFrames, expected, "right");
    EXPECT_FLOAT_EQ(gainState, 1.0f);
    EXPECT_FLOAT_EQ(panState, 1.0f);
}

// Forty blocks of a full-left entry bring the state down until it stops at kMinPan rather than at
// 0.
TEST_F(PanToStereoTest, FullLeftSettlesAtTheSmallestPosition) {
    gainState = 1.0f;
    std::fill(pans.begin(), pans.end(), -1.0f);
    for (int block = 0; block < 40; ++block) {
        tone.panToStereo(kFrames, gains.data(), pans.data(), &gainState, &panState);
    }
    EXPECT_FLOAT_EQ(panState, pan_kernel::kMinPan);
}

// Without an input bus no frame is written, even once an output is set, and the gain state stays
// at 0.
TEST_F(PanToStereoTest, NothingWithoutBuses) {
    Tone alone;
    alone.panToStereo(kFrames, gains.data(), pans.data(), &gainState, &panState);
    alone.setOutputBuses(&out, nullptr);
    alone.panToStereo(kFrames, gains.data(), pans.data(), &gainState, &panState);
    EXPECT_EQ(out.getWriteState(), InBuffer2_c::kNothingWritten);
    EXPECT_FLOAT_EQ(gainState, 0.0f);
}

// Each step moves a quarter of the remaining way toward 2: 1 + 0.25 × 1 = 1.25, then 1.4375, then
// 1.578125.
TEST(PanKernelTest, PanInputOneMovesTowardTheRightAndStopsBelowTwo) {
    const float expected[] = {1.25f, 1.4375f, 1.578125f};
    float pan = 1.0f;
    for (float e : expected) {
        pan = pan_kernel::nextPanState(pan, 1.0f);
        EXPECT_FLOAT_EQ(pan, e);
    }
    // The state is clamped to exactly 1.99999, so an exact compare holds after 200 steps.
    for (int i = 0; i < 200; ++i) pan = pan_kernel::nextPanState(pan, 1.0f);
    EXPECT_EQ(pan, 1.99999f);
}

// A NaN in either argument, and an input far below the range, all land on kMinPan.
TEST(PanKernelTest, NotANumberOrFarLeftGivesTheSmallestPosition) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pan_kernel::nextPanState(1.0f, nan), pan_kernel::kMinPan);
    EXPECT_EQ(pan_kernel::nextPanState(nan, 0.0f), pan_kernel::kMinPan);
    EXPECT_EQ(pan_kernel::nextPanState(0.0f, -3.0f), pan_kernel::kMinPan);
}

// The kernel over n frames of a constant 1.0 input into zeroed outputs.
struct KernelRun {
    std::vector<float> left, right;
    // These hold the start states going in, and the kernel writes the end states back into them.
    float gain, pan;
};

// Zeroed outputs make each output frame equal to the weight the kernel applied to the 1.0 input.
KernelRun runKernel(int n, const float* gains, const float* pans, float gain, float pan) {
    KernelRun run{std::vector<float>(n, 0.0f), std::vector<float>(n, 0.0f), gain, pan};
    const std::vector<float> in(n, 1.0f);
    pan_kernel::panMonoToStereo(in.data(), run.left.data(), run.right.data(), n, gains, pans,
                                run.gain, run.pan);
    return run;
}

// Gain is already 1, so only the pan moves, once per 8-frame step. Frames 0–7 use 1.25 (left
// 0.75), and frames 8–15 use 1.4375.
TEST(PanKernelTest, WeightsBothSidesByThePanPosition) {
    const float gains[] = {1.0f, 1.0f};
    const float pans[] = {1.0f, 1.0f};
    const KernelRun run = runKernel(16, gains, pans, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(run.left[0], 2.0f - 1.25f);
    EXPECT_FLOAT_EQ(run.right[0], 1.25f);
    EXPECT_FLOAT_EQ(run.left[8], 2.0f - 1.4375f);
    EXPECT_FLOAT_EQ(run.right[15], 1.4375f);
    EXPECT_FLOAT_EQ(run.pan, 1.4375f);
}

// Ten frames are one full step at gain 1 plus two frames of a second step. That step ramps toward
// gains[1] = 0 at −0.125 a frame, giving 0.875 and 0.75, and the gain ends at 0.75.
TEST(PanKernelTest, PartialLastStepUsesItsOwnEntry) {
    const float gains[] = {1.0f, 0.0f};
    const float pans[] = {0.0f, 0.0f};
    const KernelRun run = runKernel(10, gains, pans, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(run.left[8], 0.875f);
    EXPECT_FLOAT_EQ(run.left[9], 0.75f);
    EXPECT_FLOAT_EQ(run.gain, 0.75f);
}

}  // namespace
