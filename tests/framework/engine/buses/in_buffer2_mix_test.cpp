// Bus reads and mixing: read layouts, bus-to-bus mixing and copying, control-rate
// gain arrays, the 1e-5 write threshold, the silence test and capacity refusals.
#include <gtest/gtest.h>

#include <ostream>

#include "framework/engine/buses/bus_test_support.h"
#include "framework/engine/buses/in_buffer2.h"

namespace {

using bus_test::constant;
using bus_test::expectFill;
using bus_test::expectRange;
using bus_test::fill;
using bus_test::fillAt;
using bus_test::ramp;
using Content = InBuffer2_c::Content;

// The kinds of content fillBus puts into a bus before a test reads from it or mixes it.
enum class Fill { Silent, Mono, Stereo, Multi };

// Mono writes 0.5, and stereo writes 0.5 left and -0.5 right. Multi only takes the six write
// positions and marks the bus multichannel, so its channels keep whatever those positions already
// held. An ASSERT_TRUE here returns from this helper only, not from the calling test.
void fillBus(InBuffer2_c& bus, Fill content, int frames) {
    const auto a = constant(frames, 0.5f), b = constant(frames, -0.5f);
    // Six entries, because getMultiWritePointers hands out one position per channel of a
    // six-channel bus.
    float* out[6] = {};
    switch (content) {
        case Fill::Silent:
            break;
        case Fill::Mono:
            ASSERT_TRUE(bus.writeMono(a.data(), frames));
            break;
        case Fill::Stereo:
            ASSERT_TRUE(bus.writeStereo(a.data(), b.data(), frames));
            break;
        case Fill::Multi:
            ASSERT_TRUE(bus.getMultiWritePointers(out, frames));
            bus.markMultichannel();
            break;
    }
}

// Expected results for one content kind: whether each of the three narrower reads is granted, plus
// the getBuffer index each of the six multi read slots must equal.
struct LayoutCase {
    Fill content;
    bool monoRead, monoMixRead, stereoRead;
    int multiSlots[6];
};

// Gives gtest a readable parameter name: the content kind as its enum number.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "content " << static_cast<int>(c.content);
}

class BusReadLayoutTest : public testing::TestWithParam<LayoutCase> {};

// A six-channel bus of capacity 256 is filled for a 16-frame block, then asked for each read kind
// in turn on the same bus. A plain mono read (false) is refused once the content is wider than
// mono. The averaging mono read (true) succeeds for all four contents. A stereo read is refused
// only for multichannel content. The six multi read pointers are compared with getBuffer indices,
// so the case table gives, for each content, which buffer each slot must share.
TEST_P(BusReadLayoutTest, ReadersGetTheLayoutTheyAskFor) {
    const LayoutCase& c = GetParam();
    InBuffer2_c bus;
    bus.setup("Six", 256, 6, fill(), false, false);
    bus.startBlock(16);
    fillBus(bus, c.content, 16);
    float* mono = nullptr;
    EXPECT_EQ(bus.getMonoReadPointer(&mono, false, 16), c.monoRead);
    EXPECT_EQ(bus.getMonoReadPointer(&mono, true, 16), c.monoMixRead);
    float* left = nullptr;
    float* right = nullptr;
    EXPECT_EQ(bus.getStereoReadPointers(&left, &right, 16), c.stereoRead);
    float* six[6] = {};
    // On a six-channel bus the multi read is granted whatever the content, so only the
    // slot-to-buffer mapping varies between cases.
    ASSERT_TRUE(bus.getMultiReadPointers(six, 16));
    for (int ch = 0; ch < 6; ++ch) EXPECT_EQ(six[ch], bus.getBuffer(c.multiSlots[ch])) << ch;
}

// Worked row: for mono content, slots 0, 1, 4 and 5 all read buffer 0, while slots 2 and 3 keep
// buffers 4 and 5. For stereo content, slots 4 and 5 reuse buffers 0 and 2, the same buffers as
// slots 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Content, BusReadLayoutTest,
    testing::Values(LayoutCase{Fill::Silent, true, true, true, {0, 2, 4, 5, 6, 7}},
                    LayoutCase{Fill::Mono, true, true, true, {0, 0, 4, 5, 0, 0}},
                    LayoutCase{Fill::Stereo, false, true, true, {0, 2, 4, 5, 0, 2}},
                    LayoutCase{Fill::Multi, false, true, false, {0, 2, 4, 5, 6, 7}}));

// Stereo content of 1.0 and 0.5 is read back as mono by averaging. The test expects 0.75 in buffer
// 1, a buffer apart from the two channels.
TEST(BusReadTest, AveragingMonoReadUsesTheCentre) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(16);
    const auto left = constant(16, 1.0f), right = constant(16, 0.5f);
    ASSERT_TRUE(bus.writeStereo(left.data(), right.data(), 16));
    float* mono = nullptr;
    ASSERT_TRUE(bus.getMonoReadPointer(&mono, true, 16));
    EXPECT_EQ(mono, bus.getBuffer(1));
    expectRange(
        mono, 0, 16, [](int) { return 0.75f; }, "average");
    // A later mono write must not carry the averaged scratch into the channels.
    const auto add = constant(16, 0.25f);
    ASSERT_TRUE(bus.writeMono(add.data(), 16));
    // 1.25 is channel 0's own 1.0 plus the added 0.25. The 0.75 average held in buffer 1 plays no
    // part in the sum.
    expectRange(
        bus.getChannel(0), 0, 16, [](int) { return 1.25f; }, "left");
}

// One sample at frame 17 is set to `level` among samples of 1e-6, together with whether a write
// holding it should be accepted.
struct ThresholdCase {
    float level;
    bool written;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class BusThresholdTest : public testing::TestWithParam<ThresholdCase> {};

// Every other sample is 1e-6, below the threshold, so only frame 17 decides the outcome. The same
// data is tried as a mono write and as the right side of a stereo write whose left side is all
// zero. An accepted write reports a signal and reaches kMerged, while a refused one leaves the bus
// at kNothingWritten.
TEST_P(BusThresholdTest, WritesAtOrBelowOneInHundredThousandAreDropped) {
    const ThresholdCase& c = GetParam();
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(32);
    auto data = constant(32, 1e-6f);
    data[17] = c.level;
    EXPECT_EQ(bus.writeMono(data.data(), 32), c.written);
    EXPECT_EQ(bus.carriesSignal(), c.written);
    InBuffer2_c stereo;
    stereo.setup("Test", 256, 2, fill(), false, false);
    stereo.startBlock(32);
    const auto quiet = constant(32, 0.0f);
    EXPECT_EQ(stereo.writeStereo(quiet.data(), data.data(), 32), c.written);
    EXPECT_EQ(stereo.getWriteState(),
              c.written ? InBuffer2_c::kMerged : InBuffer2_c::kNothingWritten);
}

// 1e-5 and -1e-5 themselves are dropped, while 1.1e-5 and -2e-5 pass. So the test expects a
// sample's magnitude to be strictly above 1e-5.
INSTANTIATE_TEST_SUITE_P(Levels, BusThresholdTest,
                         testing::Values(ThresholdCase{1e-6f, false}, ThresholdCase{1e-5f, false},
                                         ThresholdCase{-1e-5f, false}, ThresholdCase{1.1e-5f, true},
                                         ThresholdCase{-2e-5f, true}, ThresholdCase{0.5f, true}));

// A spike on the left at frame 40 and one on the right at frame 50, whether they go in as a stereo
// or a mono write, and the expected silence verdict.
struct SilenceCase {
    float left, right;
    bool stereo, silent;
};

void PrintTo(const SilenceCase& c, std::ostream* os) {
    *os << "left " << c.left << " right " << c.right;
}

class BusSilenceTest : public testing::TestWithParam<SilenceCase> {};

// A fresh bus holding only the fill pattern counts as silent. A spike of 0.0005 clears the 1e-5
// write threshold, so it is written, yet it still counts as silent. A mono write sends only the
// left data.
TEST_P(BusSilenceTest, SilentBelowOneThousandth) {
    const SilenceCase& c = GetParam();
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(64);
    EXPECT_TRUE(bus.isSilent());
    auto left = constant(64, 0.0f), right = constant(64, 0.0f);
    left[40] = c.left;
    right[50] = c.right;
    if (c.stereo) {
        ASSERT_TRUE(bus.writeStereo(left.data(), right.data(), 64));
    } else {
        ASSERT_TRUE(bus.writeMono(left.data(), 64));
    }
    EXPECT_EQ(bus.isSilent(), c.silent);
}

// The negative spike shows that magnitude is judged. The last row, 0.0005 left and 0.002 right,
// shows that the right channel is checked as well.
INSTANTIATE_TEST_SUITE_P(Levels, BusSilenceTest,
                         testing::Values(SilenceCase{0.0005f, 0.0f, false, true},
                                         SilenceCase{0.002f, 0.0f, false, false},
                                         SilenceCase{-0.002f, 0.0f, false, false},
                                         SilenceCase{0.0005f, 0.0005f, true, true},
                                         SilenceCase{0.0005f, 0.002f, true, false}));

// A frame count and whether mixScaled (add) or copyScaled (overwrite) is called.
struct GainCase {
    int count;
    bool add;
};

void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.count << (c.add ? " mixed" : " copied");
}

class BusGainArrayTest : public testing::TestWithParam<GainCase> {};

// Frame i uses gain[i / 8]. With 21 frames, frames 0 to 7 use 2, frames 8 to 15 use 0.5 and frames
// 16 to 20 use -1. The destination has four spare frames, preset to 10, to catch writes past the
// count.
TEST_P(BusGainArrayTest, OneGainPerEightFrames) {
    const GainCase& c = GetParam();
    const float gain[] = {2.0f, 0.5f, -1.0f};
    const auto src = ramp(c.count, 1.0f, 1.0f);
    auto dst = constant(c.count + 4, 10.0f);
    if (c.add) {
        InBuffer2_c::mixScaled(dst.data(), src.data(), c.count, gain);
    } else {
        InBuffer2_c::copyScaled(dst.data(), src.data(), c.count, gain);
    }
    // Mixing adds onto the preset 10s, while copying replaces them, hence base 10 or 0.
    const float base = c.add ? 10.0f : 0.0f;
    expectRange(
        dst.data(), 0, c.count, [&](int i) { return base + gain[i / 8] * src[i]; }, "gain");
    expectRange(
        dst.data(), c.count, 4, [](int) { return 10.0f; }, "after the count");
}

// 13 and 21 are not multiples of 8, so the last gain covers a partial group. A count of 0 must
// leave every destination frame at 10.
INSTANTIATE_TEST_SUITE_P(Counts, BusGainArrayTest,
                         testing::Values(GainCase{16, true}, GainCase{16, false},
                                         GainCase{13, true}, GainCase{21, false},
                                         GainCase{0, true}));

// The source and destination are the same array. Mixing must give x·(1+g) and copying x·g from the
// values as they were before the call. At frame 10 that is original[10]·1.5 after the mix and
// original[10]·0.5 after the copy.
TEST(BusGainArrayTest, InPlaceScalingMatchesTheSeparateResult) {
    const float gain[] = {2.0f, 0.5f, 3.0f};
    auto data = ramp(20, 1.0f, 1.0f);
    const auto original = data;
    InBuffer2_c::mixScaled(data.data(), data.data(), 20, gain);
    expectRange(
        data.data(), 0, 20, [&](int i) { return original[i] * (1.0f + gain[i / 8]); }, "mix");
    data = original;
    InBuffer2_c::copyScaled(data.data(), data.data(), 20, gain);
    expectRange(
        data.data(), 0, 20, [&](int i) { return original[i] * gain[i / 8]; }, "copy");
}

// A null destination or null source makes the call do nothing. The second call's destination is
// `one`, and it must keep its 1.0.
TEST(BusGainArrayTest, NullArraysAreIgnored) {
    float one = 1.0f;
    const float gain = 2.0f;
    InBuffer2_c::mixScaled(nullptr, &one, 1, &gain);
    InBuffer2_c::copyScaled(&one, nullptr, 1, &gain);
    EXPECT_EQ(one, 1.0f);
}

struct MixCase {
    const char* what;
    Fill source;
    int sourceChannels;
    bool forceStereo;
    bool useGain;
    bool copy;
    bool done;
    Content destContent;
    float left, right;  // expected at frame 3 (ignoring the fills)
};

void PrintTo(const MixCase& c, std::ostream* os) {
    *os << c.what;
}

class BusMixFromTest : public testing::TestWithParam<MixCase> {};

// The destination is first written with 0.125 on both channels, so it holds stereo content before
// the mix. The two gains each cover 8 frames of the 16-frame block, so frame 3 uses gain[0].
TEST_P(BusMixFromTest, MixesByContent) {
    const MixCase& c = GetParam();
    InBuffer2_c source, dest;
    source.setup("Src", 256, c.sourceChannels, fill(), false, false);
    dest.setup("Dst", 256, 2, fill(), false, false);
    source.startBlock(16);
    dest.startBlock(16);
    fillBus(source, c.source, 16);
    const auto before = constant(16, 0.125f);
    ASSERT_TRUE(dest.writeStereo(before.data(), before.data(), 16));
    const float gain[] = {2.0f, 2.0f};
    const bool done = c.copy ? dest.copyFrom(&source, 16, c.forceStereo, c.useGain ? gain : nullptr)
                             : dest.mixFrom(&source, 16, c.forceStereo, c.useGain ? gain : nullptr);
    EXPECT_EQ(done, c.done) << c.what;
    EXPECT_EQ(dest.getContent(), c.destContent) << c.what;
    EXPECT_NEAR(dest.getChannel(0)[3], c.left, 1e-6) << c.what;
    EXPECT_NEAR(dest.getChannel(1)[3], c.right, 1e-6) << c.what;
}

// Worked rows at frame 3, with the destination starting at 0.125. Mono mix gives 0.125 + 0.5 =
// 0.625, and with gain 0.125 + 2·0.5 = 1.125. Stereo mix gives 0.625 and 0.125 - 0.5 = -0.375.
// Stereo copy with gain replaces the 0.125 with 2·0.5 = 1.0 and 2·(-0.5) = -1.0. A silent source
// returns false unless forceStereo is set.
INSTANTIATE_TEST_SUITE_P(Sources, BusMixFromTest,
                         testing::Values(MixCase{"silent", Fill::Silent, 2, false, false, false,
                                                 false, Content::Stereo, 0.125f, 0.125f},
                                         MixCase{"silent forced", Fill::Silent, 2, true, false,
                                                 false, true, Content::Stereo, 0.125f, 0.125f},
                                         MixCase{"mono", Fill::Mono, 1, false, false, false, true,
                                                 Content::Stereo, 0.625f, 0.625f},
                                         MixCase{"mono gain", Fill::Mono, 2, false, true, false,
                                                 true, Content::Stereo, 1.125f, 1.125f},
                                         MixCase{"mono forced", Fill::Mono, 1, true, false, false,
                                                 true, Content::Stereo, 0.625f, 0.625f},
                                         MixCase{"stereo", Fill::Stereo, 2, false, false, false,
                                                 true, Content::Stereo, 0.625f, -0.375f},
                                         MixCase{"stereo gain", Fill::Stereo, 2, false, true, false,
                                                 true, Content::Stereo, 1.125f, -0.875f},
                                         MixCase{"stereo copy", Fill::Stereo, 2, false, false, true,
                                                 true, Content::Stereo, 0.5f, -0.5f},
                                         MixCase{"stereo copy gain", Fill::Stereo, 2, false, true,
                                                 true, true, Content::Stereo, 1.0f, -1.0f}));

// Neither bus has been written. Without forcing, the mix returns false and the destination stays
// at kNothingWritten. With forceStereo it returns true and turns the destination stereo, and each
// channel then holds its own fill plus the source's, e.g. -2e-7 at frame 0.
TEST(BusMixFromTest, SilentSourceLeavesUntouchedDestinationSilent) {
    InBuffer2_c source, dest;
    source.setup("Src", 256, 2, fill(), false, false);
    dest.setup("Dst", 256, 2, fill(), false, false);
    source.startBlock(16);
    dest.startBlock(16);
    EXPECT_FALSE(dest.mixFrom(&source, 16, false, nullptr));
    EXPECT_EQ(dest.getWriteState(), InBuffer2_c::kNothingWritten);
    EXPECT_TRUE(dest.mixFrom(&source, 16, true, nullptr));
    EXPECT_EQ(dest.getContent(), Content::Stereo);
    expectRange(
        dest.getChannel(0), 0, 16, [](int i) { return 2.0f * fillAt(i); }, "fill added");
}

struct HandOnCase {
    const char* what;
    bool sourcePending;  // the source handed out a mono position it has not merged
    bool destWritten;    // the destination already merged a write of its own
    int expectedState;
};

void PrintTo(const HandOnCase& c, std::ostream* os) {
    *os << c.what;
}

class BusWriteStateHandOnTest : public testing::TestWithParam<HandOnCase> {};

// Mixing from a silent source returns false and keeps the destination's content. The destination's
// write state is still compared with each case: a pending source gives kMonoPending on an
// unwritten destination, but a destination that already merged a write stays kMerged.
TEST_P(BusWriteStateHandOnTest, SilentSourceHandsOnItsWriteState) {
    const HandOnCase& c = GetParam();
    InBuffer2_c source, dest;
    source.setup("Src", 256, 2, fill(), false, false);
    dest.setup("Dst", 256, 2, fill(), false, false);
    source.startBlock(16);
    dest.startBlock(16);
    float* position = nullptr;
    if (c.sourcePending) {
        // Taking a mono write position without merging it leaves the source pending while it
        // carries no signal.
        ASSERT_TRUE(source.getMonoWritePointer(&position, false, 16));
    }
    const auto before = constant(16, 0.25f);
    if (c.destWritten) {
        ASSERT_TRUE(dest.writeMono(before.data(), 16));
    }
    const Content contentBefore = dest.getContent();
    EXPECT_FALSE(dest.mixFrom(&source, 16, false, nullptr)) << c.what;
    EXPECT_EQ(dest.getWriteState(), c.expectedState) << c.what;
    EXPECT_EQ(dest.getContent(), contentBefore) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    States, BusWriteStateHandOnTest,
    testing::Values(HandOnCase{"nothing written", false, false, InBuffer2_c::kNothingWritten},
                    HandOnCase{"source pending", true, false, InBuffer2_c::kMonoPending},
                    HandOnCase{"destination written", true, true, InBuffer2_c::kMerged}));

// Each source channel holds ch + 1 at frame 2. After the copy, every destination channel must hold
// its own number there, so no channel may be swapped with another or summed into another.
TEST(BusMixFromTest, SixChannelSourceFillsSixChannelDestination) {
    InBuffer2_c source, dest;
    source.setup("Src", 256, 6, fill(), false, false);
    dest.setup("Dst", 256, 6, fill(), false, false);
    source.startBlock(8);
    dest.startBlock(8);
    float* out[6] = {};
    ASSERT_TRUE(source.getMultiWritePointers(out, 8));
    for (int ch = 0; ch < 6; ++ch) out[ch][2] = static_cast<float>(ch + 1);
    source.markMultichannel();
    ASSERT_TRUE(dest.copyFrom(&source, 8, false, nullptr));
    EXPECT_EQ(dest.getContent(), Content::Multi);
    for (int ch = 0; ch < 6; ++ch) EXPECT_FLOAT_EQ(dest.getChannel(ch)[2], ch + 1.0f);
}

}  // namespace
