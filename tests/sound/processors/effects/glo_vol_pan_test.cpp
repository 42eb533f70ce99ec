// The level stage: its parameter table and row, gains from level, scale and
// pan, the stereo and folded kernels, muting, and an input that counts as
// present whenever it was written in the block, however quiet.
#include "sound/processors/effects/glo_vol_pan.h"

#include <gtest/gtest.h>

#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;

// Fixture like the equaliser's, but it also runs a recalculation with index -1 up front, so the
// side gains exist before any test reads them.
class GloVolPanTest : public testing::Test {
protected:
    GloVolPanTest() {
        stage.setInputBus(&in.bus);
        stage.setOutputBuses(&out.bus, nullptr);
        processor_test::prepare(stage, shared);
        stage.recalculate(Part_c::kParameterChanged, 0, -1);
    }
    // Writes to row 0 and recalculates that one parameter, which rebuilds the side gains.
    void set(int p, int v) {
        shared->setValue(0, p, v);
        stage.recalculate(Part_c::kParameterChanged, 0, p);
    }

    ParaSet_c* shared = nullptr;
    GloVolPan_c stage;
    TestBus in{"InsBuf", 2};
    TestBus out{"Stereo OutBuf", 2};
};

TEST_F(GloVolPanTest, ParameterTableAsStored) {
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"Level", kKindDecibel, -301, 30, 0, 0, "dB", 0.0f, nullptr},
                     {"Pan", kKindPan, -100, 100, 0, 2, "", 0.0f, nullptr},
                 });
    // The level row carries the minus-infinity flag, which goes with the bottom value -301 used as
    // "-oo" in the mute cases.
    EXPECT_TRUE(shared->getDescriptor(GloVolPan_c::kLevel)->flags.test(kFlagMinusInfinity));
    EXPECT_EQ(stage.getCurrentRow(), shared->getSlot(0));
    // The tail is a fixed 0.001 s.
    EXPECT_FLOAT_EQ(stage.getTailSeconds(), 0.001f);
    EXPECT_EQ(stage.getPartId(), 0x56475631);
}

TEST_F(GloVolPanTest, ProgramBlockRoundTripClampsOutOfRangeValues) {
    processor_test::expectProgramBlockRoundTrip(stage);
}

// A prepared stage that has an output bus but no input bus is not ready.
TEST_F(GloVolPanTest, ReadyNeedsRowAndBothBuses) {
    EXPECT_TRUE(stage.isReady());
    GloVolPan_c bare;
    ParaSet_c* set = nullptr;
    bare.setOutputBuses(&out.bus, nullptr);
    processor_test::prepare(bare, set);
    EXPECT_FALSE(bare.isReady());  // no input bus
}

struct GainCase {
    int pan;
    float left;
    float right;
};

class GloVolPanGainTest : public GloVolPanTest, public testing::WithParamInterface<GainCase> {};

TEST_P(GloVolPanGainTest, PanGivesSideGains) {
    set(GloVolPan_c::kPan, GetParam().pan);
    EXPECT_NEAR(stage.getLeftGain(), GetParam().left, 1e-5f);
    EXPECT_NEAR(stage.getRightGain(), GetParam().right, 1e-5f);
}

// At centre both sides get 0.98995, which is 1.4 / sqrt(2). Full left or full right gives 1.4 on
// that side and 0.00001, not 0, on the other.
INSTANTIATE_TEST_SUITE_P(Pans, GloVolPanGainTest,
                         testing::Values(GainCase{0, 0.98995f, 0.98995f},
                                         GainCase{-100, 1.4f, 0.00001f},
                                         GainCase{100, 0.00001f, 1.4f}));

// A scale of 0.5 halves the centre gain. Level 30 is +6 dB, 30 steps of 2^(1/30), so the gain then
// doubles, checked within 1e-4.
TEST_F(GloVolPanTest, LevelScaleMultipliesBothGains) {
    stage.setLevelScale(0.5f);
    EXPECT_NEAR(stage.getLeftGain(), 0.98995f * 0.5f, 1e-5f);
    set(GloVolPan_c::kLevel, 30);  // +6 dB: 30 steps of 2^(1/30)
    EXPECT_NEAR(stage.getRightGain(), 0.98995f * 0.5f * 2.0f, 1e-4f);
}

// Pan -50 gives the two sides different gains. Each output channel receives its own input channel
// times its own gain, added to the bus.
TEST_F(GloVolPanTest, StereoOutputAddsEachSideWithItsGain) {
    set(GloVolPan_c::kPan, -50);
    const std::vector<float> l = processor_test::noise(32, 0.5f, 1);
    const std::vector<float> r = processor_test::noise(32, 0.5f, 2);
    in.start(32);
    out.start(32);
    in.putStereo(l, r);
    stage.processAudio(32);
    const std::vector<float> yl = out.added(0, 32);
    const std::vector<float> yr = out.added(1, 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_NEAR(yl[i], l[i] * stage.getLeftGain(), 1e-6f);
        EXPECT_NEAR(yr[i], r[i] * stage.getRightGain(), 1e-6f);
    }
}

// A one-channel output folds stereo input: each side gets the centre gain halved, 0.98995 / 2 =
// 0.49497.
TEST_F(GloVolPanTest, OneChannelOutputFoldsStereoInput) {
    TestBus mono{"Mono OutBuf", 1};
    stage.setOutputBuses(&mono.bus, nullptr);
    const std::vector<float> l = processor_test::noise(32, 0.5f, 1);
    const std::vector<float> r = processor_test::noise(32, 0.5f, 2);
    in.start(32);
    mono.start(32);
    in.putStereo(l, r);
    stage.processAudio(32);
    const std::vector<float> y = mono.added(0, 32);
    for (int i = 0; i < 32; ++i) EXPECT_NEAR(y[i], 0.49497f * (l[i] + r[i]), 1e-5f);
}

// Mono input into a one-channel output uses the mean of the two side gains, which at pan 100 is
// (1.4 + 0.00001) / 2.
TEST_F(GloVolPanTest, OneChannelOutputTakesMonoInputWithTheMeanGain) {
    TestBus mono{"Mono OutBuf", 1};
    stage.setOutputBuses(&mono.bus, nullptr);
    set(GloVolPan_c::kPan, 100);
    const std::vector<float> x = processor_test::noise(32, 0.5f);
    in.start(32);
    mono.start(32);
    in.putMono(x);
    stage.processAudio(32);
    const std::vector<float> y = mono.added(0, 32);
    for (int i = 0; i < 32; ++i) EXPECT_NEAR(y[i], (1.4f + 0.00001f) * 0.5f * x[i], 1e-6f);
}

struct MuteCase {
    int level;
    float scale;
};

class GloVolPanMuteTest : public GloVolPanTest, public testing::WithParamInterface<MuteCase> {};

// Each case must make isMuted true, and a muted stage leaves the output marked as nothing written.
TEST_P(GloVolPanMuteTest, MutedStageAddsNothing) {
    set(GloVolPan_c::kLevel, GetParam().level);
    stage.setLevelScale(GetParam().scale);
    EXPECT_TRUE(stage.isMuted());
    in.start(32);
    out.start(32);
    in.putMono(std::vector<float>(32, 0.5f));
    stage.processAudio(32);
    EXPECT_EQ(out.bus.getWriteState(), InBuffer2_c::kNothingWritten);
}

// In the last case, -300 steps give 2^-10, about 0.000977, and times 0.05 that is about 0.000049,
// under the 0.0001 that -80 dB stands for.
INSTANTIATE_TEST_SUITE_P(Mutes, GloVolPanMuteTest,
                         testing::Values(MuteCase{-301, 1.0f},     // "-oo"
                                         MuteCase{0, 0.0f},        // level scale 0
                                         MuteCase{-300, 0.05f}));  // below -80 dB

// The stage used to test the input for an audible level; a tail below
// -60 dBFS was then cut. A bus written in this block always passes.
TEST_F(GloVolPanTest, QuietInputWrittenInThisBlockStillPasses) {
    // 0.0004 is about -68 dBFS, and the bus itself reports it as silent. Because it was written in
    // this block, it still passes at the centre gain.
    in.start(32);
    out.start(32);
    in.putMono(std::vector<float>(32, 0.0004f));
    ASSERT_TRUE(in.bus.isSilent());
    stage.processAudio(32);
    for (float v : out.added(0, 32)) EXPECT_NEAR(v, 0.0004f * 0.98995f, 1e-8f);
}

// If the input is not written in this block, nothing is added to the output.
TEST_F(GloVolPanTest, InputNotWrittenInThisBlockAddsNothing) {
    in.start(32);
    out.start(32);
    stage.processAudio(32);
    EXPECT_EQ(out.bus.getWriteState(), InBuffer2_c::kNothingWritten);
}

// A stage that is not ready leaves its gain as it was when a new level scale is set. The next
// recalculation applies the scale, and the gain becomes a quarter of its earlier value.
TEST_F(GloVolPanTest, LevelScaleWhileNotReadyWaitsForTheNextRecalculation) {
    GloVolPan_c idle;
    ParaSet_c* set = nullptr;
    processor_test::prepare(idle, set);
    idle.recalculate(Part_c::kParameterChanged, 0, -1);
    const float before = idle.getLeftGain();
    ASSERT_FALSE(idle.isReady());
    idle.setLevelScale(0.25f);
    EXPECT_FLOAT_EQ(idle.getLeftGain(), before);
    idle.recalculate(Part_c::kParameterChanged, 0, -1);
    EXPECT_NEAR(idle.getLeftGain(), before * 0.25f, 1e-6f);
}

}  // namespace
