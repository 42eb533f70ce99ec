// Every synthesised generator under the real-time check: note starts, pitch
// modulation, blocks longer than the control arrays, damping and the drum
// synthesiser's noise path, rendered on a fresh thread inside the
// audio-thread scope, allocate nothing, free nothing and take no lock that
// may wait.
#include <gtest/gtest.h>

#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "sound/sources/drums/drum_test_support.h"
#include "sound/sources/drums/hat_open1.h"
#include "sound/sources/drums/kick1.h"
#include "sound/sources/drums/plop.h"
#include "sound/sources/drums/ride1.h"
#include "sound/sources/drums/snare2.h"
#include "sound/sources/drums/zr_claps.h"
#include "sound/sources/drums/zr_cymbal.h"
#include "sound/sources/drums/zr_kick.h"
#include "sound/sources/drums/zr_snare.h"
#include "sound/sources/drums/zr_toms.h"
#include "sound/sources/drumsynth/drum_synth_rig.h"
#include "support/realtime_check.h"

namespace {

// Notes, modulation, blocks of several lengths and a damped tail.
template <class Rig>
void play(Rig& rig) {
    // Three keys cover low, middle and high pitches, and the frame counts mix a single frame, odd
    // and even sizes and 1024, so partial and long blocks are both rendered.
    for (int key : {36, 60, 90}) {
        rig.start(key, 100);
        for (int frames : {1, 64, 256, 300, 1024}) rig.run(frames);
        // Each note is damped part-way through and 512 more frames render the damped tail, so that
        // path is held to the same rule.
        rig.generator.damp();
        rig.run(512);
    }
}

// The rig calls this after construction to pick the open variant and hand the hat the rig's pitch
// array.
void openHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(false, pitch);
}
void closedHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(true, pitch);
}

TEST(DrumsRealtimeTest, SynthesisedVoicesNeitherAllocateNorWait) {
    drum_test::Rig<ZRKick_c> kick;
    drum_test::Rig<Kick1_c> kick1;
    drum_test::Rig<ZRSnare_c> snare;
    drum_test::Rig<Snare2_c> snare2;
    drum_test::Rig<ZRToms_c> tom;
    drum_test::Rig<ZRClaps_c> claps;
    drum_test::Rig<ZRCymbal_c> cymbal;
    drum_test::Rig<HatOpen1_c> open(drum_test::kRate, openHat);
    drum_test::Rig<HatOpen1_c> closed(drum_test::kRate, closedHat);
    drum_test::Rig<Ride1_c> ride;
    drum_test::Rig<Plop_c> plop;
    kick.setValue(ZRKick_c::kNVolume, 0);
    // A non-zero pitch modulation on the kick, tom and ride makes their pitch-following code run
    // inside the check.
    for (auto* pitch : {&kick.pitchMod, &tom.pitchMod, &ride.pitchMod}) *pitch = 0.3f;
    // All rigs are built before the check and outside the audio-thread scope, so only the
    // rendering on the new thread is judged.
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        play(kick);
        play(kick1);
        play(snare);
        play(snare2);
        play(tom);
        play(claps);
        play(cymbal);
        play(open);
        play(closed);
        play(ride);
        play(plop);
    });
    // Joining first means every render has ended before the check is read; report names what it
    // found.
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
}

TEST(DrumsRealtimeTest, DrumSynthesiserNeitherAllocatesNorWaits) {
    drum_synth_test::SynthRig rig;
    // Noise mixed in at 50 % with both the pitch envelope and the pitch oscillator engaged, so the
    // noise path and pitch modulation both run.
    rig.setValue(GenDrumSynth_c::kMixNoise, 50);
    rig.setValue(GenDrumSynth_c::kOscPitchEnvAmount, 240);
    rig.setValue(GenDrumSynth_c::kOscPitchOscAmount, 30);
    rig.setValue(GenDrumSynth_c::kOscPitchOscFreq, 2000);
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        for (int waveform : {0, 3}) {
            // Waveform 0 is Sin and 3 is Noise in the list; the value goes straight into the set,
            // not through the rig's setValue, so no change notice reaches the generator on this
            // thread.
            rig.synthSet->setValue(0, GenDrumSynth_c::kOscPitchmodWaveform, waveform);
            rig.start(60, 100);
            for (int frames : {1, 64, 256, 300, 1024}) rig.run(frames);
            // Both envelopes are damped as the voice would damp them, then 1024 more frames render
            // the tail.
            rig.oscillatorEnvelope.damp();
            rig.noiseEnvelope.damp();
            rig.run(1024);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
