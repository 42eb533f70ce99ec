// The ping-pong delay: parameter table, line and tap lengths, the path of an
// impulse through the taps, balance, linked panning, tail, readiness and the
// lines' life across sample-rate changes.
#include "sound/processors/effects/delay/delay_ping_pong.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/processors/effects/effect_test_support.h"
#include "sound/processors/effects/note_value_items.h"

namespace {

using effect_test::Rig;
using P = DelayPingPong_c;

// The times keep no decimals, so 1300 is 1.3 s and each default of 125 is 0.125 s. The three
// "Sync" entries share one item list and default to 13, 7 and 10.
TEST(DelayPingPongTest, ParameterTableAsStored) {
    Rig<DelayPingPong_c> rig;
    const char* notes = note_value_items::kFromOff3To22;
    processor_test::expectParameterTable(
        *rig.paraSet, {
                          {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                          {"Time Center", kKindNumber, 1, 1300, 125, 0, "msec", 4.0f, nullptr},
                          {"Sync Center", kKindList, 3, 22, 13, 5, "Notes", 0.0f, notes},
                          {"Time Left", kKindNumber, 1, 1300, 125, 0, "msec", 4.0f, nullptr},
                          {"Sync Left", kKindList, 3, 22, 7, 5, "Notes", 0.0f, notes},
                          {"Pan Left", kKindNumber, -100, 100, -100, 2, "", 0.0f, nullptr},
                          {"Time Right", kKindNumber, 1, 1300, 125, 0, "msec", 4.0f, nullptr},
                          {"Sync Right", kKindList, 3, 22, 10, 5, "Notes", 0.0f, notes},
                          {"Pan Right", kKindNumber, -100, 100, 100, 2, "", 0.0f, nullptr},
                          {"Feedback L+R", kKindNumber, 0, 99, 40, 2, "%", 0.0f, nullptr},
                          {"Balance Pre/LR", kKindNumber, 0, 100, 50, 2, "%", 0.0f, nullptr},
                          {"Wet", kKindNumber, 0, 100, 15, 2, "%", 0.0f, nullptr},
                      });
}

TEST(DelayPingPongTest, ProgramBlockRoundTrip) {
    Rig<DelayPingPong_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

// The line holds the longest time: 1.3 × 44100 = 57330 samples. At 120 BPM the taps are 5513
// (0.125 s, with 5512.5 rounded up), 22050 (0.5 s) and 11025 (0.25 s) samples.
TEST(DelayPingPongTest, DefaultTapsAt120Bpm) {
    Rig<DelayPingPong_c> rig;
    EXPECT_EQ(rig.effect->getLineLength(), 57330);
    EXPECT_EQ(rig.effect->getTapLength(P::kCenter), 5513);
    EXPECT_EQ(rig.effect->getTapLength(P::kLeft), 22050);
    EXPECT_EQ(rig.effect->getTapLength(P::kRight), 11025);
}

// The impulse returns at 5514, the centre tap plus one sample. It comes again 22051 samples later
// on the left only, then 11026 later on the right only. Each stage adds its tap length plus one.
TEST(DelayPingPongTest, ImpulseReturnsFromCentreThenLeftThenRight) {
    Rig<DelayPingPongS_c> rig;
    rig.effect->setLinkedPanning(true);
    rig.set(P::kWet, 100);
    rig.set(P::kFeedback, 0);
    // The buffer covers the three stages plus 64 frames of margin. Blocks of 256 frames make the
    // impulse cross many block boundaries.
    const int total = 5514 + 22051 + 11026 + 64;
    std::vector<float> left(static_cast<size_t>(total), 0.0f);
    left[0] = 1.0f;
    const effect_test::Stereo out = rig.runStereoInBlocks(left, left, 256);
    const int centre = effect_test::firstAbove(out.left, 0.1f);
    EXPECT_EQ(centre, 5514);
    const int side = effect_test::firstAbove(out.left, 0.1f, centre + 1);
    EXPECT_EQ(side, 5514 + 22051);
    EXPECT_LT(std::fabs(out.right[static_cast<size_t>(side)]), 0.1f);  // the left tap is hard left
    const int back = effect_test::firstAbove(out.right, 0.1f, side + 1);
    EXPECT_EQ(back, 5514 + 22051 + 11026);
    EXPECT_LT(std::fabs(out.left[static_cast<size_t>(back)]), 0.1f);
}

// With linked panning on, "Pan Left" is always recomputed as the negative of "Pan Right": 40 gives
// -40.
TEST(DelayPingPongTest, LinkedPanningMirrorsPanRight) {
    Rig<DelayPingPong_c> rig;
    rig.effect->setLinkedPanning(true);
    rig.set(P::kPanRight, 40);
    EXPECT_EQ(rig.get(P::kPanLeft), -40);
    rig.set(P::kPanLeft, 70);  // overwritten at once by the recalculation
    EXPECT_EQ(rig.get(P::kPanLeft), -40);
}

// "Balance Pre/LR" at 0 gives only the centre. At 100 it gives only the sides, and with the
// default pans of -1.00 and +1.00 each side reaches only its own channel.
TEST(DelayPingPongTest, BalanceWeighsCentreAgainstSides) {
    Rig<DelayPingPong_c> rig;
    rig.set(P::kBalance, 0);
    EXPECT_EQ(rig.effect->getGains().center, 1.0f);
    EXPECT_EQ(rig.effect->getGains().leftToLeft, 0.0f);
    EXPECT_EQ(rig.effect->getGains().rightToRight, 0.0f);
    rig.set(P::kBalance, 100);
    EXPECT_EQ(rig.effect->getGains().center, 0.0f);
    EXPECT_EQ(rig.effect->getGains().leftToLeft, 1.0f);  // "Pan Left" -1.00
    EXPECT_EQ(rig.effect->getGains().leftToRight, 0.0f);
    EXPECT_EQ(rig.effect->getGains().rightToRight, 1.0f);
    EXPECT_EQ(rig.effect->getGains().rightToLeft, 0.0f);
}

// Setting "Sync Left" to 3 lets "Time Left" set the tap. 1300 ms comes out as 0.65 s at 44100,
// 48000 and 96000 Hz alike, so the halving does not depend on the rate.
TEST(DelayPingPongTest, LongestTimeIsHalvedAtEveryRate) {
    for (const float rate : {44100.0f, 48000.0f, 96000.0f}) {
        Rig<DelayPingPong_c> rig(rate);
        rig.set(P::kSyncLeft, 3);
        rig.set(P::kTimeLeft, 1300);
        EXPECT_NEAR(rig.effect->tapSecondsOf(rig.effect->getCurrentRow(), P::kLeft), 0.65, 1e-6);
    }
}

// At 60 BPM the half note lasts 2 s, and the tap returns half of that, 1.0 s.
TEST(DelayPingPongTest, SyncedHalfNoteAt60BpmIsHalved) {
    Rig<DelayPingPong_c> rig;
    rig.effect->setTempo(60.0f);
    rig.set(P::kSyncLeft, 4);
    EXPECT_NEAR(rig.effect->tapSecondsOf(rig.effect->getCurrentRow(), P::kLeft), 1.0, 1e-6);
}

// With no feedback the tail is the sum of the three default taps (0.5 s, 0.25 s and 0.125 s) plus
// 0.2 s, which is 1.075 s.
TEST(DelayPingPongTest, TailWithoutFeedbackSoundsEachSideOnce) {
    Rig<DelayPingPong_c> rig;
    rig.set(P::kFeedback, 0);
    EXPECT_NEAR(rig.effect->getTailSeconds(), 0.5 + 0.25 + 0.125 + 0.2, 1e-5);
}

// The lines are taken at both rates, but the part is ready only above 22000 Hz. At 22000 Hz it
// passes the bus through unchanged.
TEST(DelayPingPongTest, At22050HzTheLinesExistAndTheBusPasses) {
    Rig<DelayPingPongR_c> rig(22050.0f);
    EXPECT_GT(rig.effect->getLineLength(), 0);
    EXPECT_TRUE(rig.effect->isReady());  // the rule: ready above 22000 Hz
    Rig<DelayPingPongR_c> low(22000.0f);
    EXPECT_GT(low.effect->getLineLength(), 0);
    EXPECT_FALSE(low.effect->isReady());
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(low.runStereo(x, x).left, x);
}

TEST(DelayPingPongTest, InsertFormAtWetZeroLeavesTheBusAsItWas) {
    Rig<DelayPingPongR_c> rig;
    rig.set(P::kWet, 0);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 3);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

TEST(DelayPingPongTest, LinesMissingAfterARateChangeLeaveThePartNotReady) {
    Rig<effect_test::Starved<DelayPingPongR_c>> rig;
    ASSERT_TRUE(rig.effect->isReady());
    // With three allocations allowed, the first three lines succeed. Even so, the line length
    // reads 0 afterwards, and the part is not ready and passes the bus.
    rig.effect->left = 3;  // the fourth line fails
    rig.effect->setSampleRate(48000.0f);
    EXPECT_FALSE(rig.effect->isReady());
    EXPECT_EQ(rig.effect->getLineLength(), 0);
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

// Four blocks at 96000 Hz move the lines' positions first. Dropping to 44100 Hz then shrinks the
// lines to 57330, and each tap must fall below that new length with finite output.
TEST(DelayPingPongTest, ShorterLinesAfterARateChangeKeepEveryTapInside) {
    Rig<DelayPingPongR_c> rig(96000.0f);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 8);
    for (int block = 0; block < 4; ++block) rig.runStereo(x, x);
    rig.effect->setSampleRate(44100.0f);
    EXPECT_EQ(rig.effect->getLineLength(), 57330);
    for (int tap = 0; tap < P::kTapCount; ++tap) {
        EXPECT_LT(rig.effect->getTapLength(tap), 57330);
    }
    EXPECT_TRUE(effect_test::allFinite(rig.runStereo(x, x).left));
}

}  // namespace
