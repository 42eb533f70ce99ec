// The reverb: parameter table and the earlier wet value, line lengths at
// other rates, comb feedback, predelay lengths and their hand-over to the
// audio thread, sweep depths, readiness, the forms in place and on separate
// buses, and the rings' life.
#include "sound/processors/effects/reverb/reverb2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sound/processors/effects/effect_test_support.h"
#include "sound/processors/effects/note_value_items.h"

namespace {

using effect_test::Rig;
using R = Reverb2_c;

// WetOld is stored with a default of -1, and the Frequency row takes its note values from the
// shared list that starts at 9.
TEST(Reverb2Test, ParameterTableAsStored) {
    Rig<Reverb2_c> rig;
    processor_test::expectParameterTable(
        *rig.paraSet,
        {
            {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
            {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
            {"WetOld", kKindNumber, -1, 100, -1, 2, "%", 0.0f, nullptr},
            {"RevTime", kKindNumber, 1, 100, 20, 1, "s", 2.0f, nullptr},
            {"Damping ", kKindNumber, 0, 90, 20, 2, "%", 0.0f, nullptr},
            {"Predelay", kKindNumber, 0, 125, 25, 0, "ms", 0.0f, nullptr},
            {"Wet", kKindNumber, 0, 1000, 80, 3, "%", 4.0f, nullptr},
            {"Frequency", kKindList, 9, 26, 9, 5, "Notes", 0.0f, note_value_items::kFromOff9},
            {"Modulation On/Off", kKindOnOff, 0, 1, 0, 3, "", 0.0f, nullptr},
            {"Diffusors", kKindNumber, 2, 6, 4, 0, "", 0.0f, nullptr},
            {"Mod Freq", kKindNumber, 3, 20, 10, 0, "Hz", 0.0f, nullptr},
        });
}

TEST(Reverb2Test, ProgramBlockRoundTrip) {
    Rig<Reverb2_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

// Line lengths follow the rate: the first comb is 1116 samples at 44100 Hz, and 1116 * 48000 /
// 44100 = 1214.7, rounded to 1215, at 48000. The predelay ring holds 5515 samples at 44100.
TEST(Reverb2Test, LineLengthsScaleWithTheRate) {
    Rig<Reverb2_c> at44(44100.0f);
    EXPECT_EQ(at44.effect->getComb(0).length, 1116);
    EXPECT_EQ(at44.effect->getComb(15).length, 1617);
    EXPECT_EQ(at44.effect->getAllpass(4).length, 193);
    EXPECT_EQ(at44.effect->getPredelay().capacity, 5515);
    Rig<Reverb2_c> at48(48000.0f);
    EXPECT_EQ(at48.effect->getComb(0).length, 1215);
}

// Every sound holds a reverb in each effect slot whatever kind is chosen, so
// one never switched on holds only its parameters, not its lines' state.
TEST(Reverb2Test, LineStateIsMadeOnlyWhenTheRingsAreFirstTaken) {
    // An idle reverb stays under 512 bytes and keeps only the nominal lengths, with a null comb
    // ring. A prepared rig has taken both the comb rings and the predelay ring.
    EXPECT_LT(sizeof(Reverb2R_c), 512u);
    Reverb2R_c idle;
    EXPECT_EQ(idle.getComb(0).ring, nullptr);
    EXPECT_EQ(idle.getComb(0).nominal, 1116);
    EXPECT_EQ(idle.getAllpass(4).nominal, 193);
    Rig<Reverb2_c> used;
    EXPECT_NE(used.effect->getComb(0).ring, nullptr);
    EXPECT_NE(used.effect->getPredelay().ring, nullptr);
}

// RevTime 20 with one decimal is 2.0 s, which gives a comb feedback of about 0.9047; combs 0 and 9
// share it.
TEST(Reverb2Test, RevTimeSetsTheCombFeedback) {
    Rig<Reverb2_c> rig;
    EXPECT_NEAR(rig.effect->getComb(0).feedback, 0.9047f, 1e-4);
    EXPECT_EQ(rig.effect->getComb(9).feedback, rig.effect->getComb(0).feedback);
}

// The longest predelay, 125 ms, is 5512.5 samples at 44100 Hz, rounded to 5513, two under the 5515
// capacity; at 96000 Hz it is 12000 against a capacity of 12005. The pending length becomes active
// only after a block has run.
TEST(Reverb2Test, LongestPredelayFitsBelowTheCapacity) {
    struct Case {
        float rate;
        int length;
        int capacity;
    };
    for (const Case c : {Case{44100.0f, 5513, 5515}, Case{96000.0f, 12000, 12005}}) {
        SCOPED_TRACE(c.rate);
        Rig<Reverb2_c> rig(c.rate);
        rig.set(R::kPredelay, 125);
        EXPECT_EQ(rig.effect->getPendingPredelay(), c.length);
        EXPECT_EQ(rig.effect->getPredelay().capacity, c.capacity);
        const std::vector<float> x(64, 0.0f);
        rig.runStereo(x, x);
        EXPECT_EQ(rig.effect->getPredelay().active, c.length);
    }
}

// 25 ms at 44100 Hz is 1102.5 samples, taken as 1103, and 50 ms is 2205. The new length stays
// pending until the next block takes it up.
TEST(Reverb2Test, NewPredelayLengthWaitsForTheNextBlock) {
    Rig<Reverb2_c> rig;
    const std::vector<float> x(64, 0.0f);
    rig.runStereo(x, x);
    EXPECT_EQ(rig.effect->getPredelay().active, 1103);  // 25 ms
    rig.set(R::kPredelay, 50);
    EXPECT_EQ(rig.effect->getPredelay().active, 1103);
    rig.runStereo(x, x);
    EXPECT_EQ(rig.effect->getPredelay().active, 2205);
}

// The synced predelay is half of the note's length, so the eighth at 120 beats per minute gives
// 0.125 s.
TEST(Reverb2Test, SyncedPredelayIsHalvedToAnEighthSecond) {
    Rig<Reverb2_c> rig;
    rig.effect->setTempo(120.0f);
    rig.set(R::kPredelayNote, 10);  // 1/8: 0.25 s
    EXPECT_DOUBLE_EQ(rig.effect->predelaySecondsOf(rig.effect->getCurrentRow()), 0.125);
}

// A value written to WetOld moves over to Wet on a ten-times scale, so 50 becomes 500, and WetOld
// goes back to -1.
TEST(Reverb2Test, EarlierWetValueMovesToWet) {
    Rig<Reverb2_c> rig;
    rig.effect->setValue(0, R::kWetOld, 50);
    EXPECT_EQ(rig.get(R::kWet), 500);
    EXPECT_EQ(rig.get(R::kWetOld), -1);
}

// With the default Mod Freq of 10, comb i and comb i + 8 share a sweep depth of 17 - i samples,
// running from 17 down to 10.
TEST(Reverb2Test, ModFreqSetsTheSweepDepthsPerPair) {
    Rig<Reverb2_c> rig;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rig.effect->getComb(i).depth, 17 - i);
        EXPECT_EQ(rig.effect->getComb(i + 8).depth, 17 - i);
    }
}

// Two diffusors give an input gain of 0.05, and six give 0.01.
TEST(Reverb2Test, DiffusorsSetTheInputGain) {
    Rig<Reverb2_c> rig;
    rig.set(R::kDiffusors, 2);
    EXPECT_EQ(rig.effect->getDiffusorCount(), 2);
    EXPECT_NEAR(rig.effect->getInputGain(), 0.05f, 1e-7);
    rig.set(R::kDiffusors, 6);
    EXPECT_NEAR(rig.effect->getInputGain(), 0.01f, 1e-7);
}

// The default predelay of 0.025 s plus the RevTime of 2.0 s, times a margin of 1.4.
TEST(Reverb2Test, TailIsPredelayAndRevTimeWithAMargin) {
    Rig<Reverb2_c> rig;
    EXPECT_NEAR(rig.effect->getTailSeconds(), (0.025 + 2.0) * 1.4, 1e-5);
}

// At 22000 Hz the rings are taken, but the part is not ready and passes the bus unchanged; 22050
// Hz is enough.
TEST(Reverb2Test, ReadyFrom22050HzNotAt22000) {
    EXPECT_TRUE(Rig<Reverb2R_c>(22050.0f).effect->isReady());
    Rig<Reverb2R_c> low(22000.0f);
    EXPECT_TRUE(low.effect->getComb(0).ring != nullptr);
    EXPECT_FALSE(low.effect->isReady());
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(low.runStereo(x, x).left, x);
}

// At the default wet of 0.080 the send form's dry scale is 1 - 2 * 0.08 = 0.84. Run in place, it
// matches the insert form block after block, and the insert form at wet 0 returns its input
// unchanged.
TEST(Reverb2Test, SendFormInPlaceKeepsTheFullDrySignal) {
    Rig<Reverb2S_c> send;
    Rig<Reverb2R_c> insert;
    EXPECT_NEAR(send.effect->getDryScale(), 1.0f - 0.16f, 1e-6);
    const std::vector<float> left = processor_test::noise(256, 0.5f, 1);
    const std::vector<float> right = processor_test::noise(256, 0.5f, 2);
    for (int block = 0; block < 12; ++block) {
        const effect_test::Stereo a = send.runStereo(left, right);
        const effect_test::Stereo b = insert.runStereo(left, right);
        ASSERT_EQ(a.left, b.left);
        ASSERT_EQ(a.right, b.right);
    }
    insert.set(R::kWet, 0);
    EXPECT_EQ(insert.runStereo(left, right).left, left);
}

// Wet values of 250 and 500, with three decimals, are 0.25 and 0.5.
TEST(Reverb2Test, SendFormInPlaceAddsTwiceWetTimesTheReverb) {
    Rig<Reverb2S_c> quarter;
    quarter.set(R::kWet, 250);
    Rig<Reverb2S_c> half;
    half.set(R::kWet, 500);
    // The wet gain is twice "Wet": at 0.5 the reverb comes through at full level.
    EXPECT_FLOAT_EQ(quarter.effect->getWetLevel(), 0.5f);
    EXPECT_FLOAT_EQ(half.effect->getWetLevel(), 1.0f);
    // A one-sample impulse in 4096 samples, run in blocks of 256. Sample 0 is exactly 1 in both
    // runs, so the reverb adds nothing there.
    std::vector<float> x(4096, 0.0f);
    x[0] = 1.0f;
    const effect_test::Stereo a = quarter.runStereoInBlocks(x, x, 256);
    const effect_test::Stereo b = half.runStereoInBlocks(x, x, 256);
    float loudest = 0.0f;
    for (size_t i = 1; i < x.size(); ++i) {
        // The same reverb under both: its share doubles with "Wet", the dry part stays whole.
        ASSERT_NEAR(b.left[i], 2.0f * a.left[i], 1e-6f) << i;
        loudest = std::max(loudest, std::fabs(a.left[i]));
    }
    // The reverb's share must rise above 0.001, or the doubling check would prove nothing.
    EXPECT_GT(loudest, 1e-3f);
    EXPECT_FLOAT_EQ(a.left[0], 1.0f);
    EXPECT_FLOAT_EQ(b.left[0], 1.0f);
}

// On separate buses with a mono input, wet 0.25 gives a dry scale of 1 - 2 * 0.25 = 0.5.
TEST(Reverb2Test, SendFormOnSeparateBusesWeighsMonoDry) {
    Reverb2S_c reverb;
    ParaSet_c* set = nullptr;
    reverb.defineParameters(&set, 2);
    reverb.setSampleRate(44100.0f);
    reverb.activate();
    reverb.setValue(0, R::kWet, 250);
    reverb.recalculate(Part_c::kParameterChanged, 0, R::kWet);
    EXPECT_NEAR(reverb.getDryScale(), 0.5f, 1e-6);
    processor_test::TestBus in("In", 1);
    processor_test::TestBus out("Out", 2);
    reverb.setInputBus(&in.bus);
    reverb.setOutputBuses(&out.bus, nullptr);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 3);
    in.start(256);
    in.putMono(x);
    out.start(256);
    reverb.processAudio(256);
    const std::vector<float> left = out.channel(0, 256);
    // Before the predelay has passed anything, only the weighted dry part.
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(left[static_cast<size_t>(i)], 0.5f * x[i], 1e-6) << i;
}

// Fully wet with modulation on, one second of output must stay finite and begin no earlier than
// 1103 + 1116 - 18 = 2201 samples. Its peak between samples 4000 and 8000 must be more than twice
// its peak between 40000 and 44000.
TEST(Reverb2Test, ImpulseLeavesAFiniteDecayingTail) {
    Rig<Reverb2R_c> rig;
    rig.set(R::kWet, 1000);
    rig.set(R::kModulation, 1);
    std::vector<float> x(44100, 0.0f);
    x[0] = 1.0f;
    const effect_test::Stereo out = rig.runStereoInBlocks(x, x, 256);
    EXPECT_TRUE(effect_test::allFinite(out.left));
    const int first = effect_test::firstAbove(out.left, 1e-4f, 1);
    // The predelay and the shortest comb, less its sweep reaching up to 18 samples ahead.
    EXPECT_GE(first, 1103 + 1116 - 18);
    float early = 0.0f;
    float late = 0.0f;
    for (int i = 4000; i < 8000; ++i)
        early = std::max(early, std::fabs(out.left[static_cast<size_t>(i)]));
    for (int i = 40000; i < 44000; ++i)
        late = std::max(late, std::fabs(out.left[static_cast<size_t>(i)]));
    EXPECT_GT(early, late * 2.0f);
}

// With the Starved wrapper's left set to 0, the rate change leaves the comb ring null. The part is
// then not ready and passes the bus unchanged.
TEST(Reverb2Test, RingsMissingAfterARateChangeLeaveThePartNotReady) {
    Rig<effect_test::Starved<Reverb2R_c>> rig;
    ASSERT_TRUE(rig.effect->isReady());
    rig.effect->left = 0;
    rig.effect->setSampleRate(48000.0f);
    EXPECT_FALSE(rig.effect->isReady());
    EXPECT_EQ(rig.effect->getComb(0).ring, nullptr);
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
    rig.effect->resume();  // nothing to clear, nothing happens
}

// The predelay fills at 96000 Hz with 12000 samples active. After the rate drops to 44100 Hz the
// capacity is 5515, the read index must stay below it on every block, and the active length
// settles at 5513.
TEST(Reverb2Test, ShrunkPredelayRingNeverReadsPastItsCapacity) {
    Rig<Reverb2R_c> rig(96000.0f);
    rig.set(R::kPredelay, 125);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 4);
    for (int block = 0; block < 60; ++block) rig.runStereo(x, x);
    ASSERT_EQ(rig.effect->getPredelay().active, 12000);
    rig.effect->setSampleRate(44100.0f);
    EXPECT_EQ(rig.effect->getPredelay().capacity, 5515);
    for (int block = 0; block < 60; ++block) {
        EXPECT_TRUE(effect_test::allFinite(rig.runStereo(x, x).left));
        ASSERT_LT(rig.effect->getPredelay().index, 5515);
    }
    EXPECT_EQ(rig.effect->getPredelay().active, 5513);
}

}  // namespace
