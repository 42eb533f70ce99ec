// Where the processors meet other threads: the level scale set from a
// parameter callback while the audio thread renders, and deactivate waiting
// for a block in progress. Meant for ThreadSanitizer as much as for the
// ordinary run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "sound/processors/effects/glo_vol_pan.h"
#include "sound/processors/processor_test_support.h"
#include "sound/processors/voice/pan_vol.h"

namespace {

using processor_test::TestBus;

TEST(ProcessorsThreadsTest, LevelScaleChangesWhileTheAudioThreadRenders) {
    ParaSet_c* set = nullptr;
    GloVolPan_c stage;
    TestBus in{"InsBuf", 2}, out{"Out", 2};
    stage.setInputBus(&in.bus);
    stage.setOutputBuses(&out.bus, nullptr);
    processor_test::prepare(stage, set);
    // Derives the stage's level from the parameters before the first block.
    stage.recalculate(Part_c::kParameterChanged, 0, -1);
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        const std::vector<float> x(64, 0.5f);
        // Each pass renders one 64-frame block of 0.5 and counts it, so the main thread can see
        // progress.
        while (running.load()) {
            in.start(64);
            out.start(64);
            in.putMono(x);
            stage.processAudio(64);
            blocks.fetch_add(1);
        }
    });
    // Runs at least 2000 changes, and keeps going until the audio thread has rendered 100 blocks,
    // so the changes overlap many renders. The scale cycles 0.0, 0.1, …, 0.9.
    for (int i = 0; i < 2000 || blocks.load() < 100; ++i) stage.setLevelScale((i % 10) * 0.1f);
    // Deactivate is called while the audio thread is still looping, so it may meet a block in
    // progress.
    EXPECT_TRUE(stage.deactivate());
    running.store(false);
    audio.join();
}

TEST(ProcessorsThreadsTest, DeactivateWaitsForThePannersBlock) {
    ParaSet_c* set = nullptr;
    PanVol_c panner;
    TestBus in{"PanBuf", 2}, out{"InsBuf", 2};
    std::vector<float> gains(34, 1.0f);
    panner.setInputBus(&in.bus);
    panner.setOutputBuses(&out.bus, nullptr);
    panner.setGainSource(gains.data());
    processor_test::prepare(panner, set);
    // Starts a note so that renderToOutput has a voice to render.
    panner.beginNote(0, Note_c(60, 100), false);
    std::atomic<bool> running{true};
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        const std::vector<float> x(256, 0.5f);
        while (running.load()) {
            in.start(256);
            out.start(256);
            in.putMono(x);
            panner.renderToOutput(false, 256);
        }
    });
    // 50 rounds of deactivate and reactivate while blocks keep arriving. After each deactivate the
    // panner must report inactive.
    for (int round = 0; round < 50; ++round) {
        EXPECT_TRUE(panner.deactivate());
        EXPECT_FALSE(panner.isActive());
        panner.activate();
    }
    running.store(false);
    audio.join();
}

}  // namespace
