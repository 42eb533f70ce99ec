// The flanger: parameter table, ring sizes, feedback and wet inversion, the
// send form's weighting, the LFO's phase lead, the write index's rebase and
// the rings' life.
#include "sound/processors/effects/delay/flanger2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/processors/effects/effect_test_support.h"
#include "sound/processors/effects/note_value_items.h"

namespace {

using effect_test::Rig;
using F = Flanger2_c;

// "Time" keeps two decimals, so its maximum 8500 is 85.00 ms. "Feed" keeps three, so 999 is 0.999.
// "InvertFeedback" appears twice, and only position tells them apart.
TEST(Flanger2Test, ParameterTableAsStored) {
    Rig<Flanger2_c> rig;
    processor_test::expectParameterTable(
        *rig.paraSet,
        {
            {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
            {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
            {"Wet", kKindNumber, 0, 100, 0, 2, "%", 0.0f, nullptr},
            {"InvertFeedback", kKindOnOff, 0, 1, 0, 3, "", 0.0f, nullptr},
            {"Time", kKindNumber, 1, 8500, 200, 2, "msec", 4.0f, nullptr},
            {"Feed", kKindNumber, 0, 999, 100, 3, "%", 0.0f, nullptr},
            {"InvertFeedback", kKindOnOff, 0, 1, 0, 3, "", 0.0f, nullptr},
            {"Phase", kKindNumber, 0, 180, 5, 0, "deg", 4.0f, nullptr},
            {"ModRate", kKindNumber, 1, 5000, 400, 3, "Hz", 4.0f, nullptr},
            {"Frequency", kKindList, -13, 26, 7, 5, "Notes", 0.0f, note_value_items::kFromOff13},
            {"Time Depth", kKindNumber, 0, 999, 250, 3, "", 4.0f, nullptr},
            {"Pan Depth", kKindNumber, 0, 999, 0, 3, "", 4.0f, nullptr},
        });
}

TEST(Flanger2Test, ProgramBlockRoundTrip) {
    Rig<Flanger2_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

// 85 ms is 3748.5 samples at 44100 Hz. Twice that is 7497, which rounds up to 8192. At 96000 Hz
// twice 8160 is 16320, which rounds up to 16384.
TEST(Flanger2Test, RingsHoldTwiceTheLongestTime) {
    EXPECT_EQ(Rig<Flanger2_c>(44100.0f).effect->getRingLength(), 8192);
    EXPECT_EQ(Rig<Flanger2_c>(96000.0f).effect->getRingLength(), 16384);
}

TEST(Flanger2Test, SampleRateChangeSizesTheRingsBeforeActivation) {
    // No activate call is made: setSampleRate alone sizes the rings and makes the part ready.
    Flanger2_c flanger;  // active from construction
    ParaSet_c* set = nullptr;
    flanger.defineParameters(&set, 2);
    flanger.setSampleRate(44100.0f);
    EXPECT_EQ(flanger.getRingLength(), 8192);
    EXPECT_TRUE(flanger.isReady());
}

TEST(Flanger2Test, FeedbackInvertedOrScaled) {
    Rig<Flanger2_c> rig;
    // "Feed" 500 is 0.500. Inverted it becomes -0.5; not inverted it becomes 0.4875, which is
    // 0.975 × 0.5.
    rig.set(F::kFeed, 500);
    rig.set(F::kInvertFeedback, 1);
    EXPECT_FLOAT_EQ(rig.effect->getShape().feedback, -0.5f);
    rig.set(F::kInvertFeedback, 0);
    EXPECT_FLOAT_EQ(rig.effect->getShape().feedback, 0.4875f);
}

TEST(Flanger2Test, DefaultsFollowQuarterNotesAndPassTheDrySignal) {
    Rig<Flanger2R_c> rig;
    // The default LFO runs at 2 Hz and advances once every 8 samples, so each step is 2 × 8 /
    // 44100 of a cycle. The default "Wet" of 0 then passes the input exactly.
    EXPECT_NEAR(rig.effect->getShape().phaseStep, 2.0f * 8.0f / 44100.0f, 1e-9);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 4);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

// The full insert form at "Wet" 100 gives dry + flanged. That lets the expected send output be
// formed without the flanged part itself.
TEST(Flanger2Test, SendFormWithInvertedWetWeighsDryByOneAndAHalf) {
    Rig<Flanger2S_c> send;
    send.set(F::kInvertWet, 1);
    send.set(F::kWet, 50);
    Rig<Flanger2R_c> full;  // dry + flanged
    full.set(F::kWet, 100);
    const std::vector<float> left = processor_test::noise(256, 0.5f, 5);
    const std::vector<float> right = processor_test::noise(256, 0.5f, 6);
    // Eight blocks let the flanged part build up, so the check does not pass on silence alone.
    for (int block = 0; block < 8; ++block) {
        const effect_test::Stereo a = send.runStereo(left, right);
        const effect_test::Stereo b = full.runStereo(left, right);
        for (size_t i = 0; i < left.size(); ++i) {
            // 1.5 dry - 0.5 flanged = 2 dry - 0.5 (dry + flanged)
            ASSERT_NEAR(a.left[i], 2.0f * left[i] - 0.5f * b.left[i], 1e-5) << block << " " << i;
            ASSERT_NEAR(a.right[i], 2.0f * right[i] - 0.5f * b.right[i], 1e-5) << block << " " << i;
        }
    }
}

TEST(Flanger2Test, HalfACycleOfPhaseMovesTheReadPositionsApart) {
    Rig<Flanger2_c> rig;
    // The note at -13 lets "ModRate" 1000 (1.000 Hz) set the rate. "Phase" 180 puts the two sides
    // half a cycle apart, and 20 blocks of 256 frames give them time to spread.
    rig.set(F::kRateNote, -13);
    rig.set(F::kModRate, 1000);
    rig.set(F::kTimeDepth, 500);
    rig.set(F::kPhase, 180);
    const std::vector<float> x(256, 0.0f);
    for (int block = 0; block < 20; ++block) rig.runStereo(x, x);
    const F::Sweep& s = rig.effect->getSweep();
    const double d = rig.effect->getShape().delay;
    // Each offset is the read position's distance behind the write index, minus the nominal delay.
    const double left = s.w - s.left - d;
    const double right = s.w - s.right - d;
    EXPECT_GT(std::fabs(left), 10.0);
    // Each position has reached the target of the last update, 8 samples ago.
    EXPECT_NEAR(left + right, 16.0, 1e-6);
}

// Exposes the protected sweep state, so a test can place the write index just below 2^24.
class RebasingFlanger : public Flanger2R_c {
public:
    void putWriteIndex(int32_t w, double left, double right) {
        sweep.w = w;
        sweep.left = left;
        sweep.right = right;
    }
    const Sweep& sweepState() const { return sweep; }
};

TEST(Flanger2Test, WriteIndexIsRebasedAt2To24) {
    Rig<RebasingFlanger> rig;
    // The write index is 16 below 2^24, with the two read positions 100.5 and 216.25 behind it.
    // After 32 frames it would pass 2^24.
    rig.effect->putWriteIndex((1 << 24) - 16, (1 << 24) - 116.5, (1 << 24) - 216.25);
    const std::vector<float> x(32, 0.0f);
    rig.runStereo(x, x);
    const F::Sweep& s = rig.effect->sweepState();
    // After rebasing, the write index lands in [8192, 16384). It keeps its place in the ring:
    // (2^24 + 16) mod 8192 is 16, so the index is 8208.
    EXPECT_LT(s.w, 2 * 8192);
    EXPECT_GE(s.w, 8192);
    // The read positions moved with the write index: still within the sweep behind it.
    const double d = rig.effect->getShape().delay;
    EXPECT_GT(s.w - s.left, 0.0);
    EXPECT_LT(s.w - s.left, 2.0 * d + 16.0);
    EXPECT_EQ(s.w % 8192, ((1 << 24) + 16) % 8192);
}

TEST(Flanger2Test, TailIsTheTimeOfA100DbDecay) {
    Rig<Flanger2_c> rig;
    rig.set(F::kFeed, 0);
    // "Time" 200 is 2.00 ms. With no feedback the tail is 0.002 × 1.25 + 0.1 s.
    EXPECT_NEAR(rig.effect->getTailSeconds(), 0.002 * 1.25 + 0.1, 1e-6);
}

TEST(Flanger2Test, OneRingMissingLeavesThePartWithoutRings) {
    Rig<effect_test::Starved<Flanger2R_c>> rig;
    // One allocation is allowed, so the first ring succeeds and the second fails. Afterwards the
    // ring length reads 0 and the bus passes unchanged.
    rig.effect->left = 1;
    rig.effect->setSampleRate(48000.0f);
    EXPECT_FALSE(rig.effect->isReady());
    EXPECT_EQ(rig.effect->getRingLength(), 0);
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

TEST(Flanger2Test, RateZeroKeepsEverythingFinite) {
    Rig<Flanger2R_c> rig;
    rig.set(F::kWet, 100);
    // At rate 0 the rings hold 2 samples, and every output sample must still be finite on both
    // sides.
    rig.effect->setSampleRate(0.0f);  // rings of 2 samples, no rate
    const std::vector<float> x = processor_test::noise(64, 0.5f, 2);
    const effect_test::Stereo out = rig.runStereo(x, x);
    EXPECT_TRUE(effect_test::allFinite(out.left));
    EXPECT_TRUE(effect_test::allFinite(out.right));
}

}  // namespace
