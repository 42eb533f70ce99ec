// The built plug-in on a host's audio thread: a thread the host has never
// rendered on before gets its blocks without an allocation or a waiting lock
// take, from the first block on (the library is loaded with dlopen, where a
// thread's first touch of per-thread storage can allocate); and blocks that
// carry a tempo ramp, a send unit's insert switch and a loop slicer's
// threshold change neither allocate nor wait.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/plugin_library.h"
#include "platform/vst2/vst_events.h"
#include "platform/vst2/vst_time_info.h"
#include "plugin/plugin_call_watch.h"
#include "plugin/plugin_paths.h"
#include "plugin/stored_assignments.h"
#include "sound/sources/slicing/wave_slicer.h"
#include "support/host_chunk.h"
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

// A host that plays at `rampTempo`, which its audio thread moves block by
// block; everything else as the probe host answers.
std::atomic<double> rampTempo{100.0};

intptr_t rampingHost(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                     void* ptr, float opt) {
    if (opcode != vst2::audioMasterGetTime)
        return tools::probeHostCallback(effect, opcode, index, value, ptr, opt);
    // One record per calling thread, as a host keeps one per callback.
    thread_local vst2::VstTimeInfo info;
    info.sampleRate = 48000.0;
    info.tempo = rampTempo.load();
    info.timeSigNumerator = 4;
    info.timeSigDenominator = 4;
    info.flags = vst2::kVstTempoValid | vst2::kVstTransportPlaying | vst2::kVstTimeSigValid;
    return reinterpret_cast<intptr_t>(&info);
}

// Controller 20 switches send unit 0's first insert, controller 21 moves
// loop slot 0's slice threshold. Neither is a host parameter, so a
// controller is how a host reaches them in a block.
constexpr int kSendSwitchController = 20;
constexpr int kThresholdController = 21;

// Both assigned controllers at the start of a block, each at a value of its own.
struct ControllerEvents {
    ControllerEvents() {
        events.numEvents = 2;
        for (int i = 0; i < 2; ++i) {
            messages[i].type = vst2::kVstMidiType;
            messages[i].byteSize = sizeof messages[i];
            messages[i].midiData[0] = static_cast<char>(0xB0);
            messages[i].midiData[1] =
                static_cast<char>(i == 0 ? kSendSwitchController : kThresholdController);
            events.events[i] = reinterpret_cast<vst2::VstEvent*>(&messages[i]);
        }
    }
    void set(int sendSwitch, int threshold) {
        messages[0].midiData[2] = static_cast<char>(sendSwitch);
        messages[1].midiData[2] = static_cast<char>(threshold);
    }
    vst2::VstMidiEvent messages[2] = {};
    vst2::VstEvents events{};
};

TEST(PluginRealtimeTest, BlocksWithATempoRampASendSwitchAndASlicerChangeNeitherAllocateNorWait) {
    vintrel::testing::SettingsSandbox sandbox;
    const int sendSwitch =
        plugin_test::tableId(ownerOf(OwnerKind::SendUnit, 0), VintrelFxSend_c::kEffectOn);
    const int threshold =
        plugin_test::tableId(ownerOf(OwnerKind::Slicer, 0), WaveSlicer_c::kSliceThreshold);
    ASSERT_GE(sendSwitch, 4516);
    ASSERT_GE(threshold, 0);
    plugin_test::StoredAssignments assignments;
    ASSERT_TRUE(assignments.store(
        {{kSendSwitchController, 0, sendSwitch}, {kThresholdController, 0, threshold}}));

    vst2::PluginLibrary library;
    ASSERT_TRUE(library.load(plugin_test::pluginPath("s8m8"))) << library.errorText();
    vst2::AEffect* effect = library.entry()(&rampingHost);
    ASSERT_NE(effect, nullptr);
    dispatch(effect, vst2::effOpen);
    dispatch(effect, vst2::effSetSampleRate, 0, 48000.0f);
    dispatch(effect, vst2::effSetBlockSize, kFrames);
    dispatch(effect, vst2::effMainsChanged, 1);
    const std::vector<uint8_t> before = test_support::hostChunk(effect);

    std::vector<std::vector<float>> buffers(effect->numOutputs, std::vector<float>(kFrames));
    std::vector<float*> outputs;
    for (auto& buffer : buffers) outputs.push_back(buffer.data());
    std::vector<float> silence(kFrames, 0.0f);
    float* inputs[2] = {silence.data(), silence.data()};
    constexpr int kBlocks = 16;
    ControllerEvents controllers;

    RealtimeCheck check;
    PluginCallWatch calls;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (int block = 0; block < kBlocks; ++block) {
            rampTempo.store(100.0 + 4.0 * block);
            controllers.set(block % 2 == 0 ? 127 : 0, 8 * block);
            effect->dispatcher(effect, vst2::effProcessEvents, 0, 0, &controllers.events, 0.0f);
            effect->processReplacing(effect, inputs, outputs.data(), kFrames);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_TRUE(calls.clean()) << calls.report();
    // The controllers reached the send unit and the slicer.
    EXPECT_TRUE(test_support::hostChunk(effect) != before);

    dispatch(effect, vst2::effMainsChanged, 0);
    dispatch(effect, vst2::effClose);
}

}  // namespace
