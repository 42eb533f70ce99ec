// The delay: its parameter table and conversions of earlier programs, ring
// size and delay time, feedback filter, LFO pacing, tail, output forms in
// place, and the ring's life across activation and sample-rate changes.
#include "sound/processors/effects/delay/delay2.h"

#include <gtest/gtest.h>

#include "sound/processors/effects/effect_test_support.h"
#include "sound/processors/effects/note_value_items.h"

namespace {

using effect_test::Rig;
using processor_test::ExpectedParameter;
using D = Delay2_c;

// The expected list fixes every entry's position, kind, range, default and unit. "Fil " and
// "Frequency" each appear twice, so only the position tells the two apart, and moving an entry
// breaks this test.
TEST(Delay2Test, ParameterTableAsStored) {
    Rig<Delay2_c> rig;
    const char* off13 = note_value_items::kFromOff13;
    const char* off3 = note_value_items::kFromOff3To17;
    processor_test::expectParameterTable(
        *rig.paraSet, {
                          {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                          {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
                          {"Time", kKindNumber, 10, 6800, 1000, 1, "msec", 4.0f, nullptr},
                          {"Feed", kKindNumber, 0, 99, 40, 2, "%", 0.0f, nullptr},
                          {"Fil ", kKindNumber, -100, 100, 0, 2, "", 0.0f, nullptr},
                          {"Wet", kKindNumber, 0, 100, 40, 2, "%", 0.0f, nullptr},
                          {"ModRate", kKindNumber, 1, 200, 100, 2, "Hz", 4.0f, nullptr},
                          {"ModDept", kKindNumber, 0, 990, 0, 3, "", 4.0f, nullptr},
                          {"Sync", kKindOnOff, 0, 1, 0, 3, "", 0.0f, nullptr},
                          {"Frequency", kKindList, 3, 17, 13, 5, "Notes", 0.0f, off3},
                          {"Fil ", kKindNumber, -100, 100, 0, 2, "", 0.0f, nullptr},
                          {"Frequency", kKindList, -13, 26, -13, 5, "Notes", 0.0f, off13},
                      });
}

TEST(Delay2Test, ProgramBlockRoundTrip) {
    Rig<Delay2_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

// "Time" keeps one decimal, so 6800 is 680.0 ms. At the rig's 44100 Hz that is 0.68 × 44100 =
// 29988 samples. The next power of two, 32768, holds them, so nothing is halved.
TEST(Delay2Test, LongestTimeFitsTheRingUnhalved) {
    Rig<Delay2_c> rig;
    rig.set(D::kTime, 6800);
    EXPECT_EQ(rig.effect->getRingLength(), 32768);
    EXPECT_DOUBLE_EQ(rig.effect->getDelaySamples(), 29988.0);
}

// At 120 BPM the half note lasts 1 s, which is 44100 samples. That is more than the 32768-sample
// ring, so the delay is halved to 22050.
TEST(Delay2Test, SyncedTimeLongerThanTheRingIsHalved) {
    Rig<Delay2_c> rig;
    rig.effect->setTempo(120.0f);
    rig.set(D::kTimeNote, 4);  // 1/2: one second at 120 BPM
    EXPECT_NEAR(rig.effect->getDelaySamples(), 22050.0, 0.01);
}

// Each case gives the stored "Fil " value, the expected off and low-pass flags, and the
// coefficient. Positive values give a high-pass filter, negative values a low-pass filter, and
// zero turns the filter off.
TEST(Delay2Test, FeedbackFilterCoefficientFollowsTheSignOfFil) {
    struct Case {
        int stored;
        bool off;
        bool lowPass;
        float coefficient;
    };
    for (const Case c : {Case{100, false, false, 0.125f}, Case{-100, false, true, 0.04f},
                         Case{0, true, false, 0.0005f}}) {
        SCOPED_TRACE(c.stored);
        Rig<Delay2_c> rig;
        rig.set(D::kFilter, c.stored);
        EXPECT_EQ(rig.effect->isFilterOff(), c.off);
        EXPECT_EQ(rig.effect->isLowPass(), c.lowPass);
        EXPECT_NEAR(rig.effect->getFilterCoefficient(), c.coefficient, 1e-6);
    }
}

// Writing -50 into kOldFilter on program 0 moves the value into kFilter with its sign flipped
// (+50). It also leaves kOldFilter at zero, so the same value is not carried over a second time.
TEST(Delay2Test, EarlierFilterValueMovesToTheNewFilterNegated) {
    Rig<Delay2_c> rig;
    rig.effect->setValue(0, D::kOldFilter, -50);
    EXPECT_EQ(rig.get(D::kFilter), 50);
    EXPECT_EQ(rig.get(D::kOldFilter), 0);
}

// Built without a Rig, with two programs, so that parameterChanged on program 1 can be watched
// alone. The first call rewrites the default note 13 to 3 and turns "Sync" on.
TEST(Delay2Test, SyncOffClearsTheSyncedTimeOnceAndStaysOn) {
    Delay2_c delay;
    ParaSet_c* set = nullptr;
    delay.defineParameters(&set, 2);
    EXPECT_EQ(delay.getValue(1, D::kTimeNote), 13);
    delay.parameterChanged(1, -1);
    EXPECT_EQ(delay.getValue(1, D::kTimeNote), 3);
    EXPECT_EQ(delay.getValue(1, D::kSync), 1);
    // A note value chosen afterwards stays.
    delay.setValue(1, D::kTimeNote, 10);
    // Repeating the call with note 10 keeps 10, so the rewrite from 13 happens only once.
    delay.parameterChanged(1, -1);
    EXPECT_EQ(delay.getValue(1, D::kTimeNote), 10);
}

// The phase gained in each block, divided by one increment, counts the LFO advances. The 300
// frames give 13 + 13 + 12 = 38 advances. Since equal blocks give different counts, the pacing
// keeps state from one block to the next.
TEST(Delay2Test, BlocksOf100FramesAdvanceTheLfo13And13And12Times) {
    Rig<Delay2_c> rig;
    const float step = rig.effect->getLfoIncrement();
    ASSERT_GT(step, 0.0f);
    // The input is silence because only the LFO phase is observed.
    const std::vector<float> silence(100, 0.0f);
    float before = rig.effect->getLfoPhase();
    for (const int advances : {13, 13, 12}) {
        rig.runStereo(silence, silence);
        const float phase = rig.effect->getLfoPhase();
        EXPECT_NEAR((phase - before) / step, advances, 1e-3);
        before = phase;
    }
}

// "Time" 2000 is 200.0 ms, or 0.2 s. With no feedback the tail is one echo plus 0.1 s.
TEST(Delay2Test, TailWithoutFeedbackIsTheDelayTimeAndATenth) {
    Rig<Delay2_c> rig;
    rig.set(D::kFeed, 0);
    rig.set(D::kTime, 2000);
    EXPECT_NEAR(rig.effect->getTailSeconds(), 0.2 + 0.1, 1e-6);
    rig.set(D::kFeed, 50);
    // log10(0.5001) is about -0.301: 13.3 repeats.
    EXPECT_NEAR(rig.effect->getTailSeconds(), 0.2 * (-4.0 / std::log10(0.5001)) + 0.1, 1e-4);
}

// A tail of zero is expected in two cases: before any activation, and after activation at rate 0.
// The second case also leaves the part not ready.
TEST(Delay2Test, WithoutARingOrRateTheTailIsZero) {
    Delay2_c delay;
    ParaSet_c* set = nullptr;
    delay.defineParameters(&set, 2);
    EXPECT_EQ(delay.getTailSeconds(), 0.0f);  // never activated: no ring
    delay.setSampleRate(0.0f);
    delay.activate();
    EXPECT_EQ(delay.getTailSeconds(), 0.0f);
    EXPECT_FALSE(delay.isReady());
}

// The feedback is 0, so exactly one echo comes back. "Wet" is 100, so that echo arrives at full
// level, at sample 441 on both sides.
TEST(Delay2Test, ImpulseReturnsAfterTheDelayTime) {
    Rig<Delay2S_c> rig;
    rig.set(D::kTime, 100);  // 10 ms: 441 samples
    rig.set(D::kFeed, 0);
    rig.set(D::kWet, 100);
    const std::vector<float> x = effect_test::impulse(512);
    const effect_test::Stereo out = rig.runStereo(x, x);
    EXPECT_EQ(effect_test::firstAbove(out.left, 0.5f), 441);
    EXPECT_NEAR(out.left[441], 1.0f, 1e-5);
    EXPECT_NEAR(out.right[441], 1.0f, 1e-5);
    EXPECT_NEAR(out.left[0], 0.0f, 1e-5);  // the send form at "Wet" 1: no dry part
}

// The check is bit-exact vector equality, not closeness: at "Wet" 0 the insert form must not touch
// the bus at all.
TEST(Delay2Test, InsertFormAtWetZeroLeavesTheBusAsItWas) {
    Rig<Delay2R_c> rig;
    rig.set(D::kWet, 0);
    const std::vector<float> left = processor_test::noise(256, 0.5f, 3);
    const std::vector<float> right = processor_test::noise(256, 0.5f, 4);
    const effect_test::Stereo out = rig.runStereo(left, right);
    EXPECT_EQ(out.left, left);
    EXPECT_EQ(out.right, right);
}

// The default "Time" is 100 ms (4410 samples), so no echo has arrived by frame 10. The 0.5 there
// is the 0.25 input plus a second 0.25 dry part added in place.
TEST(Delay2Test, PlainDelayInPlaceDoublesTheDrySignal) {
    Rig<Delay2_c> rig;
    rig.set(D::kWet, 0);
    const std::vector<float> x(64, 0.25f);
    const effect_test::Stereo out = rig.runStereo(x, x);
    EXPECT_FLOAT_EQ(out.left[10], 0.5f);
}

TEST(Delay2Test, SendFormAtWetZeroOutputsOnlyTheDryInput) {
    Rig<Delay2S_c> rig;
    rig.set(D::kWet, 0);
    const std::vector<float> x = processor_test::noise(128, 0.5f, 9);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

TEST(Delay2Test, MonoInputIsTheDryPartOfBothSides) {
    Rig<Delay2R_c> rig;
    rig.set(D::kWet, 0);
    const std::vector<float> x = processor_test::noise(64, 0.5f, 5);
    // runMono feeds one signal, and at "Wet" 0 both outputs must equal it exactly.
    const effect_test::Stereo out = rig.runMono(x);
    EXPECT_EQ(out.left, x);
    EXPECT_EQ(out.right, x);
}

// At 11000 Hz no ring is taken and the part is not ready, yet the bus still passes through
// untouched.
TEST(Delay2Test, AtOrBelow11000HzNothingIsAllocatedAndTheBusPasses) {
    Rig<Delay2R_c> rig(11000.0f);
    EXPECT_EQ(rig.effect->getRingLength(), 0);
    EXPECT_FALSE(rig.effect->isReady());
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

TEST(Delay2Test, DeactivationFreesTheRingAndStopsProcessing) {
    Rig<Delay2_c> rig;
    ASSERT_TRUE(rig.effect->isReady());
    // deactivate returns true, and it frees the ring as well as stopping the processing.
    EXPECT_TRUE(rig.effect->deactivate());
    EXPECT_FALSE(rig.effect->isReady());
    EXPECT_EQ(rig.effect->getRingLength(), 0);
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

TEST(Delay2Test, SampleRateChangeWithoutMemoryLeavesThePartNotReady) {
    Rig<effect_test::Starved<Delay2R_c>> rig;
    ASSERT_TRUE(rig.effect->isReady());
    // A Starved wrapper with `left` at 0 makes the next allocation fail. The rate change then
    // leaves no ring and the part not ready.
    rig.effect->left = 0;
    rig.effect->setSampleRate(48000.0f);
    EXPECT_FALSE(rig.effect->isReady());
    EXPECT_EQ(rig.effect->getRingLength(), 0);
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
    // Memory back: the next change takes a ring again.
    rig.effect->left = 1;
    // With one allocation allowed again, 96000 Hz needs 0.68 × 96000 = 65280 samples, which rounds
    // up to the power of two 65536.
    rig.effect->setSampleRate(96000.0f);
    EXPECT_TRUE(rig.effect->isReady());
    EXPECT_EQ(rig.effect->getRingLength(), 65536);
}

TEST(Delay2Test, SampleRateChangeSizesTheRingForTheNewRate) {
    Rig<Delay2_c> rig;
    rig.effect->setSampleRate(192000.0f);
    // 130560 lies between 2^16 and 2^17, so the ring grows to 2^17 = 131072.
    EXPECT_EQ(rig.effect->getRingLength(), 131072);  // 0.68 × 192000 = 130560
    EXPECT_TRUE(rig.effect->isReady());
}

}  // namespace
