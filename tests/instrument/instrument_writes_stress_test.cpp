// Writes beside the render, as a host and the editor make them while the
// instrument plays, in bounded iterations: the audio thread plays a sampled
// pad and a loop slot whose groove replays its slices, while controllers
// move the loop's "Slice Threshold" and "Length"; the host's window thread
// makes the editor's sample-page writes on the sounding pad (start, end and
// loop points, key and velocity windows, volume) and gives the idle calls
// that re-slice the loop; a second host thread automates random parameters
// of the pad, the loop's first slices and the instrument. Every write that
// is made stops in its first reaction, and every idle call that has work at
// its first job, until a block has begun, and goes on beside that block's
// render, whatever the threads' timing. Nothing may crash
// or race (the ThreadSanitizer build runs it too), every sample stays finite,
// and the audio thread neither allocates nor waits nor frees meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/aeffect.h"
#include "sound/sources/pool/pool_test_support.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "support/realtime_check.h"
#include "tests/instrument/stress_instance.h"

namespace {

using namespace stress_test;
using L = WaveSlicer_c;

constexpr int kFrames = 256;
constexpr int kMinBlocks = 64;
constexpr int kEditorRounds = 60;
constexpr int kAutomationWrites = 800;
constexpr int kPad = 0;
constexpr int kLoop = 0;
// The parts the automation addresses: the pad, the loop's first slices.
constexpr int kAutomatedParts[] = {kPad, 51, 52, 53};

// The sample page's zone parameters the editor writes on the pad's zone 0.
constexpr int kSamplePage[] = {
    pool_layout::kStartFrame,   pool_layout::kEndFrame, pool_layout::kLoopStartFrame,
    pool_layout::kLoopEndFrame, pool_layout::kZoneLo,   pool_layout::kZoneHi,
    pool_layout::kVeloLo,       pool_layout::kVeloHi,   pool_layout::kVolume,
};

// A one-second loop of eight hits of falling strength, loaded into loop slot
// `loop`: each threshold keeps another number of them as slices.
bool loadGradedLoop(Vintrel_c& plugin, const std::string& path, int loop) {
    std::vector<int16_t> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t hit = i / 5512;
        const bool onset = i % 5512 < 200;
        samples[i] = onset ? static_cast<int16_t>(24000 / (1 + hit)) : 0;
    }
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    plugin.loopSlicer(loop).setText(0, L::kCmdLoadFilename, path.c_str());
    return plugin.loopSlicer(loop).hasSample();
}

// The audio thread's notes and controllers: the pad's key struck and
// released in every block, the loop's controllers moved every few.
void playAndMoveLoop(Vintrel_c& plugin, int key, int block) {
    strikeAndRelease(plugin, key);
    if (block % 3 != 0) return;
    WaveSlicer_c& slicer = plugin.loopSlicer(kLoop);
    writeAsController(plugin, &slicer, 0, L::kSliceThreshold,
                      static_cast<float>(block % 13) / 12.0f);
    writeAsController(plugin, &slicer, 0, L::kLength, static_cast<float>(block % 4) / 3.0f);
}

// The host's window thread: the editor's writes on the pad's sample page,
// each round followed by the host's idle call, which runs the re-slicing the
// controllers asked for.
void editSamplePage(Instance& instance) {
    Vintrel_c& plugin = *instance.plugin;
    std::minstd_rand random(59);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < kEditorRounds; ++round) {
        for (int k : kSamplePage) {
            const int id = tableId(plugin, &plugin.samplePool(), pool_layout::zoneParameter(0, k));
            const float value = unit(random);
            instance.meetABlock([&] { plugin.setParameterAutomated(id, value); });
        }
        instance.meetABlock([&] { instance.request(vst2::effIdle); });
    }
}

// The host's automation thread: random parameters of the pad, the loop's
// first slices and the instrument through the plug-in record's entry.
void automate(Instance& instance) {
    vst2::AEffect* effect = instance.plugin->getAeffect();
    const SynthCounts& counts = instance.plugin->counts();
    std::minstd_rand random(20259);
    std::uniform_int_distribution<int> entry(0, counts.mappedParameterCount - 1);
    std::uniform_int_distribution<size_t> part(0, std::size(kAutomatedParts) - 1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int stride = counts.parameterStride;
    for (int i = 0; i < kAutomationWrites; ++i) {
        const int index = kAutomatedParts[part(random)] * stride + entry(random);
        const float value = unit(random);
        instance.meetABlock([&] { effect->setParameter(effect, index, value); });
    }
}

TEST(InstrumentThreadsStressTest, WritesBesideTheRenderMeetWithoutHarm) {
    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::TempFolder files;
    Instance instance(&idleHost, kFrames);
    MeetingVintrel& plugin = *instance.plugin;
    const std::string pad = files / "pad.wav";
    vintrel::testing::writeFileText(pad, pool_fixtures::steadyWav(44100, 12000));
    ASSERT_TRUE(plugin.samplePool().loadZoneSample(kPad, 0, pad.c_str()));
    ASSERT_TRUE(loadGradedLoop(plugin, files / "loop.wav", kLoop));
    ASSERT_GT(plugin.groovePlayer(1 + kLoop).draft().count, 0);
    plugin.groovePlayer(1 + kLoop).setActive(true);
    plugin.setCurrentPart(kPad);
    ASSERT_GE(tableId(plugin, &plugin.samplePool(), pool_layout::zoneParameter(0, kSamplePage[0])),
              0);
    const int key = plugin.partSetting(kPad, SynGloIns_c::kTrigger);

    RealtimeCheck check;
    EXPECT_TRUE(renderBesideWriters(
        instance, kFrames, kMinBlocks, [&](int block) { playAndMoveLoop(plugin, key, block); },
        [&] { automate(instance); }, [&] { editSamplePage(instance); }));
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(plugin.meeting.stalled(), 0);
}

}  // namespace
