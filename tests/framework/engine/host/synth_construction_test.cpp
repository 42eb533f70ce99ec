// Counts outside the limits leave an object that refuses to open and stays
// silent; the outputs before rendering is ready hold the near-silence pattern.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/engine/host/synth_test_support.h"
#include "platform/os/random.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

// One way to spoil the counts: a name that labels the case and a function that changes a single
// field of an otherwise valid set of counts.
struct BadCounts {
    const char* name;
    void (*spoil)(SynthCounts&);
};

// GoogleTest prints a parameter with this overload, so failure messages show the case's name
// rather than the raw bytes of a function pointer.
void PrintTo(const BadCounts& c, std::ostream* os) {
    *os << c.name;
}

class SynthCountLimitTest
    : public synth_test::WithScriptedHost<::testing::TestWithParam<BadCounts>> {};

// Each call after construction would normally allocate or render; the test checks that none of
// them does once the counts are invalid. Because numOutputs is 0, processReplacing has no output
// channel to write, so the sample keeps its 0.25.
TEST_P(SynthCountLimitTest, ObjectOutsideTheLimitsRefusesOpenAndStaysSilent) {
    SynthCounts counts = instrumentCounts();
    GetParam().spoil(counts);
    TestSynth synth(scriptedHostCallback, counts);
    EXPECT_FALSE(synth.countsValid());
    EXPECT_EQ(synth.getAeffect()->numOutputs, 0);
    synth.open();
    synth.resume();
    synth.setSampleRate(48000.0f);
    EXPECT_FALSE(synth.allocated());
    EXPECT_FALSE(synth.renderReady());
    float sample = 0.25f;
    float* outputs[1] = {&sample};
    synth.processReplacing(nullptr, outputs, 1);
    EXPECT_EQ(sample, 0.25f);  // no output channel is offered, none is written
    EXPECT_EQ(synth.getPart(0), nullptr);
}

// Each case changes one field away from the valid counts. The lambda names each instance after its
// case, so these names have to be valid test-name identifiers.
INSTANTIATE_TEST_SUITE_P(
    Limits, SynthCountLimitTest,
    ::testing::Values(
        BadCounts{"MappedAboveTable", [](SynthCounts& c) { c.mappedParameterCount = 5577; }},
        BadCounts{"PartCount440", [](SynthCounts& c) { c.partCount = 440; }},
        BadCounts{"NegativeVoices", [](SynthCounts& c) { c.voiceCount = -1; }},
        BadCounts{"NegativeOutputs", [](SynthCounts& c) { c.monoOutputs = -2; }},
        BadCounts{"NegativePrograms", [](SynthCounts& c) { c.partProgramCount = -1; }},
        BadCounts{"NoProductName", [](SynthCounts& c) { c.productName = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// This sits just inside the limits: 439 parts against the rejected 440, and a mapped count equal
// to the table size against the rejected 5577.
TEST(SynthCountLimitsTest, LargestPartCountBelowTheLimitIsAccepted) {
    SynthCounts counts = instrumentCounts();
    counts.partCount = 439;
    counts.mappedParameterCount = counts.parameterTableSize;
    TestSynth synth(nullptr, counts);
    EXPECT_TRUE(synth.countsValid());
    synth.open();
    EXPECT_TRUE(synth.allocated());
}

// Every instance draws from the process-wide generator, seeded once at load: a
// new instance must not restart the sequence the others are drawing from.
TEST(SynthRandomTest, NewInstanceLeavesTheSharedRandomSequenceAlone) {
    // Both generators start from seed 1234, so the first draws match only if constructing the
    // instance neither reseeds nor draws from the shared sequence.
    vintrel::os::seedRandom(1234);
    vintrel::os::RandomState expected(1234);
    TestSynth synth(nullptr, instrumentCounts());
    EXPECT_EQ(vintrel::os::random15(), expected.next());
}

// On a host that reports every pin connected, so the build's 24 channels stay.
class SynthOutputTest : public synth_test::WithScriptedHost<> {
protected:
    static constexpr int kChannels = 24;
    // Filling every channel with 0.5 makes any write visible; the pointer array aims into those
    // buffers.
    void SetUp() override {
        WithScriptedHost::SetUp();
        synth.resume();
        for (auto& channel : buffers) channel.assign(kFrames, 0.5f);
        for (int c = 0; c < kChannels; ++c) pointers[c] = buffers[c].data();
    }
    // The pattern alternates starting at index 0: -1e-7 at even indices and 1e-7 at odd ones. Any
    // other value fails the check.
    static bool nearSilent(const std::vector<float>& samples) {
        for (size_t i = 0; i < samples.size(); ++i) {
            if (samples[i] != ((i % 2 == 0) ? -1e-7f : 1e-7f)) return false;
        }
        return true;
    }
    static constexpr int kFrames = 300;  // more than one fill block
    TestSynth synth{synth_test::scriptedHostCallback, instrumentCounts()};
    std::vector<float> buffers[kChannels];
    float* pointers[kChannels] = {};
};

// No sample rate has been set yet, so rendering is not ready and every channel gets the pattern
// instead of audio.
TEST_F(SynthOutputTest, OutputsHoldNearSilenceUntilRenderingIsReady) {
    synth.processReplacing(nullptr, pointers, kFrames);
    EXPECT_FALSE(synth.renderReady());
    for (int c = 0; c < kChannels; ++c) {
        EXPECT_TRUE(nearSilent(buffers[c])) << "channel " << c;
    }
    EXPECT_EQ(synth.renderDepth(), 0);
}

// With channel 5 null, channel 4 still gets the pattern, and channels 6 to 23 keep their 0.5 from
// the first frame to the last.
TEST_F(SynthOutputTest, ClearingStopsAtTheFirstMissingChannel) {
    pointers[5] = nullptr;
    synth.processReplacing(nullptr, pointers, kFrames);
    EXPECT_TRUE(nearSilent(buffers[4]));
    EXPECT_EQ(buffers[6][0], 0.5f);
    EXPECT_EQ(buffers[23][kFrames - 1], 0.5f);
}

// Two calls with the same pointers bind once; repointing channel 3 alone forces a second binding.
TEST_F(SynthOutputTest, OutputBusesAreReboundOnlyWhenTheHostBuffersChange) {
    synth.processReplacing(nullptr, pointers, 64);
    synth.processReplacing(nullptr, pointers, 64);
    EXPECT_EQ(synth.bindings, 1);
    std::vector<float> other(64);
    pointers[3] = other.data();
    synth.processReplacing(nullptr, pointers, 64);
    EXPECT_EQ(synth.bindings, 2);
}

TEST_F(SynthOutputTest, AccumulatingProcessLeavesTheBuffers) {
    synth.process(nullptr, pointers, kFrames);
    EXPECT_EQ(buffers[0][0], 0.5f);
}

}  // namespace
