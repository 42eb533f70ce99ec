// Where the drum synthesiser meets other threads: the wavetables rebuilt for
// new rates while voices render from them on an audio thread, and the
// per-sound noise gains updated by parameter changes while notes start.
// Meant for ThreadSanitizer and AddressSanitizer as much as for the ordinary
// run: a table freed under a reader or a torn gain shows there.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "sound/sources/drumsynth/drum_synth_rig.h"
#include "sound/sources/wavetables/wavetable_store.h"

namespace {

using drum_synth_test::SynthRig;

TEST(GenDrumSynthThreadsTest, WavetablesRebuildWhileVoicesRender) {
    SynthRig rig;
    rig.setValue(GenDrumSynth_c::kOscWaveform, 2);
    std::fill(rig.pitch.begin(), rig.pitch.end(), 0.4f);
    rig.start();
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        while (running.load()) {
            rig.run(256);
            if (rig.finished) rig.start();
            blocks.fetch_add(1);
        }
    });
    const unsigned retired = WavetableStore::shared().retiredCount();
    for (float rate : {48000.0f, 44100.0f, 96000.0f, 22050.0f, 44100.0f}) {
        const int seen = blocks.load();
        rig.bank.setSampleRate(rate);
        while (blocks.load() < seen + 4) std::this_thread::yield();
    }
    running.store(false);
    audio.join();
    EXPECT_EQ(WavetableStore::shared().retiredCount(), retired + 5);
}

// For ThreadSanitizer: the gains are written and read on two threads at
// once, and the sanitizer reports any of them that is not atomic. The range
// check alone could fail only on a torn write, which no platform we build for
// makes of a float; in the ordinary run the test proves little.
TEST(GenDrumSynthThreadsTest, NoiseGainsChangeWhileNotesStartForThreadSanitizer) {
    SynthRig rig;
    std::atomic<bool> running{true};
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        while (running.load()) {
            rig.synth.beginNote(1, Note_c(60, 100), false);
            const float gain = rig.synth.getNoiseInputGain();
            ASSERT_TRUE(gain >= 0.0f && gain <= 0.5f);
        }
    });
    for (int i = 0; i < 3000; ++i) {
        rig.synthSet->setValue(1, GenDrumSynth_c::kNoiseFilterQ, 100 + i % 51);
        rig.synth.recalculate(Part_c::kParameterChanged, 1, GenDrumSynth_c::kNoiseFilterQ);
    }
    running.store(false);
    audio.join();
}

}  // namespace
