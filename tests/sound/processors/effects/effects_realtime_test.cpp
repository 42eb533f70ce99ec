// Every effect and form rendering on a fresh audio thread under the real-time
// check: no allocation, no free and no waiting lock take inside a block, also
// while a new predelay length or a restart is taken up and a tail runs out.
#include <gtest/gtest.h>

#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "sound/processors/effects/effect_kinds.h"
#include "sound/processors/effects/effect_test_support.h"
#include "support/realtime_check.h"

namespace {

using effect_test::Rig;

template <class E>
void renderUnderCheck(const char* name) {
    Rig<E> rig(48000.0f, 256);
    // Parameter changes off the audio thread before it runs; the reverb takes
    // its new predelay length up in the first block.
    rig.set(2, rig.get(2) + 1);
    rig.effect->refresh();
    const std::vector<float> x = processor_test::noise(256, 0.8f, 40);
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (int block = 0; block < 32; ++block) {
            const int frames = block % 3 == 0 ? 256 : block % 3 == 1 ? 100 : 1;
            rig.bus.bus.startBlock(frames);
            float* l = nullptr;
            float* r = nullptr;
            if (block < 24 && rig.bus.bus.getStereoWritePointers(&l, &r, frames)) {
                for (int i = 0; i < frames; ++i) l[i] = r[i] = x[static_cast<size_t>(i)];
                rig.bus.bus.mixCentresIn();
            }
            // The last blocks run on silent input: the tail path.
            rig.effect->processInput(frames);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << name << ": " << check.report();
}

TEST(EffectsRealtimeTest, BlocksAllocateAndWaitForNothing) {
    effect_test::forEachEffect([]<class E>(const char* name) { renderUnderCheck<E>(name); });
}

}  // namespace
