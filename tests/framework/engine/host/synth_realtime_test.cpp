// The engine's audio entries under the real-time check: ready blocks rendered
// on a thread that never rendered before allocate nothing, free nothing and
// take no lock that may wait.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"
#include "support/realtime_check.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::ReadyParts;
using synth_test::TestSynth;

constexpr int kFrames = 64;

struct HostBuffers {
    explicit HostBuffers(int channels) : samples(channels, std::vector<float>(kFrames, 0.5f)) {
        for (auto& channel : samples) pointers.push_back(channel.data());
    }
    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
};

TEST(SynthRealtimeTest, BlocksOnAFreshThreadAllocateAndWaitForNothing) {
    TestSynth synth(nullptr, instrumentCounts());
    synth.open();
    ReadyParts ready(synth);
    synth.setSampleRate(48000.0f);
    synth.resume();
    HostBuffers buffers(synth.channelCount());

    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (int block = 0; block < 16; ++block) {
            synth.processReplacing(nullptr, buffers.pointers.data(), kFrames);
            synth.process(nullptr, buffers.pointers.data(), kFrames);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(synth.renderSteps.load(), 32);  // every block rendered, none skipped
}

}  // namespace
