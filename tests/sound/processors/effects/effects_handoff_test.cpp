// The buffer-owning effects while an audio thread renders them: sample-rate
// changes, deactivation and activation from another thread replace, free and
// take rings only with the audio thread held off, so no block ever reads a
// ring being changed (the sanitizers watch every access) and rendering goes on
// finite afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "sound/processors/effects/delay/delay2.h"
#include "sound/processors/effects/delay/delay_ping_pong.h"
#include "sound/processors/effects/delay/flanger2.h"
#include "sound/processors/effects/effect_test_support.h"
#include "sound/processors/effects/reverb/reverb2.h"

namespace {

using effect_test::Rig;

template <class E>
void changeUnderRunningAudio(const char* name) {
    Rig<E> rig(44100.0f, 256);
    const std::vector<float> x = processor_test::noise(256, 0.8f, 50);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    bool finite = true;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        while (!stop.load()) {
            rig.bus.bus.startBlock(256);
            float* l = nullptr;
            float* r = nullptr;
            if (rig.bus.bus.getStereoWritePointers(&l, &r, 256)) {
                for (int i = 0; i < 256; ++i) l[i] = r[i] = x[static_cast<size_t>(i)];
                rig.bus.bus.mixCentresIn();
            }
            rig.effect->processAudio(256);
            finite = finite && std::isfinite(rig.bus.bus.getChannel(0)[255]);
            blocks.fetch_add(1);
        }
    });
    const float rates[] = {48000.0f, 96000.0f, 22050.0f, 192000.0f, 44100.0f};
    for (int change = 0; change < 40; ++change) {
        rig.effect->setSampleRate(rates[change % 5]);
        if (change % 9 == 4) {
            rig.effect->deactivate();
            rig.effect->activate();
        }
        // Let some blocks run between the changes.
        const int seen = blocks.load();
        while (blocks.load() < seen + 2) std::this_thread::yield();
    }
    stop.store(true);
    audio.join();
    EXPECT_TRUE(finite) << name;
    EXPECT_TRUE(rig.effect->isReady()) << name;
}

TEST(EffectsHandoffTest, RingsChangeOnlyWithTheAudioThreadHeldOff) {
    changeUnderRunningAudio<Delay2R_c>("Delay2R_c");
    changeUnderRunningAudio<DelayPingPongS_c>("DelayPingPongS_c");
    changeUnderRunningAudio<Flanger2R_c>("Flanger2R_c");
    changeUnderRunningAudio<Reverb2S_c>("Reverb2S_c");
}

}  // namespace
