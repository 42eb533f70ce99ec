// The built plug-in on a host's audio thread: a thread the host has never
// rendered on before gets its blocks without an allocation or a waiting lock
// take, from the first block on (the library is loaded with dlopen, where a
// thread's first touch of per-thread storage can allocate).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "platform/vst2/plugin_library.h"
#include "plugin/plugin_call_watch.h"
#include "plugin/plugin_paths.h"
#include "support/realtime_check.h"
#include "tools/probe_host.h"

namespace {

constexpr int32_t kFrames = 64;

intptr_t dispatch(vst2::AEffect* e, int32_t opcode, intptr_t value = 0, float opt = 0.0f) {
    return e->dispatcher(e, opcode, 0, value, nullptr, opt);
}

TEST(PluginRealtimeTest, FirstBlocksOnAFreshHostThreadAllocateNothing) {
    vst2::PluginLibrary library;
    ASSERT_TRUE(library.load(plugin_test::pluginPath("s8m8"))) << library.errorText();
    vst2::AEffect* effect = library.entry()(tools::probeHostCallback);
    ASSERT_NE(effect, nullptr);
    dispatch(effect, vst2::effOpen);
    dispatch(effect, vst2::effSetSampleRate, 0, 48000.0f);
    dispatch(effect, vst2::effSetBlockSize, kFrames);
    dispatch(effect, vst2::effMainsChanged, 1);

    std::vector<std::vector<float>> buffers(effect->numOutputs, std::vector<float>(kFrames));
    std::vector<float*> outputs;
    for (auto& buffer : buffers) outputs.push_back(buffer.data());
    std::vector<float> silence(kFrames, 0.0f);
    float* inputs[2] = {silence.data(), silence.data()};

    RealtimeCheck check;
    PluginCallWatch calls;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (int block = 0; block < 8; ++block) {
            effect->processReplacing(effect, inputs, outputs.data(), kFrames);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_TRUE(calls.clean()) << calls.report();

    dispatch(effect, vst2::effMainsChanged, 0);
    dispatch(effect, vst2::effClose);
}

}  // namespace
