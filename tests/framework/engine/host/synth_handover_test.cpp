// The hand-over between the audio thread and resume: blocks rendered while
// the loader resumes never leave the render depth raised, and a block that
// arrives while loading renders nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/base/parts/part_group.h"
#include "framework/engine/host/synth_test_support.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::TestSynth;

constexpr int kChannels = 24;
constexpr int kFrames = 64;

struct HostBuffers {
    HostBuffers() {
        for (int c = 0; c < kChannels; ++c) {
            samples[c].assign(kFrames, 0.5f);
            pointers[c] = samples[c].data();
        }
    }
    std::vector<float> samples[kChannels];
    float* pointers[kChannels] = {};
};

// A voice whose resume runs one host block, as an audio thread could while
// the loader holds the state.
class BlockDuringResume : public PartGroup_c {
public:
    explicit BlockDuringResume(TestSynth& synth) : synth_(synth) {}
    void resume() override {
        loadingSeen = synth_.loading();
        synth_.processReplacing(nullptr, buffers.pointers, kFrames);
        depthAfterBlock = synth_.renderDepth();
        readyAfterBlock = synth_.renderReady();
    }
    bool loadingSeen = false;
    int depthAfterBlock = -1;
    bool readyAfterBlock = true;
    HostBuffers buffers;

private:
    TestSynth& synth_;
};

TEST(SynthHandOverTest, BlockDuringLoadingRendersNothing) {
    TestSynth synth(nullptr, instrumentCounts());
    synth.open();
    BlockDuringResume voice(synth);
    synth.voices()[0] = &voice;
    synth.resume();
    synth.voices()[0] = nullptr;
    EXPECT_TRUE(voice.loadingSeen);
    EXPECT_EQ(voice.depthAfterBlock, 0);
    EXPECT_FALSE(voice.readyAfterBlock);
    EXPECT_EQ(voice.buffers.samples[0][0], -1e-7f);  // cleared, not rendered
    EXPECT_FALSE(synth.loading());
}

TEST(SynthHandOverTest, ResumesWhileTheAudioThreadRendersEndWithNoBlockInProgress) {
    TestSynth synth(nullptr, instrumentCounts());
    synth.open();
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        HostBuffers buffers;
        while (!stop.load() || blocks.load() < 200) {
            synth.processReplacing(nullptr, buffers.pointers, kFrames);
            blocks.fetch_add(1);
        }
    });
    for (int i = 0; i < 20; ++i) {
        synth.resume();
        synth.suspend();
    }
    stop.store(true);
    audio.join();
    EXPECT_EQ(synth.renderDepth(), 0);
    EXPECT_FALSE(synth.loading());
    EXPECT_GE(blocks.load(), 200);
}

}  // namespace
