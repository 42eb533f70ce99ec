// The envelopes and LFOs under the real-time check: note starts, segment
// changes, note ends, damping and phase setting on a fresh audio thread
// allocate nothing and wait for nothing.
#include <gtest/gtest.h>

#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/modulation/env_ahdsr.h"
#include "framework/engine/modulation/env_dad.h"
#include "framework/engine/modulation/env_ptpt.h"
#include "framework/engine/modulation/lfo_simp.h"
#include "framework/engine/modulation/modulation_test_support.h"
#include "support/realtime_check.h"

namespace {

using modulation_test::Rig;

// A note of two seconds of control steps, its end, a second of release and a
// damped restart.
template <typename M>
void playNote(Rig<M>& rig) {
    rig.start();
    rig.step(11025);
    rig.release();
    rig.step(5512);
    rig.start(true, false);
    rig.step(100);
    rig.mod.damp();
    rig.step(100);
}

TEST(ModulationRealtimeTest, EnvelopesAndLfosAllocateAndWaitForNothing) {
    Rig<EnvAHDSR_c> ahdsr;
    ahdsr.set(EnvAHDSR_c::kATime, 100);
    ahdsr.set(EnvAHDSR_c::kSLevel, 500);
    ahdsr.set(EnvAHDSR_c::kRTime, 500);
    Rig<EnvDAD_c> dad;
    dad.set(EnvDAD_c::kDelTime, 100);
    dad.set(EnvDAD_c::kAttTime, 200);
    Rig<EnvPTPT_c> ptpt;
    ptpt.set(EnvPTPT_c::kPitch1, 24);
    Rig<LFOSimp_c> lfos[LFOSimp_c::kWaveformCount];
    for (int w = 0; w < LFOSimp_c::kWaveformCount; ++w) {
        lfos[w].set(LFOSimp_c::kWaveform, w);
        lfos[w].set(LFOSimp_c::kFrequency, 800);
        lfos[w].set(LFOSimp_c::kSymmetry, 30);
    }

    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope hostAudioCallback;
        playNote(ahdsr);
        playNote(dad);
        playNote(ptpt);
        for (auto& lfo : lfos) {
            playNote(lfo);
            lfo.mod.setPhase(0.3f);
            lfo.step(1000);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
