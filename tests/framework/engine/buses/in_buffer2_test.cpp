// Bus set-up, the fill pattern, block starts, content widening and merges of the
// write protocol.
#include "framework/engine/buses/in_buffer2.h"

#include <gtest/gtest.h>

#include <ostream>

#include "framework/engine/buses/bus_test_support.h"

namespace {

using bus_test::constant;
using bus_test::expectFill;
using bus_test::expectRange;
using bus_test::fill;
using bus_test::fillAt;
using bus_test::ramp;
using Content = InBuffer2_c::Content;

// The fill pattern is -1e-7 on even frames and +1e-7 on odd ones, over kSilenceBlockFrames frames.
TEST(NearSilenceBlockTest, AlternatesStartingNegative) {
    const float* block = fill();
    for (int i = 0; i < kSilenceBlockFrames; ++i) {
        EXPECT_FLOAT_EQ(block[i], i % 2 == 0 ? -1e-7f : 1e-7f) << i;
    }
}

// Setup arguments, whether the bus should end up ready, and the capacity and buffer count then
// expected.
struct SetupCase {
    int frames, channels;
    bool ready;
    int capacity, bufferCount;
};

void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.frames << " frames " << c.channels << " channels";
}

class BusSetupTest : public testing::TestWithParam<SetupCase> {};

// After setup every channel must hold the fill pattern over the whole capacity, not just over the
// frames asked for.
TEST_P(BusSetupTest, SetupSizesAndValidates) {
    const SetupCase& c = GetParam();
    InBuffer2_c bus;
    bus.setup("Test", c.frames, c.channels, fill(), false, false);
    EXPECT_EQ(bus.isReady(), c.ready);
    if (!c.ready) return;
    EXPECT_EQ(bus.getCapacity(), c.capacity);
    EXPECT_EQ(bus.getBufferCount(), c.bufferCount);
    EXPECT_STREQ(bus.getName(), "Test");
    for (int ch = 0; ch < c.channels; ++ch)
        expectFill(bus.getChannel(ch), 0, c.capacity, "channel");
}

// 100 frames is raised to a capacity of 256, while 512 is kept. One channel gets one buffer, two
// channels get three, and three and six channels get two buffers beyond their channel count. Zero
// or seven channels, or a frame count of zero or below, leave the bus unready.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BusSetupTest,
    testing::Values(SetupCase{100, 1, true, 256, 1}, SetupCase{512, 2, true, 512, 3},
                    SetupCase{256, 3, true, 256, 5}, SetupCase{256, 6, true, 256, 8},
                    SetupCase{256, 0, false, 0, 0}, SetupCase{256, 7, false, 0, 0},
                    SetupCase{0, 2, false, 0, 0}, SetupCase{-5, 2, false, 0, 0}));

// With a null fill block the bus stays unready, and its name reads "unnamed" rather than the name
// passed.
TEST(BusSetupTest, NullSilenceBlockLeavesBusUnready) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, nullptr, false, false);
    EXPECT_FALSE(bus.isReady());
    EXPECT_STREQ(bus.getName(), "unnamed");
}

// An external bus keeps a capacity of 128, below the 256 an own bus is raised to. Its channel
// pointers are null until setChannelPointers supplies them, but buffer 1 is allocated by the bus
// itself.
TEST(BusSetupTest, ExternalBusOwnsOnlySideBuffersAndKeepsItsCapacity) {
    InBuffer2_c bus;
    bus.setupExternal("Stereo OutBuf", 128, 2, fill());
    EXPECT_TRUE(bus.isReady());
    EXPECT_TRUE(bus.isExternal());
    EXPECT_EQ(bus.getCapacity(), 128);
    EXPECT_EQ(bus.getChannel(0), nullptr);
    EXPECT_NE(bus.getBuffer(1), nullptr);
    std::vector<float> left(128, 5.0f), right(128, 6.0f);
    float* pointers[] = {left.data(), right.data()};
    bus.setChannelPointers(pointers);
    EXPECT_EQ(bus.getChannel(0), left.data());
    EXPECT_EQ(bus.getChannel(1), right.data());
    bus.resize(1024);  // never asked of external buses: left alone
    EXPECT_EQ(bus.getCapacity(), 128);
    EXPECT_EQ(bus.getChannel(0), left.data());
}

// Resizing to 1000 raises the capacity and refills the new length with the fill pattern. Asking
// for 10 afterwards leaves a capacity of 256, the same floor setup applies.
TEST(BusSetupTest, ResizeRaisesCapacityAndClears) {
    InBuffer2_c bus;
    bus.setup("Send", 256, 2, fill(), false, false);
    bus.resize(1000);
    EXPECT_TRUE(bus.isReady());
    EXPECT_EQ(bus.getCapacity(), 1000);
    expectFill(bus.getChannel(1), 0, 1000, "right");
    bus.resize(10);
    EXPECT_EQ(bus.getCapacity(), 256);
}

// The second startBlock must restore the fill over the 300 written frames and reset both content
// and write state, so leftovers from one block never reach the next.
TEST(BusBlockTest, StartBlockClearsWhatTheLastBlockWrote) {
    InBuffer2_c bus;
    bus.setup("Test", 512, 2, fill(), false, false);
    bus.startBlock(300);
    const auto left = constant(300, 0.5f), right = constant(300, -0.5f);
    ASSERT_TRUE(bus.writeStereo(left.data(), right.data(), 300));
    bus.startBlock(300);
    EXPECT_EQ(bus.getContent(), Content::Silent);
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kNothingWritten);
    expectFill(bus.getChannel(0), 0, 300, "left");
    expectFill(bus.getChannel(1), 0, 300, "right");
}

// 257 exceeds the capacity of 256, so the call changes nothing: the block stays 64 frames and the
// mono content written earlier survives.
TEST(BusBlockTest, StartBlockBeyondCapacityIsIgnored) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 1, fill(), false, false);
    bus.startBlock(64);
    const auto data = constant(64, 0.5f);
    ASSERT_TRUE(bus.writeMono(data.data(), 64));
    bus.startBlock(257);
    EXPECT_EQ(bus.getBlockFrames(), 64);
    EXPECT_EQ(bus.getContent(), Content::Mono);
}

struct AdvanceCase {
    const char* what;
    bool external, holdA, holdB;
    int expectedOffset;
    bool expectedResult;
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.what;
}

class BusAdvanceTest : public testing::TestWithParam<AdvanceCase> {};

// After a 512-frame block, advanceOffset(256) moves an own bus without hold flags to 256 and
// returns true. Either hold flag keeps the offset at 0 and returns false. An external bus moves to
// 256 but still returns false.
TEST_P(BusAdvanceTest, HoldFlagsKeepOwnBusesAtZero) {
    const AdvanceCase& c = GetParam();
    InBuffer2_c bus;
    if (c.external) {
        bus.setupExternal("Out", 512, 2, fill());
    } else {
        bus.setup("Bus", 512, 2, fill(), c.holdA, c.holdB);
    }
    bus.startBlock(512);
    EXPECT_EQ(bus.advanceOffset(256), c.expectedResult) << c.what;
    EXPECT_EQ(bus.getWriteOffset(), c.expectedOffset) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Flags, BusAdvanceTest,
                         testing::Values(AdvanceCase{"free", false, false, false, 256, true},
                                         AdvanceCase{"hold A", false, true, false, 0, false},
                                         AdvanceCase{"hold B", false, false, true, 0, false},
                                         AdvanceCase{"external", true, false, false, 256, false}));

// A mono write into a silent two-channel bus touches channel 0 only. Channel 1 keeps its fill
// across all 256 frames, and a stereo read then returns channel 0 for both sides.
TEST(BusWriteTest, MonoWriteIntoSilentStereoBusStaysMono) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(64);
    const auto data = ramp(64, 0.1f, 0.01f);
    ASSERT_TRUE(bus.writeMono(data.data(), 64));
    EXPECT_EQ(bus.getContent(), Content::Mono);
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kMerged);
    expectRange(
        bus.getChannel(0), 0, 64, [&](int i) { return data[i]; }, "left");
    expectFill(bus.getChannel(1), 0, 256, "right keeps its fill");
    float* left = nullptr;
    float* right = nullptr;
    ASSERT_TRUE(bus.getStereoReadPointers(&left, &right, 64));
    EXPECT_EQ(left, bus.getChannel(0));
    EXPECT_EQ(right, bus.getChannel(0));
}

// Asking for stereo positions on mono content copies channel 0 into the right channel before
// handing the positions out. The bus is stereo and kStereoPending until mixCentresIn merges it to
// kMerged.
TEST(BusWriteTest, StereoPositionsOnMonoContentSpreadChannelZeroFirst) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(64);
    const auto data = ramp(64, 0.1f, 0.01f);
    ASSERT_TRUE(bus.writeMono(data.data(), 64));
    float* left = nullptr;
    float* right = nullptr;
    ASSERT_TRUE(bus.getStereoWritePointers(&left, &right, 64));
    EXPECT_EQ(bus.getContent(), Content::Stereo);
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kStereoPending);
    expectRange(
        right, 0, 64, [&](int i) { return data[i]; }, "copied right");
    bus.mixCentresIn();
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kMerged);
}

// Stereo 0.25 and -0.25, then a mono 0.5 added to both channels through the centre buffer, gives
// 0.75 left and 0.25 right.
TEST(BusWriteTest, MonoWriteIntoStereoContentAddsThroughCentre) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(32);
    const auto left = constant(32, 0.25f), right = constant(32, -0.25f), mono = constant(32, 0.5f);
    ASSERT_TRUE(bus.writeStereo(left.data(), right.data(), 32));
    ASSERT_TRUE(bus.writeMono(mono.data(), 32));
    EXPECT_TRUE(bus.isCentreUsed());
    EXPECT_EQ(bus.getContent(), Content::Stereo);
    expectRange(
        bus.getChannel(0), 0, 32, [](int) { return 0.75f; }, "left");
    expectRange(
        bus.getChannel(1), 0, 32, [](int) { return 0.25f; }, "right");
    // A second mono write starts from a cleared centre: the first is not added twice.
    ASSERT_TRUE(bus.writeMono(mono.data(), 32));
    // 0.75 + 0.5 = 1.25. Had the first write been added again, the result would be 1.75.
    expectRange(
        bus.getChannel(0), 0, 32, [](int) { return 1.25f; }, "left again");
}

// While a mono position is pending, whole mono and stereo writes are both refused, and the pending
// state is kept.
TEST(BusWriteTest, PendingWriteBlocksWholeWrites) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(16);
    float* position = nullptr;
    ASSERT_TRUE(bus.getMonoWritePointer(&position, false, 16));
    const auto data = constant(16, 0.5f);
    EXPECT_FALSE(bus.writeMono(data.data(), 16));
    EXPECT_FALSE(bus.writeStereo(data.data(), data.data(), 16));
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kMonoPending);
}

// An own bus refuses a direct mono position (true).
TEST(BusWriteTest, DirectMonoPositionOnlyOnExternalBuses) {
    InBuffer2_c own;
    own.setup("Own", 256, 2, fill(), false, false);
    own.startBlock(16);
    float* position = nullptr;
    EXPECT_FALSE(own.getMonoWritePointer(&position, true, 16));
}

struct WidenCase {
    const char* what;
    int channels;
    bool monoFirst;         // else stereo first
    int channelsCopied[4];  // channels that must equal channel 0 (or 1) after widening; -1 ends
    int copiedFrom[4];
};

void PrintTo(const WidenCase& c, std::ostream* os) {
    *os << c.what;
}

class BusMultiWidenTest : public testing::TestWithParam<WidenCase> {};

// Asking for six write positions widens narrower content first. The positions handed out are the
// channel pointers themselves, and markMultichannel then merges the write to kMerged.
TEST_P(BusMultiWidenTest, MultiPositionsSpreadNarrowerContent) {
    const WidenCase& c = GetParam();
    InBuffer2_c bus;
    bus.setup("Six", 256, c.channels, fill(), false, false);
    bus.startBlock(16);
    const auto left = ramp(16, 0.1f, 0.1f), right = ramp(16, -0.1f, -0.1f);
    if (c.monoFirst) {
        ASSERT_TRUE(bus.writeMono(left.data(), 16));
    } else {
        ASSERT_TRUE(bus.writeStereo(left.data(), right.data(), 16));
    }
    float* out[6] = {};
    ASSERT_TRUE(bus.getMultiWritePointers(out, 16));
    EXPECT_EQ(bus.getContent(), Content::Multi) << c.what;
    for (int k = 0; k < 4 && c.channelsCopied[k] >= 0; ++k) {
        const float* from = bus.getChannel(c.copiedFrom[k]);
        expectRange(
            bus.getChannel(c.channelsCopied[k]), 0, 16, [&](int i) { return from[i]; }, c.what);
    }
    for (int ch = 0; ch < 6; ++ch) EXPECT_EQ(out[ch], bus.getChannel(ch));
    bus.markMultichannel();
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kMerged);
}

// Mono content is copied from channel 0 into channels 1, 4 and 5. Stereo content copies channel 0
// into 4 and channel 1 into 5. Channels 2 and 3 are not checked.
INSTANTIATE_TEST_SUITE_P(Content, BusMultiWidenTest,
                         testing::Values(WidenCase{"mono", 6, true, {1, 4, 5, -1}, {0, 0, 0, 0}},
                                         WidenCase{"stereo", 6, false, {4, 5, -1}, {0, 1, 0}}));

// A two-channel bus refuses six positions, and its write state stays untouched.
TEST(BusWriteTest, MultiPositionsNeedSixChannels) {
    InBuffer2_c bus;
    bus.setup("Two", 256, 2, fill(), false, false);
    bus.startBlock(16);
    float* out[6] = {};
    EXPECT_FALSE(bus.getMultiWritePointers(out, 16));
    EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kNothingWritten);
}

// Six-channel content, then one narrower write: expected added amount per channel.
struct MultiMergeCase {
    const char* what;
    bool stereoWrite;
    float added[6];
};

void PrintTo(const MultiMergeCase& c, std::ostream* os) {
    *os << c.what;
}

class BusMultiMergeTest : public testing::TestWithParam<MultiMergeCase> {};

// All six channels are set to 1.0 and marked multichannel, then one narrower write follows. A mono
// 0.5 goes through the centre buffer into every channel, giving 1.5 throughout. A stereo write of
// 0.5 and 0.25 goes through the pair buffer: channels 0 and 4 reach 1.5, channels 1 and 5 reach
// 1.25, and channels 2 and 3 stay at 1.0.
TEST_P(BusMultiMergeTest, NarrowWritesMergeThroughSideBuffers) {
    const MultiMergeCase& c = GetParam();
    InBuffer2_c bus;
    bus.setup("Six", 256, 6, fill(), false, false);
    bus.startBlock(8);
    float* out[6] = {};
    ASSERT_TRUE(bus.getMultiWritePointers(out, 8));
    for (int ch = 0; ch < 6; ++ch) {
        for (int i = 0; i < 8; ++i) out[ch][i] = 1.0f;
    }
    bus.markMultichannel();
    const auto a = constant(8, 0.5f), b = constant(8, 0.25f);
    if (c.stereoWrite) {
        ASSERT_TRUE(bus.writeStereo(a.data(), b.data(), 8));
        EXPECT_TRUE(bus.isPairUsed());
    } else {
        ASSERT_TRUE(bus.writeMono(a.data(), 8));
        EXPECT_TRUE(bus.isCentreUsed());
    }
    EXPECT_EQ(bus.getContent(), Content::Multi);
    for (int ch = 0; ch < 6; ++ch) {
        expectRange(
            bus.getChannel(ch), 0, 8, [&](int) { return 1.0f + c.added[ch]; }, c.what);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, BusMultiMergeTest,
    testing::Values(MultiMergeCase{"mono", false, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
                    MultiMergeCase{"stereo", true, {0.5f, 0.25f, 0.0f, 0.0f, 0.5f, 0.25f}}));

// Averaging 1.0 and 0.0 leaves 0.5 in channel 0, while channel 1 returns to the fill for the 16
// frames.
TEST(BusWriteTest, CollapseToMonoAverages) {
    InBuffer2_c bus;
    bus.setup("Test", 256, 2, fill(), false, false);
    bus.startBlock(16);
    const auto left = constant(16, 1.0f), right = constant(16, 0.0f);
    ASSERT_TRUE(bus.writeStereo(left.data(), right.data(), 16));
    bus.collapseToMono(true);
    EXPECT_EQ(bus.getContent(), Content::Mono);
    expectRange(
        bus.getChannel(0), 0, 16, [](int) { return 0.5f; }, "average");
    expectFill(bus.getChannel(1), 0, 16, "right cleared");
}

}  // namespace
