// The hand-over between the audio thread and resume, on an engine that really
// renders (every part present, outputs negotiated): no render step runs while
// loading is set, resume returns only after the block in flight has left, and
// a resume from inside a block does not wait for that block.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "framework/base/parts/part_group.h"
#include "framework/engine/host/synth_test_support.h"
#include "platform/vst2/owned_effect.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;
using synth_test::instrumentCounts;
using synth_test::ReadyParts;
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

TestSynth& opened(TestSynth& synth) {
    synth.open();
    return synth;
}

// An engine that renders: opened, every part present, a valid rate, resumed.
struct RenderingSynth {
    RenderingSynth() {
        synth.setSampleRate(48000.0f);
        synth.resume();
    }
    void renderOneBlock() {
        HostBuffers buffers;
        synth.processReplacing(nullptr, buffers.pointers, kFrames);
    }
    TestSynth synth{nullptr, instrumentCounts()};
    ReadyParts ready{opened(synth)};
};

// A voice whose resume, run while the loader holds the state, tells whether a
// render step was in flight at that moment.
class StepWatchingVoice : public Tone_c {
public:
    explicit StepWatchingVoice(const std::atomic<int>& stepsInFlight)
        : Tone_c(false), stepsInFlight_(stepsInFlight) {}
    void resume() override {
        resumes.fetch_add(1);
        if (stepsInFlight_.load() != 0) stepInFlightDuringLoad.store(true);
    }
    std::atomic<int> resumes{0};
    std::atomic<bool> stepInFlightDuringLoad{false};

private:
    const std::atomic<int>& stepsInFlight_;
};

// A voice whose resume runs one host block, as an audio thread could while
// the loader holds the state.
class BlockDuringResume : public Tone_c {
public:
    explicit BlockDuringResume(TestSynth& synth) : Tone_c(false), synth_(synth) {}
    void resume() override {
        loadingSeen = synth_.loading();
        stepsBefore = synth_.renderSteps.load();
        synth_.processReplacing(nullptr, buffers.pointers, kFrames);
        stepsAfter = synth_.renderSteps.load();
        depthAfterBlock = synth_.renderDepth();
    }
    bool loadingSeen = false;
    int stepsBefore = -1;
    int stepsAfter = -2;
    int depthAfterBlock = -1;
    HostBuffers buffers;

private:
    TestSynth& synth_;
};

TEST(SynthHandOverTest, RenderStepRunsOnlyOnceTheEngineIsReady) {
    TestSynth unready(nullptr, instrumentCounts());
    unready.open();
    unready.setSampleRate(48000.0f);
    unready.resume();
    HostBuffers buffers;
    unready.processReplacing(nullptr, buffers.pointers, kFrames);
    EXPECT_EQ(unready.renderSteps.load(), 0);  // parts absent, outputs not negotiated

    RenderingSynth rendering;
    rendering.renderOneBlock();
    EXPECT_TRUE(rendering.synth.renderReady());
    EXPECT_EQ(rendering.synth.renderSteps.load(), 1);
}

TEST(SynthHandOverTest, BlockDuringLoadingRendersNothing) {
    RenderingSynth rendering;
    TestSynth& synth = rendering.synth;
    BlockDuringResume voice(synth);
    synth.voices()[0] = &voice;
    synth.resume();
    synth.voices()[0] = nullptr;
    EXPECT_TRUE(voice.loadingSeen);
    EXPECT_EQ(voice.stepsAfter, voice.stepsBefore);
    EXPECT_EQ(voice.depthAfterBlock, 0);
    EXPECT_EQ(voice.buffers.samples[0][0], -1e-7f);  // cleared, not rendered
    EXPECT_FALSE(synth.loading());
    const int steps = synth.renderSteps.load();
    rendering.renderOneBlock();
    EXPECT_EQ(synth.renderSteps.load(), steps + 1);  // ready again after the load
}

TEST(SynthHandOverTest, ResumeReturnsOnlyAfterTheBlockInFlightHasLeft) {
    RenderingSynth rendering;
    TestSynth& synth = rendering.synth;
    std::atomic<int> stepsInFlight{0};
    std::atomic<bool> releaseBlock{false};
    synth.onRenderStep = [&] {
        stepsInFlight.fetch_add(1);
        while (!releaseBlock.load()) std::this_thread::yield();
        stepsInFlight.fetch_sub(1);
    };
    StepWatchingVoice voice(stepsInFlight);
    synth.voices()[0] = &voice;

    std::thread audio([&] { rendering.renderOneBlock(); });
    while (stepsInFlight.load() == 0) std::this_thread::yield();
    std::atomic<bool> resumed{false};
    std::thread loader([&] {
        synth.resume();
        resumed.store(true);
    });
    // A resume that did not wait would be back long before this.
    for (int i = 0; i < 200 && !resumed.load(); ++i) std::this_thread::sleep_for(1ms);
    const bool returnedWhileBlockInFlight = resumed.load();
    releaseBlock.store(true);
    audio.join();
    loader.join();
    synth.voices()[0] = nullptr;

    EXPECT_FALSE(returnedWhileBlockInFlight);
    EXPECT_EQ(voice.resumes.load(), 1);
    EXPECT_FALSE(voice.stepInFlightDuringLoad.load());
    EXPECT_FALSE(synth.loading());
}

// The first steps of a block bind the output buses, an unconnected channel to
// the scratch channel that a larger block size replaces: the change waits for
// a block that is binding, as for one that renders.
TEST(SynthHandOverTest, BlockSizeChangeWaitsForTheBlockBindingItsOutputs) {
    RenderingSynth rendering;
    TestSynth& synth = rendering.synth;
    std::atomic<bool> binding{false};
    std::atomic<bool> releaseBinding{false};
    synth.onBindOutputs = [&] {
        if (binding.exchange(true)) return;
        while (!releaseBinding.load()) std::this_thread::yield();
    };
    std::thread audio([&] {
        HostBuffers buffers;
        buffers.pointers[1] = nullptr;  // bound to the scratch channel
        synth.processReplacing(nullptr, buffers.pointers, kFrames);
    });
    ASSERT_TRUE(test_support::waitUntil([&] { return binding.load(); }));
    std::atomic<bool> resized{false};
    std::thread host([&] {
        synth.setBlockSize(4 * Synth::kDefaultRenderBlockSize);
        resized.store(true);
    });
    // A change that did not wait would be back long before this.
    for (int i = 0; i < 200 && !resized.load(); ++i) std::this_thread::sleep_for(1ms);
    const bool returnedWhileBinding = resized.load();
    releaseBinding.store(true);
    audio.join();
    host.join();
    synth.onBindOutputs = nullptr;

    EXPECT_FALSE(returnedWhileBinding);
    EXPECT_FALSE(synth.loading());
    EXPECT_EQ(synth.renderDepth(), 0);
}

TEST(SynthHandOverTest, ResumeFromInsideABlockDoesNotWaitOnItself) {
    // Kept on the heap: should the block wait on itself, its thread is left
    // behind and must not outlive what it reads.
    auto* rendering = new RenderingSynth;
    TestSynth& synth = rendering->synth;
    // Once only, so the resume's own blocks do not resume again. A flag of the
    // hook's own, not the host-call depth: the engine's idle timer raises that
    // depth on its thread while it ticks, and a block meeting a tick would
    // then skip the resume.
    auto resumed = std::make_shared<std::atomic<bool>>(false);
    synth.onRenderStep = [&synth, resumed] {
        if (!resumed->exchange(true)) synth.resume();
    };
    auto blockDone = std::make_shared<std::atomic<bool>>(false);
    std::thread audio([rendering, blockDone] {
        rendering->renderOneBlock();
        blockDone->store(true);
    });
    if (!test_support::waitUntil([&] { return blockDone->load(); })) {
        audio.detach();
        FAIL() << "resume inside a block waited for that block";
    }
    audio.join();
    EXPECT_EQ(synth.resumeHooks, 2);
    EXPECT_FALSE(synth.loading());
    EXPECT_TRUE(synth.renderReady());
    delete rendering;
}

TEST(SynthHandOverTest, ResumesWhileTheAudioThreadRendersNeverOverlapARenderStep) {
    RenderingSynth rendering;
    TestSynth& synth = rendering.synth;
    std::atomic<int> stepsInFlight{0};
    synth.onRenderStep = [&] {
        stepsInFlight.fetch_add(1);
        std::this_thread::yield();
        stepsInFlight.fetch_sub(1);
    };
    StepWatchingVoice voice(stepsInFlight);
    synth.voices()[0] = &voice;
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        HostBuffers buffers;
        while (!stop.load() || blocks.load() < 200) {
            synth.processReplacing(nullptr, buffers.pointers, kFrames);
            blocks.fetch_add(1);
        }
    });
    // Each resume lets a step render before the suspend, so that the resumes
    // certainly meet an audio thread that renders, however the threads are
    // scheduled.
    for (int i = 0; i < 20; ++i) {
        const int steps = synth.renderSteps.load();
        synth.resume();
        test_support::waitUntil([&] { return synth.renderSteps.load() != steps; });
        synth.suspend();
    }
    stop.store(true);
    audio.join();
    synth.voices()[0] = nullptr;
    EXPECT_EQ(synth.renderDepth(), 0);
    EXPECT_FALSE(synth.loading());
    EXPECT_GE(blocks.load(), 200);
    EXPECT_GT(synth.renderSteps.load(), 0);
    EXPECT_EQ(voice.resumes.load(), 20);
    EXPECT_FALSE(voice.stepInFlightDuringLoad.load());
}

// A bank load during which the host resumes the plug-in and a block comes
// (as another thread would render one): the resume's own hand-over ends
// inside the load's.
class ResumeDuringBankLoad : public TestSynth {
public:
    ResumeDuringBankLoad() : TestSynth(nullptr, instrumentCounts()) {}
    int loadCheckedBankChunk(const uint8_t*, int length, int, int, bool) override {
        resume();
        const int before = renderSteps.load();
        processReplacing(nullptr, buffers.pointers, kFrames);
        renderedDuringLoad = renderSteps.load() != before;
        loadingAfterResume = loading();
        return length;
    }
    bool renderedDuringLoad = true;
    bool loadingAfterResume = false;
    HostBuffers buffers;
};

TEST(SynthHandOverTest, AHandOverEndingInsideAnotherLeavesRenderingOffUntilTheLastEnds) {
    ResumeDuringBankLoad synth;
    const vst2::ClosedAtScopeEnd closing(synth);
    ReadyParts ready(opened(synth));
    synth.setSampleRate(48000.0f);
    synth.resume();
    // The engine's own bank: a chunk it could not read would be refused
    // before any load starts.
    void* saved = nullptr;
    const int32_t size = synth.getChunk(&saved, false);
    ASSERT_GT(size, 0);
    std::vector<uint8_t> bank(static_cast<uint8_t*>(saved), static_cast<uint8_t*>(saved) + size);
    synth.setChunk(bank.data(), size, false);
    EXPECT_TRUE(synth.loadingAfterResume);
    EXPECT_FALSE(synth.renderedDuringLoad);
    EXPECT_FALSE(synth.loading());
    const int steps = synth.renderSteps.load();
    HostBuffers buffers;
    synth.processReplacing(nullptr, buffers.pointers, kFrames);
    EXPECT_EQ(synth.renderSteps.load(), steps + 1);
}

}  // namespace
