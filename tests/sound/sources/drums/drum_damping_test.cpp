// Damping: every drum voice that fades its own envelopes falls silent and
// ends its note within 5 ms (221 frames at 44100 Hz) of being damped, from
// the middle of a note that would otherwise go on for much longer.
#include <gtest/gtest.h>

#include "drum_test_support.h"
#include "sound/sources/drums/hat_open1.h"
#include "sound/sources/drums/kick1.h"
#include "sound/sources/drums/ride1.h"
#include "sound/sources/drums/snare2.h"
#include "sound/sources/drums/zr_kick.h"
#include "sound/sources/drums/zr_snare.h"
#include "sound/sources/drums/zr_toms.h"

namespace {

constexpr int kFiveMs = 221;

// Frames from the damping to the note's end.
template <class Generator>
int framesAfterDamping(typename drum_test::Rig<Generator>::Binding bind = nullptr,
                       int noiseParam = -1) {
    drum_test::Rig<Generator> rig(drum_test::kRate, bind);
    if (noiseParam >= 0) rig.setValue(noiseParam, 0);  // noise at 0 dB
    rig.start();
    rig.block(100);
    EXPECT_FALSE(rig.finished);
    rig.generator.damp();
    return rig.framesToFinish(20000);
}

void openHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(false, pitch);
}

TEST(DrumDampingTest, BoundEnvelopesEndWithin5Ms) {
    const struct {
        const char* voice;
        int frames;
    } cases[] = {
        {"ZRKick", framesAfterDamping<ZRKick_c>(nullptr, ZRKick_c::kNVolume)},
        {"Kick1", framesAfterDamping<Kick1_c>()},
        {"ZRSnare", framesAfterDamping<ZRSnare_c>()},
        {"Snare2", framesAfterDamping<Snare2_c>()},
        {"ZRToms", framesAfterDamping<ZRToms_c>()},
        {"OpenHat", framesAfterDamping<HatOpen1_c>(openHat)},
        {"Ride1", framesAfterDamping<Ride1_c>()},
    };
    for (const auto& c : cases) {
        EXPECT_GT(c.frames, 0) << c.voice;
        EXPECT_LE(c.frames, kFiveMs + 1) << c.voice;
    }
}

}  // namespace
