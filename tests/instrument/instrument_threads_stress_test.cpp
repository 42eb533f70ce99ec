// The instrument as a host drives it from three threads at once, in bounded
// iterations: an audio thread renders notes on several sounds while
// controllers switch the sounds' and the send units' insert effects, move a
// loop slicer's threshold and length, and the host ramps its tempo; the host's
// thread meanwhile recalls those sounds' program chunks and whole banks,
// changes programs, reads chunks, suspends, changes the block size and
// resumes; the engine's idle timer runs beside both. Nothing may crash or
// race (the ThreadSanitizer build runs it too), every sample stays finite,
// and afterwards a whole bank applied to the stressed instance reads back
// as it does from an instance that saw no stress.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/aeffect.h"
#include "tests/instrument/stress_instance.h"

namespace {

using namespace stress_test;
using P = VintrelGloIns_c;
using S = VintrelFxSend_c;
using L = WaveSlicer_c;

constexpr int kFrames = 256;
// The audio thread renders at least kMinBlocks and then on while the host's
// thread works, up to kMaxBlocks.
constexpr int kMinBlocks = 64;
constexpr int kMaxBlocks = 4000;
constexpr int kHostRounds = 3;
constexpr int kSounds = 4;

// What the audio thread changes besides the sounds: a send unit's insert
// slots switched and their kinds changed, a loop slicer's threshold and
// length moved; each waits for the idle path, which the timer runs.
void changeSendUnitAndSlicer(Vintrel_c& plugin, int block) {
    const int unit = block % 3;
    const int slot = (block / 3) % 3;
    const bool on = (block / 9) % 2 == 0;
    writeAsController(plugin, plugin.sendUnit(unit), unit, S::kEffectOn + 2 * slot,
                      on ? 1.0f : 0.0f);
    if (block % 7 == 0) {
        writeAsController(plugin, plugin.sendUnit(unit), unit, S::kEffectType + 2 * slot,
                          static_cast<float>(block % kEffectKinds) / (kEffectKinds - 1));
    }
    if (block % 5 == 0) {
        WaveSlicer_c& slicer = plugin.loopSlicer(block % Vintrel_c::kLoopSlots);
        writeAsController(plugin, &slicer, 0, L::kSliceThreshold,
                          static_cast<float>(block % 11) / 10.0f);
        writeAsController(plugin, &slicer, 0, L::kLength, static_cast<float>(block % 4) / 3.0f);
    }
}

// The audio thread: notes on the first sounds, controllers that switch their
// insert slots and the send units' and move the slicers, a tempo that ramps,
// one host block after another; false when a sample was not finite.
bool renderUnderStress(Instance& instance, const int* keys, const std::atomic<bool>& hostDone) {
    Vintrel_c& plugin = *instance.plugin;
    HostOutputs outputs(kFrames);
    bool finite = true;
    for (int block = 0; block < kMinBlocks || (!hostDone.load() && block < kMaxBlocks); ++block) {
        const int sound = block % kSounds;
        vst2::VstMidiEvent notes[2] = {};
        for (int i = 0; i < 2; ++i) {
            notes[i].type = vst2::kVstMidiType;
            notes[i].byteSize = sizeof notes[i];
            notes[i].deltaFrames = i * 100;
            notes[i].midiData[0] = static_cast<char>(i == 0 ? 0x90 : 0x80);
            notes[i].midiData[1] = static_cast<char>(keys[sound]);
            notes[i].midiData[2] = 100;
        }
        vst2::VstEvents events{};
        events.numEvents = 2;
        events.events[0] = reinterpret_cast<vst2::VstEvent*>(&notes[0]);
        events.events[1] = reinterpret_cast<vst2::VstEvent*>(&notes[1]);
        plugin.dispatcher(vst2::effProcessEvents, 0, 0, &events, 0.0f);
        {
            // A controller assigned to the sound's "Eff n On", as the
            // controller assignments write it while a block renders.
            AudioThreadScope audioThread;
            const int slot = block % 3;
            plugin.setLinkedParameter(0, &plugin.soundSettings(), sound, P::kEffectOn + 2 * slot,
                                      (block / 3) % 2 == 0 ? 1.0f : 0.0f);
        }
        changeSendUnitAndSlicer(plugin, block);
        // The host's tempo ramps up and down across 32 blocks.
        hostTempo.store(90.0 + 1.5 * std::abs(block % 64 - 32));
        if (!instance.render(outputs, kFrames)) finite = false;
    }
    return finite;
}

TEST(InstrumentThreadsStressTest, HostTimerAndAudioThreadMeetWithoutHarm) {
    vintrel::testing::SettingsSandbox sandbox;
    Instance stressed;
    int keys[kSounds];
    for (int s = 0; s < kSounds; ++s)
        keys[s] = stressed.plugin->partSetting(s, SynGloIns_c::kTrigger);
    // Every sound's reverb slot on in the stored bank, so its recall rebuilds rings.
    for (int s = 0; s < kSounds; ++s) {
        stressed.plugin->setLinkedParameter(0, &stressed.plugin->soundSettings(), s,
                                            P::kEffectOn + 2, 1.0f);
    }
    // The host recalls the current sound's program (sound 0, which the
    // controllers switch too) and the whole bank; a synthesised pad is one
    // worth storing.
    stressed.plugin->soundSettings().setValue(0, P::kGeneratorType, 1);
    ASSERT_GE(tableId(*stressed.plugin, stressed.plugin->sendUnit(0), S::kEffectOn), 4516);
    ASSERT_GE(tableId(*stressed.plugin, &stressed.plugin->loopSlicer(5), L::kSliceThreshold), 0);
    std::vector<uint8_t> program = stressed.chunk(true);
    ASSERT_FALSE(program.empty());
    std::vector<uint8_t> bank = stressed.chunk(false);
    ASSERT_FALSE(bank.empty());

    std::atomic<bool> finite{false};
    std::atomic<bool> hostDone{false};
    std::thread audio([&] { finite = renderUnderStress(stressed, keys, hostDone); });
    for (int round = 0; round < kHostRounds; ++round) {
        stressed.apply(program, true);
        stressed.request(vst2::effSetProgram, 0, round % 3);
        stressed.chunk(round % 2 == 0);
        if (round == kHostRounds / 2) stressed.apply(bank, false);
        stressed.request(vst2::effMainsChanged, 0, 0);
        stressed.request(vst2::effSetBlockSize, 0, round % 2 == 0 ? 512 : kFrames);
        stressed.request(vst2::effMainsChanged, 0, 1);
    }
    hostDone = true;
    audio.join();
    EXPECT_TRUE(finite.load());
    EXPECT_TRUE(stressed.plugin->idleTimerRunning());

    stressed.apply(bank, false);
    Instance calm;
    calm.apply(bank, false);
    EXPECT_EQ(stressed.chunk(false), calm.chunk(false));
}

}  // namespace
